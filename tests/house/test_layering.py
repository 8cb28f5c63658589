#!/usr/bin/env python3
"""tools/check_layering.py against a small tree: every kind of forbidden include is reported, the
allowed ones are not. Then the repository itself must pass."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "tools", "check_layering.py")

# (file, include line, whether the check must report it)
CASES = [
    ("core/server_settings.cpp", '#include "platform/files/paths.h"', False),
    ("core/server_settings.cpp", '#include "core/init_reader.h"', False),
    ("core/server_settings.cpp", "#include <QString>", False),
    ("core/server_settings.cpp", "#include <QtWidgets/QWidget>", True),
    ("core/server_settings.cpp", "#include <QWidget>", True),
    ("core/server_settings.cpp", "#include <QPixmap>", True),
    ("core/server_settings.cpp", "#include <QtGui>", True),
    ("core/server_settings.cpp", '#include "maps/name_lists.h"', True),
    ("core/server_settings.cpp", '#include "../maps/name_lists.h"', True),
    ("core/server_settings.cpp", '#include "core/ui/save_file_dialog.h"', True),
    ("core/server_settings.cpp", '#include "ui/save_file_dialog.h"', True),
    ("core/server_settings.cpp", '#include "update/signature.h"', True),
    ("platform/files/paths.cpp", '#include "core/init_reader.h"', True),
    ("platform/files/paths.cpp", '#include "platform/ui/form_layout.h"', True),
    ("platform/files/paths.cpp", '#include "../ui/form_layout.h"', True),
    ("platform/files/paths.cpp", "#include <QWidget>", True),
    ("platform/files/paths.cpp", '#include "platform/files/text_file.h"', False),
    ("platform/ui/file_list.cpp", '#include "platform/files/paths.h"', False),
    ("maps/ui/add_map_dialog.cpp", "#include <QWidget>", False),
    ("maps/ui/add_map_dialog.cpp", '#include "core/ui/save_file_dialog.h"', False),
    ("maps/ui/add_map_dialog.cpp", '#include "shell/motd_rules.h"', True),
    ("shell/ui/main_window.cpp", '#include "maps/ui/add_map_dialog.h"', False),
    ("shell/ui/main_window.cpp", '#include "update/signature.h"', True),
    ("update/signature.cpp", '#include "platform/files/text_file.h"', False),
    ("update/signature.cpp", '#include "core/init_reader.h"', True),
    ("update/signature.cpp", '#include "update/ui/updater_window.h"', True),
    ("update/ui/updater_window.cpp", '#include "platform/ui/form_layout.h"', False),
    ("update/ui/updater_window.cpp", '#include "maps/name_lists.h"', True),
]

HEADERS = ["platform/files/paths.h", "platform/files/text_file.h", "platform/ui/form_layout.h", "core/init_reader.h",
           "core/ui/save_file_dialog.h", "maps/name_lists.h", "maps/ui/add_map_dialog.h", "shell/motd_rules.h",
           "update/signature.h", "update/ui/updater_window.h"]


def run(root, qt):
    return subprocess.run([sys.executable, CHECK, root, qt], capture_output=True, text=True)


def make_tree(base):
    qt = os.path.join(base, "qt")
    for module, names in (("QtWidgets", ["QWidget"]), ("QtGui", ["QPixmap"]), ("QtCore", ["QString"])):
        os.makedirs(os.path.join(qt, module))
        for name in names:
            open(os.path.join(qt, module, name), "w").close()
    for header in HEADERS:
        os.makedirs(os.path.join(base, "src", os.path.dirname(header)), exist_ok=True)
        open(os.path.join(base, "src", header), "w").close()
    return os.path.join(base, "src"), qt


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as base:
        src, qt = make_tree(base)
        if run(src, qt).returncode != 0:
            print("FAIL: the tree without a forbidden include is reported")
            failures += 1
        for file_name, line, forbidden in CASES:
            path = os.path.join(src, file_name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as source:
                source.write("// a line\n" + line + "\n")
            result = run(src, qt)
            reported = result.returncode == 1 and f"{file_name}:2:" in result.stdout
            if reported != forbidden:
                print(f"FAIL: {file_name}: {line}: {'not ' if forbidden else ''}reported\n{result.stdout}")
                failures += 1
            os.remove(path)
    repo = os.path.join(HERE, "..", "..")
    qt_include = sys.argv[1] if len(sys.argv) > 1 else "/usr/include/x86_64-linux-gnu/qt6"
    result = run(repo, qt_include)
    if result.returncode != 0:
        print("FAIL: the repository breaks its layering:\n" + result.stdout)
        failures += 1
    total = len(CASES) + 2
    print(f"{total - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
