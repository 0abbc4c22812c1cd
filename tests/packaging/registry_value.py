#!/usr/bin/env python3
"""One registry value under Wine, byte for byte, for the installer's checks.

  registry_value.py write KEY NAME TYPE TEXT_FILE REG_FILE
      a .reg file that sets value NAME of KEY to the UTF-8 text of TEXT_FILE, as TYPE (REG_SZ
      or REG_EXPAND_SZ; REG_BINARY: those same bytes as a value no program takes for text), in
      the hexadecimal form, so that `reg import` stores exactly those
      UTF-16 bytes and their ending zero
  registry_value.py text EXPORT_FILE NAME TEXT_FILE
      the text of value NAME in a file of `reg export` into TEXT_FILE (UTF-8, no ending zero);
      prints its type
  registry_value.py lengthen TEXT_FILE
      makes the PATH in TEXT_FILE several thousand characters long, as real ones get: entries
      with %...% left for Windows to expand, Czech letters, a quoted entry holding a semicolon,
      an empty entry, one whose name begins with the program folder's
  registry_value.py check EXPORT_FILE NAME TYPE TEXT_FILE
      the value NAME in a file of `reg export` is of TYPE and holds exactly the UTF-16 bytes of
      the UTF-8 text of TEXT_FILE and an ending zero; says where it differs
"""
import sys

TYPES = {"REG_SZ": 1, "REG_EXPAND_SZ": 2, "REG_BINARY": 3}
NAMES = {number: name for name, number in TYPES.items()}


def wanted_bytes(text_file):
    with open(text_file, encoding="utf-8") as f:
        text = f.read()
    return text.encode("utf-16-le") + b"\0\0"


def quoted(name):
    return '"' + name.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write(key, name, type_name, text_file, reg_file):
    data = wanted_bytes(text_file)
    roots = {"HKCU": "HKEY_CURRENT_USER", "HKLM": "HKEY_LOCAL_MACHINE"}
    root, _, rest = key.partition("\\")
    lines = ["Windows Registry Editor Version 5.00", "", "[" + roots.get(root, root) + "\\" + rest + "]"]
    # As reg export writes it: lines of 25 bytes, continued with a backslash.
    hexes = ["%02x" % b for b in data]
    rows = [",".join(hexes[i:i + 25]) for i in range(0, len(hexes), 25)]
    kind = "hex:" if type_name == "REG_BINARY" else "hex(%d):" % TYPES[type_name]
    lines.append(quoted(name) + "=" + kind + ",\\\r\n  ".join(rows))
    with open(reg_file, "w", encoding="utf-16") as f:
        f.write("\r\n".join(lines) + "\r\n")
    return []


def exported_values(export_file):
    """{lower-case name: (type number, bytes)} of the first key of a .reg file."""
    with open(export_file, "rb") as f:
        raw = f.read()
    text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("utf-8")
    lines, joined = [], ""
    for line in text.replace("\r\n", "\n").split("\n"):
        joined += line.strip() if joined else line
        if joined.endswith("\\") and "=hex" in joined:
            joined = joined[:-1]
            continue
        lines.append(joined)
        joined = ""
    values, keys = {}, 0
    for line in lines:
        if line.startswith("["):
            keys += 1
            continue
        if keys != 1 or not line.startswith('"'):
            continue
        end = 1
        while line[end] != '"':
            end += 2 if line[end] == "\\" else 1
        name = line[1:end].replace('\\"', '"').replace("\\\\", "\\")
        rest = line[end + 2:]
        if rest.startswith('"'):
            string = rest[1:-1].replace('\\"', '"').replace("\\\\", "\\")
            values[name.lower()] = (1, string.encode("utf-16-le") + b"\0\0")
        elif rest.startswith("hex("):
            number = int(rest[4:rest.index(")")], 16)
            hexes = rest[rest.index(":") + 1:]
            values[name.lower()] = (number, bytes(int(h, 16) for h in hexes.split(",") if h))
        elif rest.startswith("hex:"):
            values[name.lower()] = (3, bytes(int(h, 16) for h in rest[4:].split(",") if h))
        elif rest.startswith("dword:"):
            values[name.lower()] = (4, int(rest[6:], 16).to_bytes(4, "little"))
    return values


def check(export_file, name, type_name, text_file):
    values = exported_values(export_file)
    if name.lower() not in values:
        return ["there is no value %s" % name]
    number, data = values[name.lower()]
    wanted = wanted_bytes(text_file)
    problems = []
    if number != TYPES[type_name]:
        problems.append("%s is of type %s, not %s" % (name, NAMES.get(number, number), type_name))
    if data != wanted:
        at = next((i for i in range(min(len(data), len(wanted))) if data[i] != wanted[i]), min(len(data), len(wanted)))
        shown = data[max(0, at - 40) & ~1:at + 80].decode("utf-16-le", "replace")
        problems.append("%s holds %d bytes, not %d; they differ from byte %d on: ...%s..."
                        % (name, len(data), len(wanted), at, shown))
    return problems


def text(export_file, name, text_file):
    values = exported_values(export_file)
    if name.lower() not in values:
        return ["there is no value %s" % name]
    number, data = values[name.lower()]
    if number not in (1, 2):
        return ["%s is of type %d, not text" % (name, number)]
    string = data.decode("utf-16-le")
    if string.endswith("\0"):
        string = string[:-1]
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(string)
    print(NAMES[number])
    return []


def lengthen(text_file):
    with open(text_file, encoding="utf-8") as f:
        base = f.read()
    entries = [base] if base else []
    entries += ["%SystemRoot%\\System32\\WindowsPowerShell\\v1.0", "",
                '"C:\\Program Files\\quoted;folder"', "C:\\Program Files\\Vellmark Area Editor Old"]
    number = 0
    while sum(len(e) + 1 for e in entries) < 5000:
        number += 1
        entries += ["C:\\Program Files\\Vendor %d\\bin" % number,
                    "%%USERPROFILE%%\\AppData\\Local\\Tools %d" % number,
                    "D:\\Mapy \u010cech\\n\u00e1stroje %d\\" % number]
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(";".join(entries))
    return []


def main(argv):
    if len(argv) == 7 and argv[1] == "write":
        problems = write(*argv[2:])
    elif len(argv) == 5 and argv[1] == "text":
        problems = text(*argv[2:])
    elif len(argv) == 3 and argv[1] == "lengthen":
        problems = lengthen(argv[2])
    elif len(argv) == 6 and argv[1] == "check":
        problems = check(*argv[2:])
    else:
        print(__doc__)
        return 2
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
