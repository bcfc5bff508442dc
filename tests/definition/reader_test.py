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


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
