import sys
size = int(sys.argv[1]) if len(sys.argv) > 1 else 1000000
l = [None] * size
for i in range(size):
    l[i] = {"x": i, "y": i}
print(len(l), l[size - 1]["y"])
