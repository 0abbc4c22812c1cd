#!/usr/bin/env python3
"""Reads and changes cells of an area file, as another program would.

  map_cells.py get FILE ROW COLUMN                 prints the cell's value, 0 to 7
  map_cells.py set FILE ROW COLUMN VALUE [OUT]     writes the file (or OUT) with the cell set
  map_cells.py change FILE ROW COLUMN [OUT]        the same with the cell set to "nobody passes",
                                                   or to "everyone passes" where nobody does
"""
import sys

HEADER, RECORD = 21, 17


def size(data):
    return data[13], data[17]


def get(data, row, column):
    width, _ = size(data)
    at = HEADER + RECORD * (row * width + column)
    value = 1 if data[at + 2] > 250 else 0
    value |= 2 if data[at + 6] > 250 else 0
    value |= 4 if data[at + 12] == 1 else 0
    return value


def put(data, row, column, value):
    width, _ = size(data)
    at = HEADER + RECORD * (row * width + column)
    data[at + 2:at + 5] = bytes([253, 255, 255]) if value & 1 else bytes(3)
    data[at + 6:at + 9] = bytes([253, 255, 255]) if value & 2 else bytes(3)
    data[at + 12] = 1 if value & 4 else 0


def main(args):
    data = bytearray(open(args[1], "rb").read())
    row, column = int(args[2]), int(args[3])
    if args[0] == "get":
        print(get(data, row, column))
        return 0
    if args[0] == "change":
        put(data, row, column, 0 if get(data, row, column) == 3 else 3)
        out = args[4] if len(args) > 4 else args[1]
    else:
        put(data, row, column, int(args[4]))
        out = args[5] if len(args) > 5 else args[1]
    open(out, "wb").write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
