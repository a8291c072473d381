"""Prints the cells of every table row in an HTML file, as html5lib reads them.

One line per row; each cell's text as the hex of its UTF-8 bytes, cells
joined by "|". Indentation cells (a lone no-break space) are left out.
"""
import sys

import html5lib


def main(path):
    with open(path, "rb") as source:
        document = html5lib.parse(source, treebuilder="etree", namespaceHTMLElements=False)
    for row in document.iter("tr"):
        cells = []
        for cell in row:
            if cell.tag not in ("td", "th"):
                continue
            text = "".join(cell.itertext())
            if text == "\xa0":
                continue
            cells.append(text.encode("utf-8").hex())
        print("|".join(cells))


if __name__ == "__main__":
    main(sys.argv[1])
