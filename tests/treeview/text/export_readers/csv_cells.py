"""Prints the rows of a UTF-8 CSV file as Python's csv module reads them.

One line per row; each cell as the hex of its UTF-8 bytes, joined by "|".
"""
import csv
import sys


def main(path, separator):
    with open(path, newline="", encoding="utf-8") as source:
        for row in csv.reader(source, delimiter=separator):
            print("|".join(cell.encode("utf-8").hex() for cell in row))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
