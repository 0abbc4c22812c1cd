#!/usr/bin/env python3
"""Checks of single files of the packages, for check_packages.sh.

  check_package_files.py version EXE VERSION NAME    the .exe's version resource
  check_package_files.py manifest EXE NAME           the .exe's application manifest
  check_package_files.py icons ROOT RESOURCES_DIR    the hicolor PNGs against the .ico pixels
  check_package_files.py desktop FILE ROOT           the desktop entry's keys and what they name
  check_package_files.py windows-text FILE           CRLF line ends, UTF-8 with a byte order mark
  check_package_files.py copyright FILE              the machine-readable Debian copyright file
  check_package_files.py licences TEXT COPYRIGHT     a Windows package's licences.txt
  check_package_files.py changelog MD DEBIAN METAINFO   the changelogs made from CHANGELOG.md
  check_package_files.py metainfo FILE ROOT          the AppStream metainfo and what it names
  check_package_files.py mime ROOT                   the area files' MIME type and the desktop entry
  check_package_files.py shortcut LNK TARGET         a Windows shortcut's target and icon
  check_package_files.py icon EXE                    the .exe has the editor's icons
Prints each problem and exits 1 when there is one.
"""
import gzip
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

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


def pe_resources(data):
    """{(type, name, language): bytes} of a PE file's resources; numeric ids as ints."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    spans = [struct.unpack_from("<8xIIII", data, table + 40 * i) for i in range(sections)]

    def offset(rva):
        for size, address, raw_size, raw in spans:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise ValueError(f"RVA {rva:#x} is in no section")

    base = offset(resource_rva)

    def entries(at):
        named, numbered = struct.unpack_from("<12xHH", data, base + at)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + at + 16 + 8 * i)
            if name & 0x80000000:
                length = struct.unpack_from("<H", data, base + (name & 0x7FFFFFFF))[0]
                start = base + (name & 0x7FFFFFFF) + 2
                name = data[start:start + 2 * length].decode("utf-16-le")
            yield name, target

    found = {}
    for kind, kind_at in entries(0):
        for name, name_at in entries(kind_at & 0x7FFFFFFF):
            for language, leaf in entries(name_at & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                found[(kind, name, language)] = data[offset(rva):offset(rva) + size]
    return found


RT_MANIFEST = 24
WINDOWS_7_TO_11 = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # Windows 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # Windows 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # Windows 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # Windows 10 and 11
}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
SETTINGS_2017 = "{http://schemas.microsoft.com/SMI/2017/WindowsSettings}"


def check_manifest(exe, name):
    """The manifest Windows reads before the program starts: resource 1 of type RT_MANIFEST."""
    try:
        resources = pe_resources(open(exe, "rb").read())
    except (ValueError, struct.error) as error:
        return [f"{exe}: its resources cannot be read ({error})"]
    manifests = {key: value for key, value in resources.items() if key[0] == RT_MANIFEST}
    if [key[1] for key in manifests] != [1]:
        return [f"{exe}: RT_MANIFEST resources {sorted(str(key[1]) for key in manifests)}, expected just 1"]
    try:
        root = ElementTree.fromstring(next(iter(manifests.values())))
    except ElementTree.ParseError as error:
        return [f"{exe}: the manifest is not well-formed XML ({error})"]
    problems = []

    def expect(what, found, wanted):
        if found != wanted:
            problems.append(f"{exe}: {what} is {found!r}, expected {wanted!r}")

    expect("the root element", (root.tag, root.get("manifestVersion")), (ASM_V1 + "assembly", "1.0"))
    levels = [(e.get("level"), e.get("uiAccess")) for e in root.iter(ASM_V3 + "requestedExecutionLevel")]
    expect("the requested execution level", levels, [("asInvoker", "false")])
    supported = [e.get("Id") for e in root.iter(COMPATIBILITY + "supportedOS")]
    expect("the supported systems", sorted(supported), sorted(WINDOWS_7_TO_11))
    if any(e.tag.endswith("}activeCodePage") for e in root.iter()):
        problems.append(f"{exe}: the manifest sets activeCodePage; the programs' texts are Windows-1250")
    dependencies = sorted((e.get("name"), e.get("version"), e.get("publicKeyToken"))
                          for e in root.iter(ASM_V1 + "assemblyIdentity"))
    settings = {e.tag: (e.text or "").strip() for e in root.iter()
                if e.tag.startswith(("{http://schemas.microsoft.com/SMI/"))}
    if name == "vellmark-area-editor":
        expect("the assemblies it depends on", dependencies,
               [("Microsoft.Windows.Common-Controls", "6.0.0.0", "6595b64144ccf1df")])
        # Not DPI aware, with GDI scaling: Windows scales the fixed window whole, text sharp.
        expect("the DPI settings", settings, {SETTINGS_2005 + "dpiAware": "false",
                                              SETTINGS_2016 + "dpiAwareness": "unaware",
                                              SETTINGS_2017 + "gdiScaling": "true"})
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


def dep5_paragraphs(text):
    """The paragraphs of a machine-readable copyright file: lists of (field, value) pairs, the
    value's continuation lines joined with newlines, " ." lines as empty lines."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields = []
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and fields:
                line = line.strip()
                fields[-1][1].append("" if line == "." else line)
            elif ":" in line:
                name, value = line.split(":", 1)
                fields.append((name, [value.strip()]))
            else:
                raise ValueError(f"not a field or continuation line: {line!r}")
        paragraphs.append([(name, "\n".join(value).strip()) for name, value in fields])
    return paragraphs


