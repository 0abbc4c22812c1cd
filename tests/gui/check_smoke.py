#!/usr/bin/env python3
"""Checks of the GUI smoke test: the saved area files, a screenshot, and two screenshots alike.

  check_smoke.py files WORKSPACE M03_ORIGINAL M04_ORIGINAL
  check_smoke.py screen SHOT.png PICTURE.bmp RESOURCES_DIR SAVED_M03.map
  check_smoke.py same NATIVE.png WINDOWS.png DIFFERENCE.png
  check_smoke.py stamp SHOT.png PICTURE.bmp M03_ORIGINAL SAVED_M04.map
  check_smoke.py bmppixel PICTURE.bmp X Y     (prints r,g,b)
"""
import struct
import subprocess
import sys

HEADER = 21
RECORD = 17


def cell_marks(data, width, row, col):
    """The three mark fields of a cell record: ground bytes, air bytes, no-build byte."""
    at = HEADER + RECORD * (row * width + col)
    return data[at + 2:at + 5], data[at + 6:at + 9], data[at + 12]


def value_of(data, width, row, col):
    ground, air, build = cell_marks(data, width, row, col)
    return (1 if ground[0] > 250 else 0) + (2 if air[0] > 250 else 0) + (4 if build == 1 else 0)


def expected_record(row, col, value):
    blocked = bytes([253, 255, 255])
    free = bytes(3)
    return (bytes([row, col]) + (blocked if value & 1 else free) + b"\0" + (blocked if value & 2 else free)
            + b"\0\0\0" + bytes([1 if value & 4 else 0]) + bytes(4))


def check_file(path, original_path, changes):
    """The file equals the original except the records of the changed cells: changes maps
    (row, col) to a function from the old value to the new one."""
    problems = []
    old = open(original_path, "rb").read()
    new = open(path, "rb").read()
    width, height = old[13], old[17]
    if len(new) != len(old):
        problems.append(f"{path}: length {len(new)}, was {len(old)}")
        return problems
    expected = bytearray(old)
    for (row, col), change in changes.items():
        at = HEADER + RECORD * (row * width + col)
        if row in (0, height - 1) or col in (0, width - 1):
            continue  # the outer ring never changes
        expected[at:at + RECORD] = expected_record(row, col, change(value_of(old, width, row, col)))
    for at in range(len(new)):
        if new[at] != expected[at]:
            problems.append(f"{path}: byte {at} is {new[at]}, expected {expected[at]}")
            if len(problems) > 10:
                break
    return problems


# Map 3's cells copied in the smoke test (rows 36 to 38, columns 57 to 60), mirrored left to
# right and placed on map 4 at rows 29 to 31, columns 28 to 31: (row, col) of map 4 and its value.
def stamp_cells(m03_original):
    old = open(m03_original, "rb").read()
    width = old[13]
    return {(29 + i, 28 + j): value_of(old, width, 36 + i, 57 + 3 - j) for i in range(3) for j in range(4)}


def files(workspace, m03_original, m04_original):
    changes = {(20, col): (lambda v: 3) for col in range(50, 63)}
    changes[(30, 60)] = lambda v: (v + 4) % 8
    problems = check_file(f"{workspace}/M03.map", m03_original, changes)
    toggled = lambda v: (v + 4) % 8
    m04_changes = {cell: (lambda v, value=value: value) for cell, value in stamp_cells(m03_original).items()}
    m04_changes.update({(10, 10): toggled, (10, 11): toggled})
    problems += check_file(f"{workspace}/M04.map", m04_original, m04_changes)
    for p in problems:
        print(p)
    return not problems


def read_image(path):
    """Any picture ImageMagick reads, as (width, height, rgb bytes)."""
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    parts = ppm.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    return width, height, parts[4][:width * height * 3]


def pixel(image, x, y):
    width, _, rgb = image
    at = (y * width + x) * 3
    return tuple(rgb[at:at + 3])


