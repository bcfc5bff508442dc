# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""Prints the file of the picture a widget of the window definition shows, as the definition's
reader (tools/ui_definition.py) resolves it through the definition's resource files, so that the
Qt window's build prepares the pixels of the very file the definition names.

  definition_picture.py madvik.ui Image1"""

import pathlib
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import ui_definition  # noqa: E402


def main():
    ui_path = pathlib.Path(sys.argv[1])
    ui = ElementTree.parse(ui_path).getroot()
    widget = ui.find(f".//widget[@name='{sys.argv[2]}']")
    if widget is None:
        raise ui_definition.DefinitionError(f"no widget named {sys.argv[2]}")
    print(ui_definition.resolve_pixmap(ui_path, ui, widget).resolve(), end="")


if __name__ == "__main__":
    main()
