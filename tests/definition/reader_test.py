# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""The window definition's reader run as the build runs it (tools/ui_definition.py --json): it
hands on what the definition holds, and stops, writing nothing, where the definition contradicts
itself, so that no front end and no test is built from a contradiction.

  reader_test.py READER DEFINITION BUILT_JSON"""

import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

READER, DEFINITION, BUILT_JSON = (pathlib.Path(argument) for argument in sys.argv[1:4])

# Each row changes one thing in the definition, which must then be refused with its reason.
REFUSED_ROWS = [
    ("a result line's place given twice",
     '<property name="proportionLine" stdset="0">\n                    <number>1</number>',
     '<property name="proportionLine" stdset="0">\n                    <number>0</number>',
     "result lines' places"),
    ("a field role given twice", "<string>weight</string>", "<string>wrist</string>",
     "field role is given twice"),
    ("the tab order out of the controls' order", "<tabstop>Edit2</tabstop>\n", "",
     "tab order of the window definition differs"),
    ("two options standing for one", '<string notr="true">active</string>',
     '<string notr="true">sedentary</string>', "option role is given twice"),
]


def run_reader(ui, folder):
    out = folder / "window_definition.json"
    done = subprocess.run([sys.executable, READER, "--ui", ui, "--json", out],
                          capture_output=True, text=True)
    return done, out


def changed_copy(ui_text, folder):
    ui = folder / "madvik.ui"
    # The resource file the definition includes is found beside the original.
    ui.write_text(ui_text.replace('location="', f'location="{DEFINITION.parent}/'),
                  encoding="utf-8")
    return ui


class ReaderTest(unittest.TestCase):
    def setUp(self):
        self.definition = DEFINITION.read_text(encoding="utf-8")
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="madvik-definition-"))
        self.addCleanup(shutil.rmtree, self.folder)

    def test_refuses_a_contradiction_and_writes_nothing(self):
        for tag, old, new, reason in REFUSED_ROWS:
            with self.subTest(tag):
                self.assertEqual(self.definition.count(old), 1, f"{tag}: the row changes nothing")
                # A folder of its own, so that no row sees what another left.
                folder = pathlib.Path(tempfile.mkdtemp(dir=self.folder))
                done, out = run_reader(changed_copy(self.definition.replace(old, new), folder),
                                       folder)
                self.assertNotEqual(done.returncode, 0, f"{tag}: accepted")
                self.assertIn(reason, done.stderr)
                self.assertFalse(out.exists(), f"{tag}: written all the same")

    def test_the_same_definition_gives_the_same_bytes_as_the_build(self):
        done, out = run_reader(DEFINITION, self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(out.read_bytes(), BUILT_JSON.read_bytes())
        summary = json.loads(out.read_text(encoding="utf-8"))
        names = [control["name"] for control in summary["controls"]]
        self.assertEqual(len(names), len(set(names)), "a control given twice")
        # Every stop of the tab order is one of the controls handed on.
        self.assertLessEqual(set(summary["tabOrder"]), set(names))
        # A picture is named by where it lies from the definition, whatever folder one builds in.
        pictures = [control["picture"] for control in summary["controls"] if "picture" in control]
        self.assertTrue(pictures, "no picture handed on")
        for picture in pictures:
            self.assertFalse(pathlib.Path(picture).is_absolute(), picture)
            self.assertTrue((DEFINITION.parent / picture).is_file(), picture)

    def test_the_qt_copy_leaves_out_only_the_roles_its_table_holds(self):
        qt_ui, header = self.folder / "qt" / "madvik.ui", self.folder / "qt" / "window_roles.h"
        done = subprocess.run([sys.executable, READER, "--ui", DEFINITION, "--json",
                               self.folder / "definition.json", "--qt-ui", qt_ui,
                               "--qt-roles", header], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        summary = json.loads(BUILT_JSON.read_text(encoding="utf-8"))
        entries = summary["controls"] + [entry for menu in summary["menu"]
                                         for entry in [menu] + menu.get("items", [])]
        # What the window finds in its table: each role with the value the definition gives it,
        # on the member uic names after the component.
        calls = header.read_text(encoding="utf-8")
        table_roles = {(entry["name"], kind) for entry in entries for kind in entry.get("roles", {})
                       if kind not in ("resultLine", "optionGroup")}
        self.assertTrue(table_roles, "no role handed on")
        for name, kind in sorted(table_roles):
            value = next(e for e in entries if e["name"] == name)["roles"][kind]
            argument = value if isinstance(value, int) else f'"{value}"'
            call = f"{kind[0].upper()}{kind[1:]}(form.{name}, {argument});"
            with self.subTest(f"{name} {kind}"):
                self.assertEqual(calls.count(call), 1)
        self.assertEqual(calls.count("(form."), len(table_roles))
        # The copy is the definition without those properties, every other line as it was.
        original = DEFINITION.read_text(encoding="utf-8").splitlines()
        copy = qt_ui.read_text(encoding="utf-8").splitlines()
        kinds = {kind for _, kind in table_roles}
        role_lines = [line for line in original
                      if any(f'<property name="{kind}" stdset="0">' in line for kind in kinds)]
        self.assertEqual(len(role_lines), len(table_roles))
        self.assertEqual(len(original) - len(copy), 3 * len(table_roles))
        self.assertFalse([line for line in copy if 'stdset="0"' in line
                          and "optionGroup" not in line])
        self.assertLessEqual(set(copy), set(original))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