def licence_names(expression):
    """The licences an expression such as "GPL-3+ with X exception or Expat" names."""
    names = []
    for part in re.split(r" (?:or|and) ", expression):
        names.append(part.strip())
    return names


# What the programs hold besides the project's own work, by the source paths the copyright file
# names: (pattern, licence expression).
BUILT_IN = [
    ("*", "Expat"),                                          # the project (MIT)
    ("stb/stb_image.h", "public-domain-stb or Expat"),       # stb
    ("libdeflate/*", "Expat"),                               # libdeflate (Windows programs)
    ("CLI/*", "BSD-3-clause"),                               # CLI11
    ("libstdc++-v3/*", "GPL-3+ with GCC-exception-3.1 exception"),  # libstdc++, libgcc
    ("mingw-w64-crt/*", "ZPL-2.1"),                          # the MinGW-w64 runtime
    ("mingw-w64-libraries/winpthreads/*", "Expat"),          # winpthreads
]


def check_copyright(path):
    text = open(path, encoding="utf-8").read()
    try:
        paragraphs = [dict(p) for p in dep5_paragraphs(text)]
    except ValueError as error:
        return [f"{path}: {error}"]
    problems = []
    header, rest = paragraphs[0], paragraphs[1:]
    if header.get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
        problems.append(f"{path}: the first paragraph has no machine-readable Format field")
    files = [p for p in rest if "Files" in p]
    texts = {p["License"].split("\n", 1)[0]: p["License"] for p in rest if "Files" not in p}
    by_pattern = {}
    for paragraph in files:
        if not paragraph.get("Copyright") or not paragraph.get("License"):
            problems.append(f"{path}: Files: {paragraph['Files']} lacks Copyright or License")
            continue
        for pattern in paragraph["Files"].split():
            by_pattern[pattern] = paragraph["License"].split("\n", 1)[0]
        expression = paragraph["License"].split("\n", 1)[0]
        for name in licence_names(expression):
            if name not in texts and "\n" not in paragraph["License"]:
                problems.append(f"{path}: the licence {name!r} of {paragraph['Files']} has no text")
    for pattern, expression in BUILT_IN:
        if by_pattern.get(pattern) != expression:
            problems.append(f"{path}: Files {pattern!r} has licence {by_pattern.get(pattern)!r}, expected {expression!r}")
    used = {name for p in files for name in licence_names(p.get("License", "").split("\n", 1)[0])}
    for name in texts:
        if name not in used:
            problems.append(f"{path}: the licence text {name!r} belongs to no files")
    return problems


def words(text):
    return " ".join(text.split())