def bmp_pixel(path, x, y):
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    stride = (width * bits // 8 + 3) & ~3
    row = height - 1 - y if height > 0 else y
    at = offset + row * stride + x * (bits // 8)
    b, g, r = data[at:at + 3]
    return (r, g, b)


def screen(shot, picture, resources, map_file):
    image = read_image(shot)
    area = open(map_file, "rb").read()
    width = area[13]
    problems = []

    def expect(x, y, colour, what):
        got = pixel(image, x, y)
        if got != colour:
            problems.append(f"{what}: pixel ({x}, {y}) is {got}, expected {colour}")

    if image[0] != 950 or image[1] != 705:
        problems.append(f"screenshot is {image[0]} x {image[1]}, not 950 x 705")
        return False
    scroll = 32  # the right arrow was held until the view reached the end of a 96-column map
    # Every view cell: grey of its class, or the picture scrolled by 320 pixels where the class is 0
    # (sampled one pixel in from the cell's left edge, off the grid line and the cross).
    greys = {1: (127, 127, 127), 2: (95, 95, 95), 3: (63, 63, 63)}
    for row in range(64):
        for view_col in range(64):
            value = value_of(area, width, row, view_col + scroll)
            x, y = view_col * 10 + 1, row * 10 + 5
            if value % 4:
                expect(x, y, greys[value % 4], f"cell ({row}, {view_col + scroll})")
            else:
                expect(x, y, bmp_pixel(picture, x + scroll * 10, y), f"picture in cell ({row}, {view_col + scroll})")
    # The painted run: row 20, columns 50 to 62, dark grey.
    for col in range(50, 63):
        expect((col - scroll) * 10 + 5, 205, (63, 63, 63), f"painted cell (20, {col})")
    # The red cross of row 30, column 60: both diagonals of 7 pixels from (left + 2, top + 2).
    left, top = (60 - scroll) * 10, 300
    for i in range(7):
        expect(left + 2 + i, top + 2 + i, (255, 0, 0), "cross, first diagonal")
        expect(left + 8 - i, top + 2 + i, (255, 0, 0), "cross, second diagonal")
    # Grid lines: horizontal lines reach x 640, vertical ones end at y 639.
    for x in (3, 333, 640):
        expect(x, 400, (0, 0, 0), "horizontal grid line")
    for y in (3, 333, 639):
        expect(400, y, (0, 0, 0), "vertical grid line")
    # The lit brush button ("Žádná budova ani věž", brush 4): its left cap in the lit skin.
    for y in (133, 140, 147):
        expect(685, y, bmp_pixel(f"{resources}/skin_2001.bmp", 5, y - 130), "lit brush button")
    for p in problems[:20]:
        print(p)
    if len(problems) > 20:
        print(f"... {len(problems)} problems in all")
    return not problems


def stamp(shot, picture, m03_original, m04_saved):
    """The stamp's cells as the screen shows them after the click: the grey of their class (or
    the picture), a red cross where building is forbidden; and the same values in the saved file."""
    image = read_image(shot)
    saved = open(m04_saved, "rb").read()
    width = saved[13]
    greys = {1: (127, 127, 127), 2: (95, 95, 95), 3: (63, 63, 63)}
    problems = []
    for (row, col), value in stamp_cells(m03_original).items():
        if value_of(saved, width, row, col) != value:
            problems.append(f"saved cell ({row}, {col}) is {value_of(saved, width, row, col)}, expected {value}")
        x, y = col * 10 + 1, row * 10 + 5
        want = greys[value % 4] if value % 4 else bmp_pixel(picture, x, y)
        if pixel(image, x, y) != want:
            problems.append(f"cell ({row}, {col}): pixel ({x}, {y}) is {pixel(image, x, y)}, expected {want}")
        if value >= 4 and pixel(image, col * 10 + 2, row * 10 + 2) != (255, 0, 0):
            problems.append(f"cell ({row}, {col}): no red cross")
    for p in problems:
        print(p)
    return not problems


# Text rectangles (left, top, right, bottom) of the captions and the two numbers on screen.
TEXT_RECTS = [
    (230, 670, 400, 690), (320, 670, 400, 690), (5, 670, 25, 690), (35, 670, 65, 690), (75, 670, 95, 690),
    (130, 670, 190, 690), (500, 670, 600, 690), (680, 10, 930, 30), (680, 40, 930, 60), (680, 70, 930, 90),
    (680, 100, 930, 120), (680, 130, 930, 150), (680, 670, 800, 690), (810, 670, 930, 690), (425, 670, 495, 690),
]


def same(native, windows, difference):
    a, b = read_image(native), read_image(windows)
    if a[:2] != b[:2]:
        print(f"sizes differ: {a[:2]} and {b[:2]}")
        return False
    width, height = a[0], a[1]
    masked = bytearray(width * height)
    for left, top, right, bottom in TEXT_RECTS:
        for y in range(top, bottom):
            masked[y * width + left:y * width + right] = b"\1" * (right - left)
    diff = bytearray(a[2])
    count = 0
    for i in range(width * height):
        if not masked[i] and a[2][i * 3:i * 3 + 3] != b[2][i * 3:i * 3 + 3]:
            if count < 10:
                print(f"pixel ({i % width}, {i // width}): native {tuple(a[2][i*3:i*3+3])}, "
                      f"windows {tuple(b[2][i*3:i*3+3])}")
            count += 1
            diff[i * 3:i * 3 + 3] = b"\xff\x00\xff"
    if count:
        print(f"{count} pixels differ outside the text rectangles")
        header = f"P6 {width} {height} 255\n".encode()
        subprocess.run(["convert", "ppm:-", difference], input=header + bytes(diff), check=False)
    return count == 0


if __name__ == "__main__":
    verb, args = sys.argv[1], sys.argv[2:]
    if verb == "bmppixel":
        print(",".join(str(c) for c in bmp_pixel(args[0], int(args[1]), int(args[2]))))
        sys.exit(0)
    ok = {"files": files, "screen": screen, "same": same, "stamp": stamp}[verb](*args)
    sys.exit(0 if ok else 1)
