#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""Writes the Win32 form's control table and its menu resource from the window definition.

The window definition (window/madvik.ui) is the one home of every control's place, size,
caption, accessible name, role and tab order. This script turns it into a C++ header, one row
per control in the order the form creates them (which is the tab order and the stacking order),
and into a resource script fragment holding the main menu and the banner picture, so the
Windows window cannot drift from the other front ends.

  make_form.py --ui madvik.ui --header madvik_form.h --rc madvik_menu.rc \
      --banner-pixels banner.pixels

The banner picture is the JPEG the definition's picture names (through its resource file),
which must be a JPEG; the resource holds its pixels as make_banner.py prepares them.
"""

import argparse
import pathlib
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
import ui_definition as ui_def  # noqa: E402  (found through the path set just above)

# REUSE-IgnoreStart
SPDX_LINES = ("SPDX-FileCopyrightText: 2026 The Madvik developers",
              "SPDX-License-Identifier: MIT")
# REUSE-IgnoreEnd

KINDS = {
    "QLabel": "kLabel",
    "ClickableImage": "kPicture",
    "QPushButton": "kButton",
    "QLineEdit": "kEdit",
    "QFrame": "kPanel",
    "QRadioButton": "kOption",
}

# Control ids start above the dialog manager's own (IDOK 1, IDCANCEL 2 ...), menu commands and
# resources in ranges of their own.
FIRST_CONTROL_ID = 1000
FIRST_MENU_ID = 200
MENU_RESOURCE_ID = 100
BANNER_RESOURCE_ID = 101


def fail(message):
    raise ui_def.DefinitionError(message)


def cpp_wide(text):
    """A C++ wide string literal holding the text exactly."""
    out = []
    for character in text:
        code = ord(character)
        if character in '"\\':
            out.append("\\" + character)
        elif 0x20 <= code < 0x7F:
            out.append(character)
        else:
            out.append(f"\\x{code:04X}\"L\"" if code <= 0xFFFF else f"\\U{code:08X}")
    return 'L"' + "".join(out) + '"'


def cpp_narrow(text):
    if any(ord(c) >= 0x7F or c in '"\\' for c in text):
        fail(f"a name must be plain ASCII: {text!r}")
    return f'"{text}"'


def rc_string(text):
    """A resource script string: quotes doubled, and & doubled so no letter is underlined."""
    return '"' + text.replace('"', '""').replace("&", "&&") + '"'


class Form:
    def __init__(self, ui):
        self.ui = ui
        self.rows = []

    def add(self, widget, parent_index):
        kind = widget.get("class")
        if kind not in KINDS:
            fail(f"no Win32 control for a {kind} ({widget.get('name')})")
        name = widget.get("name")
        left, top, width, height = ui_def.geometry(widget)
        caption = ui_def.text_prop(widget, "text")
        accessible = ui_def.text_prop(widget, "accessibleName") or caption
        line = self.line_places.get(name)
        self.rows.append({
            "name": name,
            "kind": KINDS[kind],
            "parent": parent_index,
            "rect": (left, top, width, height),
            "caption": caption,
            "bold": ui_def.is_bold(widget),
            "accessible": accessible,
            "description": ui_def.text_prop(widget, "accessibleDescription"),
            "group": ui_def.bool_prop(widget, "optionGroup"),
            "line": -1 if line is None else line,
            "field": ui_def.text_prop(widget, "field"),
            "command": ui_def.command_role(widget),
            "option": ui_def.option_role(widget),
        })
        index = len(self.rows) - 1
        for child in widget.findall("widget"):
            self.add(child, index)

    def read(self):
        canvas = ui_def.canvas(self.ui)
        ui_def.check_tab_order(self.ui, canvas)
        ui_def.check_roles(canvas)
        self.line_places = ui_def.result_line_places(canvas)
        for widget in canvas.findall("widget"):
            self.add(widget, -1)
        tab_order = [stop.text for stop in self.ui.iter("tabstop")]
        for row in self.rows:
            row["tab"] = tab_order.index(row["name"]) if row["name"] in tab_order else -1

    def menu(self):
        window = self.ui.find("widget")
        bar = window.find("widget[@class='QMenuBar']")
        actions = {a.get("name"): a for a in window.iter("action")}
        menus = {m.get("name"): m for m in bar.findall("widget[@class='QMenu']")}
        items = []  # (name, caption, depth, kind, checked, command role)
        for entry in bar.findall("addaction"):
            name = entry.get("name")
            if name in menus:
                items.append((name, ui_def.text_prop(menus[name], "title"), 0, "popup", False,
                              ""))
                for sub in menus[name].findall("addaction"):
                    action = actions[sub.get("name")]
                    items.append((sub.get("name"), ui_def.text_prop(action, "text"), 1, "item",
                                  ui_def.bool_prop(action, "checked"),
                                  ui_def.command_role(action)))
            else:
                action = actions[name]
                items.append((name, ui_def.text_prop(action, "text"), 0, "item",
                              ui_def.bool_prop(action, "checked"), ui_def.command_role(action)))
        return items

    def menu_ids(self):
        ids = {}
        for index, (name, _, _, kind, _, _) in enumerate(self.menu()):
            if kind == "item":
                ids[name] = FIRST_MENU_ID + index
        return ids

    def header(self):
        window = self.ui.find("widget")
        frame = ui_def.geometry(window)
        _, _, canvas_width, canvas_height = ui_def.geometry(ui_def.canvas(self.ui))
        out = ["// " + line for line in SPDX_LINES]
        out += [
            "",
            "// Generated by windows/make_form.py from window/madvik.ui: do not edit.",
            "",
            "#pragma once",
            "",
            '#include "form_definition.h"',
            "",
            "namespace madvik::windows::form {",
            "",
            f"inline constexpr const wchar_t* kWindowCaption = "
            f"{cpp_wide(ui_def.text_prop(window, 'windowTitle'))};",
            f"inline constexpr FormRect kDesignedFrame{{{frame[0]}, {frame[1]}, {frame[2]}, "
            f"{frame[3]}}};",
            f"inline constexpr int kCanvasWidth = {canvas_width};",
            f"inline constexpr int kCanvasHeight = {canvas_height};",
            f"inline constexpr int kMenuResource = {MENU_RESOURCE_ID};",
            f"inline constexpr int kBannerResource = {BANNER_RESOURCE_ID};",
            "",
            "// Every control in the order of creation: parents before their children, the",
            "// stacking order of the definition and its tab order.",
            "inline constexpr Control kControls[] = {",
        ]
        for index, row in enumerate(self.rows):
            left, top, width, height = row["rect"]
            out.append(
                f"    {{{cpp_narrow(row['name'])}, {FIRST_CONTROL_ID + index}, Kind::{row['kind']}, "
                f"{row['parent']}, {{{left}, {top}, {width}, {height}}}, "
                f"{cpp_wide(row['caption'])}, {str(row['bold']).lower()}, "
                f"{cpp_wide(row['accessible'])}, {cpp_wide(row['description'])}, "
                f"{str(row['group']).lower()}, {row['line']}, {cpp_narrow(row['field'])}, "
                f"{cpp_narrow(row['command'])}, {cpp_narrow(row['option'])}}},")
        line_count = sum(1 for row in self.rows if row["line"] >= 0)
        out += ["};", "", f"inline constexpr int kControlCount = {len(self.rows)};",
                "// The result lines the definition places; the window holds as many as Go makes.",
                f"inline constexpr int kResultLineCount = {line_count};", "",
                "// Each control's index in kControls, by its component name."]
        for index, row in enumerate(self.rows):
            out.append(f"inline constexpr int {row['name']} = {index};")
        out += ["", "// The commands of the main menu."]
        for name, command in self.menu_ids().items():
            out.append(f"inline constexpr int {name} = {command};")
        out += ["", "// The command role of each item of the main menu, by its command id.",
                "inline constexpr MenuCommand kMenuCommands[] = {"]
        ids = self.menu_ids()
        for name, _, _, kind, _, role in self.menu():
            if kind == "item":
                out.append(f"    {{{ids[name]}, {cpp_narrow(role)}}},")
        out.append("};")
        out += ["", "// The definition's tab order, by index into kControls.",
                "inline constexpr int kTabOrder[] = {"]
        by_tab = sorted((row["tab"], index) for index, row in enumerate(self.rows)
                        if row["tab"] >= 0)
        out.append("    " + ", ".join(str(index) for _, index in by_tab) + ",")
        out += ["};", "", "}  // namespace madvik::windows::form", ""]
        return "\n".join(out)

    def resource(self, banner):
        out = ["// " + line for line in SPDX_LINES]
        out += ["",
                "// Generated by windows/make_form.py from window/madvik.ui: do not edit.",
                "",
                "#pragma code_page(65001)",
                "",
                "// The banner picture, its pixels prepared from the JPEG (make_banner.py).",
                f'{BANNER_RESOURCE_ID} RCDATA "{banner.as_posix()}"',
                "",
                "// The main menu.",
                f"{MENU_RESOURCE_ID} MENU",
                "BEGIN"]
        ids = self.menu_ids()
        items = self.menu()
        open_popup = False
        for name, caption, depth, kind, checked, _ in items:
            if depth == 0 and open_popup:
                out.append("  END")
                open_popup = False
            indent = "    " if depth else "  "
            if kind == "popup":
                out.append(f"  POPUP {rc_string(caption)}")
                out.append("  BEGIN")
                open_popup = True
            else:
                flags = ", CHECKED" if checked else ""
                out.append(f"{indent}MENUITEM {rc_string(caption)}, {ids[name]}{flags}")
        if open_popup:
            out.append("  END")
        out += ["END", ""]
        return "\n".join(out)


def write_if_changed(path, text):
    """Leaves an unchanged output untouched, so what includes it is not rebuilt."""
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ui", required=True, type=pathlib.Path)
    parser.add_argument("--header", required=True, type=pathlib.Path)
    parser.add_argument("--rc", required=True, type=pathlib.Path)
    parser.add_argument("--banner-pixels", required=True, type=pathlib.Path,
                        help="the banner's pixels as make_banner.py prepares them")
    arguments = parser.parse_args()
    ui = ElementTree.parse(arguments.ui).getroot()
    form = Form(ui)
    form.read()
    picture = ui.find(".//widget[@class='ClickableImage']")
    banner = ui_def.resolve_pixmap(arguments.ui, ui, picture).resolve()
    ui_def.jpeg_size(banner.read_bytes())  # stops the build where it is no JPEG
    write_if_changed(arguments.header, form.header())
    write_if_changed(arguments.rc, form.resource(arguments.banner_pixels))


if __name__ == "__main__":
    main()
