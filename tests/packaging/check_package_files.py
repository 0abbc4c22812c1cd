#!/usr/bin/env python3
"""Checks of single files of the packages, for check_packages.sh.

  check_package_files.py version EXE VERSION NAME    the .exe's version resource
  check_package_files.py icons ROOT RESOURCES_DIR    the hicolor PNGs against the .ico pixels
  check_package_files.py desktop FILE ROOT           the desktop entry's keys and what they name
  check_package_files.py windows-text FILE           CRLF line ends, UTF-8 with a byte order mark
Prints each problem and exits 1 when there is one.
"""
import os
import struct
import subprocess
import sys

PRODUCT = "Vellmark - Area Editor"


def align4(at):
    return (at + 3) & ~3


def version_node(data, at):
    """One node of a VS_VERSIONINFO tree: (key, value, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_start = at + 6
    key_end = key_start
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[key_start:key_end].decode("utf-16-le")
    value_at = align4(key_end + 2)
    if kind == 1:  # text: the length counts characters, the terminating zero included
        value = data[value_at:value_at + 2 * value_length].decode("utf-16-le").rstrip("\0")
        value_end = value_at + 2 * value_length
    else:
        value = data[value_at:value_at + value_length]
        value_end = value_at + value_length
    children = []
    child = align4(value_end)
    while child + 6 <= end:
        node = version_node(data, child)
        if node[3] <= child:
            break
        children.append(node)
        child = align4(node[3])
    return key, value, children, end


def check_version(exe, version, name):
    data = open(exe, "rb").read()
    at = data.find("VS_VERSION_INFO".encode("utf-16-le"))
    if at < 6:
        return [f"{exe}: no version resource"]
    key, fixed, children, _ = version_node(data, at - 6)
    problems = []
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    parts = [int(p) for p in version.split(".")] + [0]
    expected = ((parts[0] << 16 | parts[1]), (parts[2] << 16 | parts[3]))
    if signature != 0xFEEF04BD:
        problems.append(f"{exe}: the fixed version information has signature {signature:#x}")
    if (file_ms, file_ls) != expected or (product_ms, product_ls) != expected:
        problems.append(f"{exe}: fixed file/product version {file_ms:#x}.{file_ls:#x} / {product_ms:#x}.{product_ls:#x}, "
                        f"expected {expected[0]:#x}.{expected[1]:#x}")
    strings = {}
    for child in children:
        if child[0] == "StringFileInfo":
            for table in child[2]:
                for entry in table[2]:
                    strings[entry[0]] = entry[1]
    wanted = {"ProductName": PRODUCT, "ProductVersion": version, "FileVersion": version,
              "OriginalFilename": name + ".exe", "InternalName": name}
    for field, value in wanted.items():
        if strings.get(field) != value:
            problems.append(f"{exe}: {field} is {strings.get(field)!r}, expected {value!r}")
    if not strings.get("FileDescription", "").startswith(PRODUCT):
        problems.append(f"{exe}: FileDescription {strings.get('FileDescription')!r} does not name the product")
    return problems


def rgba(path):
    """(width, height, RGBA bytes) of a picture ImageMagick reads; for an .ico its first image."""
    size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], check=True, capture_output=True,
                          text=True).stdout.split()
    pixels = subprocess.run(["convert", path + "[0]", "-depth", "8", "rgba:-"], check=True,
                            capture_output=True).stdout
    return int(size[0]), int(size[1]), pixels


def same_pixel(a, b):
    return (a[3] == 0 and b[3] == 0) or a == b


def check_icons(root, resources):
    problems = []
    sources = {16: "icon_1001.ico", 32: "icon_1000.ico", 64: "icon_1000.ico", 128: "icon_1000.ico",
               256: "icon_1000.ico"}
    for size, source in sources.items():
        png = f"{root}/usr/share/icons/hicolor/{size}x{size}/apps/vellmark-area-editor.png"
        if not os.path.exists(png):
            problems.append(f"no {size}x{size} icon")
            continue
        width, height, pixels = rgba(png)
        ico_width, ico_height, ico = rgba(f"{resources}/{source}")
        if (width, height) != (size, size):
            problems.append(f"{png}: {width}x{height} pixels in the folder of size {size}")
            continue
        scale = size // ico_width
        for y in range(height):
            for x in range(width):
                at = (y * width + x) * 4
                source_at = ((y // scale) * ico_width + x // scale) * 4
                if not same_pixel(pixels[at:at + 4], ico[source_at:source_at + 4]):
                    problems.append(f"{png}: pixel ({x}, {y}) is {tuple(pixels[at:at + 4])}, the icon's "
                                    f"{tuple(ico[source_at:source_at + 4])} (from {source})")
                    break
            else:
                continue
            break
    return problems


def check_desktop(path, root):
    entries = {}
    for line in open(path, encoding="utf-8"):
        if "=" in line and not line.startswith("#"):
            key, value = line.rstrip("\n").split("=", 1)
            entries[key] = value
    problems = []
    for key in ("Name", "Name[cs]", "Comment", "Comment[cs]", "Exec", "Icon", "Categories"):
        if not entries.get(key):
            problems.append(f"{path}: no {key}")
    if entries.get("Name") != PRODUCT:
        problems.append(f"{path}: Name is {entries.get('Name')!r}, expected {PRODUCT!r}")
    program = entries.get("Exec", "").split(" ")[0]
    if not os.access(f"{root}/usr/bin/{program}", os.X_OK):
        problems.append(f"{path}: Exec names {program!r}, which is not in usr/bin")
    if not os.path.exists(f"{root}/usr/share/icons/hicolor/32x32/apps/{entries.get('Icon')}.png"):
        problems.append(f"{path}: no icon named {entries.get('Icon')!r}")
    categories = entries.get("Categories", "").split(";")
    if "Game" not in categories and "Development" not in categories:
        problems.append(f"{path}: Categories {entries.get('Categories')!r} has neither Game nor Development")
    return problems


def check_windows_text(path):
    data = open(path, "rb").read()
    problems = []
    if not data.startswith(b"\xef\xbb\xbf"):
        problems.append(f"{path}: no UTF-8 byte order mark")
    if data.count(b"\n") == 0 or data.count(b"\n") != data.count(b"\r\n"):
        problems.append(f"{path}: not every line ends with CRLF")
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        problems.append(f"{path}: not UTF-8 ({error})")
    return problems


def main(argv):
    command = argv[1]
    if command == "version":
        problems = check_version(argv[2], argv[3], argv[4])
    elif command == "icons":
        problems = check_icons(argv[2], argv[3])
    elif command == "desktop":
        problems = check_desktop(argv[2], argv[3])
    elif command == "windows-text":
        problems = check_windows_text(argv[2])
    else:
        print(__doc__)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