def check_licences(path, copyright_path):
    """licences.txt holds every licence text of the copyright file, and the GNU GPL's."""
    problems = check_windows_text(path)
    text = words(open(path, encoding="utf-8-sig").read())
    for paragraph in dep5_paragraphs(open(copyright_path, encoding="utf-8").read())[1:]:
        fields = dict(paragraph)
        if "Files" in fields:
            if words(fields["Copyright"]) not in text:
                problems.append(f"{path}: no copyright line {fields['Copyright']!r}")
            continue
        name, body = fields["License"].split("\n", 1)
        # Windows has no /usr/share/common-licenses: the GPL's text follows in the file.
        body = body.replace("On Debian systems, the complete text of the GNU General Public License\n"
                            "version 3 can be found in /usr/share/common-licenses/GPL-3.",
                            "The complete text of the GNU General Public License version 3 is at the end of this file.")
        if words(body) not in text.replace(" .", ""):
            problems.append(f"{path}: the text of the licence {name!r} is not there")
    if "GNU GENERAL PUBLIC LICENSE Version 3, 29 June 2007" not in text:
        problems.append(f"{path}: the GNU GPL version 3 is not there")
    return problems


def changelog_md(path):
    """[(version, date, [changes])] of CHANGELOG.md, read here on its own."""
    releases = []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        heading = re.match(r"^## (\S+) - (\d{4}-\d\d-\d\d)$", line)
        if heading:
            releases.append((heading.group(1), heading.group(2), []))
        elif releases and line.startswith("- "):
            releases[-1][2].append(line[2:].strip())
        elif releases and line.startswith("  ") and releases[-1][2]:
            releases[-1][2][-1] += " " + line.strip()
    return releases


def check_changelog(markdown, debian, metainfo):
    import datetime
    releases = changelog_md(markdown)
    problems = []
    if not releases:
        return [f"{markdown}: no release"]
    # The Debian changelog: one entry per release, same changes, same dates.
    opener = gzip.open if debian.endswith(".gz") else open
    entries = re.findall(r"^\S+ \((\S+)\) \S+; urgency=\S+\n\n(.*?)\n\n -- [^\n]+?  ([^\n]+)$",
                         opener(debian, "rt", encoding="utf-8").read(), re.M | re.S)
    got = [(version, datetime.datetime.strptime(date, "%a, %d %b %Y %H:%M:%S %z").strftime("%Y-%m-%d"),
            [words(item) for item in re.split(r"^  \* ", body, flags=re.M) if item.strip()])
           for version, body, date in entries]
    if got != releases:
        problems.append(f"{debian}: its entries differ from {markdown}:\n  {got}\n  {releases}")
    # The AppStream releases.
    root = ElementTree.parse(metainfo).getroot()
    listed = [(r.get("version"), r.get("date"), [words("".join(li.itertext())) for li in r.iter("li")])
              for r in root.iter("release")]
    if listed != releases:
        problems.append(f"{metainfo}: its releases differ from {markdown}:\n  {listed}\n  {releases}")
    return problems


def desktop_entries(path):
    entries = {}
    for line in open(path, encoding="utf-8"):
        if "=" in line and not line.startswith("#"):
            key, value = line.rstrip("\n").split("=", 1)
            entries[key] = value
    return entries


AREA_MAP_TYPE = "application/x-vellmark-area-map"


def check_metainfo(path, root):
    tree = ElementTree.parse(path).getroot()
    problems = []
    identifier = tree.findtext("id")
    if os.path.basename(path) != f"{identifier}.metainfo.xml":
        problems.append(f"{path}: the file is not named after the id {identifier!r}")
    if tree.findtext("project_license") != "MIT":
        problems.append(f"{path}: project_license is {tree.findtext('project_license')!r}, not MIT")
    for element in ("name", "summary"):
        languages = sorted(e.get("{http://www.w3.org/XML/1998/namespace}lang", "en") for e in tree.findall(element))
        if languages != ["cs", "en"]:
            problems.append(f"{path}: {element} in {languages}, expected English and Czech")
    paragraphs = sorted({p.get("{http://www.w3.org/XML/1998/namespace}lang", "en") for p in tree.iter("p")})
    if paragraphs != ["cs", "en"]:
        problems.append(f"{path}: the description is in {paragraphs}, expected English and Czech")
    launchable = tree.findtext("launchable")
    if not os.path.exists(f"{root}/usr/share/applications/{launchable}"):
        problems.append(f"{path}: the launchable {launchable!r} is not in usr/share/applications")
    for binary in tree.iter("binary"):
        if not os.access(f"{root}/usr/bin/{binary.text}", os.X_OK):
            problems.append(f"{path}: provides the binary {binary.text!r}, which is not in usr/bin")
    if [m.text for m in tree.iter("mediatype")] != [AREA_MAP_TYPE]:
        problems.append(f"{path}: provides the media types {[m.text for m in tree.iter('mediatype')]}")
    if tree.find("content_rating") is None or not tree.findall("keywords/keyword"):
        problems.append(f"{path}: no content rating or no keywords")
    return problems


