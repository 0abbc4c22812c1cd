#!/usr/bin/env python3
"""What other programs read of the tool's PNG pictures: ImageMagick's `convert` and Pillow read
render's and export's pictures back to the pixels the tool drew, and every chunk's CRC is the
one zlib computes.

  png_readers_test.py [EMULATOR...] TOOL

Runs the tool (the Windows build's under the emulator, Wine) in a temporary folder on a map of
96 x 80 cells and a 960 x 800 picture with smooth, striped and noisy parts, so that its rows get
each of the writer's filters. Prints each problem and exits 1 when there is one.
"""
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
import zlib

from PIL import Image

WIDTH, HEIGHT = 96, 80
CELL = 10
# The command line of the tool, its files named from the root: it runs in another folder.
COMMAND = [os.path.abspath(part) if os.path.exists(part) else part for part in sys.argv[1:]]
problems = []


def tool(*arguments):
    run = subprocess.run(COMMAND + list(arguments), capture_output=True)
    if run.returncode != 0:
        problems.append(f"{' '.join(arguments)} exits with {run.returncode}: {run.stderr.decode(errors='replace')}")
    return run.stdout.decode(errors="replace").replace("\r\n", "\n")


def picture():
    """Smooth in the top third, vertical stripes in the middle, noise at the bottom."""
    noise = random.Random(23)
    pixels = bytearray()
    for y in range(HEIGHT * CELL):
        for x in range(WIDTH * CELL):
            if y < 270:
                pixels += bytes((x * 255 // 959, y * 255 // 269, (x + y) * 255 // 1228))
            elif y < 540:
                pixels += bytes((x * 37 % 256, 90, 255 - x % 7 * 30))
            else:
                pixels += noise.randbytes(3)
    return bytes(pixels)


def chunk_problems(name):
    data = open(name, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return [f"{name}: no PNG signature"]
    found, at = [], 8
    while at + 12 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack_from(">I", data, at + 8 + length)
        if crc != zlib.crc32(kind + body):
            found.append(f"{name}: the CRC of its {kind.decode(errors='replace')} chunk is wrong")
        at += 12 + length
    if at != len(data) or data[-8:-4] != b"IEND":
        found.append(f"{name}: does not end with its IEND chunk")
    return found


def read_both(name, size):
    """The RGB bytes ImageMagick and Pillow read, after checking that they agree."""
    problems.extend(chunk_problems(name))
    magick = subprocess.run(["convert", name, "-depth", "8", "rgb:-"], capture_output=True)
    if magick.returncode != 0 or magick.stderr:
        problems.append(f"ImageMagick cannot read {name} cleanly: {magick.stderr.decode(errors='replace')}")
    try:
        with Image.open(name) as image:
            if image.format != "PNG" or image.mode != "RGB" or image.size != size:
                problems.append(f"Pillow reads {name} as {image.format} {image.mode} {image.size}")
            pillow = image.tobytes()
    except (OSError, ValueError) as error:
        problems.append(f"Pillow cannot read {name}: {error}")
        pillow = b""
    if magick.stdout != pillow:
        problems.append(f"ImageMagick and Pillow read different pixels from {name}")
    return pillow


def main():
    with tempfile.TemporaryDirectory(prefix="vell-png-readers.") as folder:
        os.chdir(folder)
        check()
        os.chdir("/")
    for problem in problems[:20]:
        print(problem)
    if len(problems) > 20:
        print(f"... and {len(problems) - 20} more")
    return 1 if problems else 0


def check():
    os.mkdir("bmp")
    expected = picture()
    Image.frombytes("RGB", (WIDTH * CELL, HEIGHT * CELL), expected).save("bmp/M01.bmp")
    # An area file cut short right after its size: every cell reads as "everyone passes", so the
    # render without grid is the picture itself.
    with open("M01.map", "wb") as area:
        area.write(bytes(13) + bytes((WIDTH, 0, 0, 0, HEIGHT)))
    tool("render", "M01.map", "--no-grid", "-o", "open.png")
    if read_both("open.png", (WIDTH * CELL, HEIGHT * CELL)) != expected:
        problems.append("open.png: the render of a map where the picture shows everywhere is not the picture")

    # Every value in a pattern, brought in through the map's text.
    text = tool("dump", "M01.map").splitlines()
    cells = [[(row * 3 + column * 5) % 8 for column in range(WIDTH)] for row in range(HEIGHT)]
    rows = ["".join(str(value) for value in row) for row in cells]
    with open("cells.txt", "w") as source:
        source.write("\n".join(text[:3] + rows) + "\n")
    tool("import", "M01.map", "--from", "cells.txt")

    tool("render", "M01.map", "-o", "map.png")
    rendered = read_both("map.png", (WIDTH * CELL, HEIGHT * CELL))
    for row in range(HEIGHT):
        for column in range(WIDTH):
            x, y = column * CELL + 1, row * CELL + CELL - 2  # inside the cell, off its lines and cross
            at = 3 * (y * WIDTH * CELL + x)
            pixel, under = rendered[at:at + 3], expected[at:at + 3]
            value = cells[row][column]
            if value % 4 == 0 and pixel != under:
                problems.append(f"map.png: cell {row}, {column} (value {value}) does not show the picture")
            if value % 4 != 0 and len(set(pixel)) != 1:
                problems.append(f"map.png: cell {row}, {column} (value {value}) is not grey: {tuple(pixel)}")

    help_text = tool("export", "--help")
    colours = {int(value): bytes(int(c) for c in rgb.split(","))
               for value, rgb in re.findall(r"^\s+(\d)\s+\(([\d, ]+)\)", help_text, re.M)}
    if sorted(colours) != list(range(8)):
        problems.append(f"export --help does not list the eight colours: {colours}")
    tool("export", "M01.map", "-o", "export.png")
    exported = read_both("export.png", (WIDTH, HEIGHT))
    wanted = b"".join(colours.get(value, b"") for row in cells for value in row)
    if exported != wanted:
        problems.append("export.png: the cells picture does not have each cell's colour")


if __name__ == "__main__":
    sys.exit(main())
