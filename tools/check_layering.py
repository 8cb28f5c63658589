#!/usr/bin/env python3
"""The layering of the tree, checked from its include lines.

    tools/check_layering.py SOURCE_ROOT QT_INCLUDE_DIR

Each folder keeps its rules at its root and its windows in ui/. A file outside ui/ includes no
header of QtGui or QtWidgets and nothing under a ui/ folder. Tolvane's folders stand in the order
platform, core, maps, shell: a folder includes its own headers and those of the folders before it.
update/ includes its own and platform/'s, and no Tolvane folder includes update/. Prints each
breach as FILE:LINE: what is wrong, and exits 1 when there is one.
"""
import os
import re
import sys

TOLVANE_ORDER = ["platform", "core", "maps", "shell"]
FOLDERS = TOLVANE_ORDER + ["update"]
WIDGET_MODULES = ["QtGui", "QtWidgets"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def widget_headers(qt_include):
    names = set(WIDGET_MODULES)
    for module in WIDGET_MODULES:
        folder = os.path.join(qt_include, module)
        if os.path.isdir(folder):
            names.update(entry for entry in os.listdir(folder))
    return names


def folder_of(relative):
    return relative.split("/", 1)[0]


def in_ui(relative):
    return "ui" in relative.split("/")[1:-1]


def allowed(source_folder, target_folder):
    if source_folder == "update":
        return target_folder in ("update", "platform")
    if target_folder not in TOLVANE_ORDER:
        return False
    return TOLVANE_ORDER.index(target_folder) <= TOLVANE_ORDER.index(source_folder)


def resolve(root, relative, name):
    for candidate in (os.path.join(os.path.dirname(relative), name), name):
        normal = os.path.normpath(candidate)
        if not normal.startswith("..") and os.path.isfile(os.path.join(root, normal)):
            return normal.replace(os.sep, "/")
    return None


def breaches(root, qt_include):
    widgets = widget_headers(qt_include)
    found = []
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for file_name in sorted(files):
                if not file_name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(directory, file_name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        kind, name = match.groups()
                        where = f"{relative}:{number}: "
                        if kind == "<":
                            module = name.split("/", 1)[0]
                            if not in_ui(relative) and (name in widgets or module in WIDGET_MODULES):
                                found.append(where + f"<{name}> is a widget header; rules live outside ui/ and use none")
                            continue
                        target = resolve(root, relative, name)
                        if target is None:
                            continue
                        if in_ui(target) and not in_ui(relative):
                            found.append(where + f'"{name}" is a window header; only files in ui/ include it')
                        target_folder = folder_of(target)
                        if target_folder in FOLDERS and not allowed(folder, target_folder):
                            found.append(where + f'"{name}": {folder}/ may not include {target_folder}/')
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    found = breaches(sys.argv[1], sys.argv[2])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