MIME = "{http://www.freedesktop.org/standards/shared-mime-info}"


def check_mime(root):
    path = f"{root}/usr/share/mime/packages/vellmark-area-editor.xml"
    problems = []
    types = ElementTree.parse(path).getroot().findall(MIME + "mime-type")
    if [t.get("type") for t in types] != [AREA_MAP_TYPE]:
        return [f"{path}: types {[t.get('type') for t in types]}, expected just {AREA_MAP_TYPE}"]
    globs = [(g.get("pattern"), g.get("case-sensitive")) for g in types[0].iter(MIME + "glob")]
    expected = [(f"M{n:02d}.map", "true") for n in range(24)]
    if globs != expected:
        problems.append(f"{path}: globs {globs}, expected M00.map to M23.map, case-sensitive")
    desktop = desktop_entries(f"{root}/usr/share/applications/vellmark-area-editor.desktop")
    if desktop.get("MimeType") != AREA_MAP_TYPE + ";":
        problems.append(f"desktop entry: MimeType is {desktop.get('MimeType')!r}, expected {AREA_MAP_TYPE + ';'!r}")
    if desktop.get("Exec") != "vellmark-area-editor %f":
        problems.append(f"desktop entry: Exec is {desktop.get('Exec')!r}; it passes one file or folder with %f")
    return problems


def check_shortcut(path, target):
    """A shell link (.lnk): it starts TARGET and shows TARGET's first icon."""
    data = open(path, "rb").read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    icon_index = struct.unpack_from("<i", data, 0x38)[0]
    at = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    base_path = None
    if flags & 0x2:  # HasLinkInfo: LocalBasePath
        size, _, info_flags, _, base_at = struct.unpack_from("<5I", data, at)
        if info_flags & 0x1:
            base_path = data[at + base_at:data.index(b"\0", at + base_at)].decode("mbcs" if os.name == "nt" else "latin-1")
        at += size
    strings = {}
    for bit, name in ((0x4, "name"), (0x8, "relative path"), (0x10, "working folder"), (0x20, "arguments"),
                      (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            width = 2 if flags & 0x80 else 1
            raw = data[at + 2:at + 2 + width * count]
            strings[name] = raw.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0")
            at += 2 + width * count
    problems = []
    if base_path != target:
        problems.append(f"{path}: starts {base_path!r}, expected {target!r}")
    if (strings.get("icon"), icon_index) != (target, 0):
        problems.append(f"{path}: icon {strings.get('icon')!r} number {icon_index}, expected {target!r} number 0")
    if strings.get("arguments"):
        problems.append(f"{path}: passes arguments {strings['arguments']!r}")
    return problems


RT_GROUP_ICON = 14


def check_icon(exe):
    """The icon Windows shows for the program (its first icon group) is the editor's: 1000."""
    groups = sorted(key[1] for key in pe_resources(open(exe, "rb").read()) if key[0] == RT_GROUP_ICON)
    return [] if groups[:1] == [1000] else [f"{exe}: icon groups {groups}, the first not 1000"]


def main(argv):
    command = argv[1]
    if command == "version":
        problems = check_version(argv[2], argv[3], argv[4])
    elif command == "manifest":
        problems = check_manifest(argv[2], argv[3])
    elif command == "icons":
        problems = check_icons(argv[2], argv[3])
    elif command == "desktop":
        problems = check_desktop(argv[2], argv[3])
    elif command == "windows-text":
        problems = check_windows_text(argv[2])
    elif command == "copyright":
        problems = check_copyright(argv[2])
    elif command == "licences":
        problems = check_licences(argv[2], argv[3])
    elif command == "changelog":
        problems = check_changelog(argv[2], argv[3], argv[4])
    elif command == "metainfo":
        problems = check_metainfo(argv[2], argv[3])
    elif command == "mime":
        problems = check_mime(argv[2])
    elif command == "icon":
        problems = check_icon(argv[2])
    elif command == "shortcut":
        problems = check_shortcut(argv[2], argv[3])
    else:
        print(__doc__)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
