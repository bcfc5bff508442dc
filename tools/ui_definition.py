# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""Reading the window definition (window/madvik.ui) for the generators that build a front end
from it at build time (web/make_page.py, windows/make_form.py): the properties of its widgets,
the picture it names, and the checks the definition must pass before anything is written.

Run as a program it hands the build and the tests what the definition holds, as JSON
(cmake/WindowDefinition.cmake):
  ui_definition.py --ui madvik.ui --json window_definition.json
and, for the Qt window, the copy of the definition uic compiles, without the roles the window
routes by, and the table of those roles (window_roles.h):
  ... --qt-ui qt_window_definition/madvik.ui --qt-roles qt_window_definition/window_roles.h"""

import os
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree


class DefinitionError(SystemExit):
    """The window definition contradicts itself or names what is not there: nothing is written."""

    def __init__(self, message):
        super().__init__(f"{pathlib.Path(sys.argv[0]).name}: {message}")


def prop(widget, name):
    """The value element of a widget's property, or None."""
    for p in widget.findall("property"):
        if p.get("name") == name:
            return p[0] if len(p) else None
    return None


def text_prop(widget, name):
    """A string property's text; empty where the widget has none."""
    value = prop(widget, name)
    if value is None or value.tag != "string":
        return ""
    return value.text or ""


def bool_prop(widget, name):
    value = prop(widget, name)
    return value is not None and value.text == "true"


def number_prop(widget, name):
    """A number property's value, or None."""
    value = prop(widget, name)
    return None if value is None or value.tag != "number" else int(value.text)


def geometry(widget):
    """Left, top, width and height of the widget, in pixels at 96 dots per inch."""
    rect = prop(widget, "geometry")
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))


def is_bold(widget):
    font = prop(widget, "font")
    return font is not None and font.findtext("bold") == "true"


def canvas(ui):
    """The widget holding every control of the window, the area that scrolls."""
    return ui.find(".//widget[@name='Canvas']")


def jpeg_size(data):
    """Width and height from a JPEG's frame header (any of the start-of-frame markers)."""
    at = 2
    while at + 9 < len(data):
        if data[at] != 0xFF:
            break
        marker = data[at + 1]
        length = int.from_bytes(data[at + 2:at + 4], "big")
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height = int.from_bytes(data[at + 5:at + 7], "big")
            width = int.from_bytes(data[at + 7:at + 9], "big")
            return width, height
        at += 2 + length
    raise DefinitionError("the banner picture is not a JPEG with a frame header")


def resolve_pixmap(ui_path, ui, widget):
    """The file a widget's pixmap names: its resource path looked up in the resource files the
    definition includes, relative to the definition."""
    pixmap = prop(widget, "pixmap")
    if pixmap is None or not pixmap.text:
        raise DefinitionError(f"{widget.get('name')} has no picture")
    resource = pixmap.text
    for include in ui.iter("include"):
        qrc_path = ui_path.parent / include.get("location")
        qrc = ElementTree.parse(qrc_path).getroot()
        for group in qrc.iter("qresource"):
            prefix = group.get("prefix", "/").rstrip("/")
            for entry in group.iter("file"):
                alias = entry.get("alias") or entry.text
                if f":{prefix}/{alias}" == resource:
                    return qrc_path.parent / entry.text
    raise DefinitionError(f"{widget.get('name')}'s picture {resource} is in no resource file")


# The groups of result lines in the order the core makes them and the window shows them: the
# proportions, then the energy lines. A line carries its place within its group, so a line added
# to one group moves no line of another.
RESULT_LINE_GROUPS = ("proportionLine", "energyLine")


def result_lines_of(canvas_widget, group):
    """(place within the group, name) of each result line of the group, in the order of places."""
    return sorted((number_prop(w, group), w.get("name")) for w in canvas_widget.iter("widget")
                  if number_prop(w, group) is not None)


def result_line_places(canvas_widget):
    """Each result line's place among all of them, top to bottom from 0, by component name: the
    lines of the groups before its own, then its place within its group."""
    places = {}
    for group in RESULT_LINE_GROUPS:
        first = len(places)
        for place, name in result_lines_of(canvas_widget, group):
            places[name] = first + place
    return places


def check_roles(canvas_widget):
    """Each result line's place within its group and each field's role: every place from 0 on
    once, every role once, so a front end can find each of them by its role alone."""
    for group in RESULT_LINE_GROUPS:
        lines = result_lines_of(canvas_widget, group)
        if [place for place, _ in lines] != list(range(len(lines))):
            raise DefinitionError(f"the result lines' places in {group} are not 0 to "
                                  f"{len(lines) - 1} once each: {lines}")
    fields = [text_prop(w, "field") for w in canvas_widget.iter("widget")
              if text_prop(w, "field")]
    if len(set(fields)) != len(fields):
        raise DefinitionError(f"a field role is given twice: {fields}")
    options = [(w.get("name"), text_prop(w, "option")) for w in canvas_widget.iter("widget")
               if w.get("class") == "QRadioButton"]
    unnamed = [name for name, role in options if not role]
    if unnamed:
        raise DefinitionError(f"an option has no option role: {unnamed}")
    if len({role for _, role in options}) != len(options):
        raise DefinitionError(f"an option role is given twice: {options}")
    misplaced = [w.get("name") for w in canvas_widget.iter("widget")
                 if text_prop(w, "command") and w.get("class") not in COMMAND_KINDS]
    if misplaced:
        raise DefinitionError(f"a command role is on a control nobody can press: {misplaced}")


# The controls a command role may sit on: what a user presses or clicks (and the menu's items).
COMMAND_KINDS = ("QPushButton", "ClickableImage")


def command_role(element):
    """The command a control or menu item runs, as its `command` role names it ("go", "clear",
    "exit", a link by where it leads); empty where it runs none."""
    return text_prop(element, "command")


def option_role(widget):
    """The option an option button stands for, as the core calls it ("active", "dump")."""
    return text_prop(widget, "option")


def command_controls(ui):
    """(name, command role) of every control and menu item that runs a command, the canvas's
    controls first, then the menu's items, each in the definition's order."""
    window = ui.find("widget")
    elements = [*canvas(ui).iter("widget"), *window.iter("action")]
    return [(element.get("name"), command_role(element)) for element in elements
            if command_role(element)]


# The kinds of control that take the focus, panels among them as on the desktop.
FOCUS_KINDS = ("QPushButton", "QLineEdit", "QFrame", "QRadioButton")


def tab_order_error(ui, canvas_widget=None):
    """Why the definition's tab order differs from the order of its focusable controls, or None.

    A front end that makes its controls in document order (the page, whose tab order is its
    document order; the Win32 form, whose tab order is the order of creation) is only the
    window's twin while the two orders agree."""
    if canvas_widget is None:
        canvas_widget = canvas(ui)
    tab_order = [stop.text for stop in ui.iter("tabstop")]
    in_document = [widget.get("name") for widget in canvas_widget.iter("widget")
                   if widget.get("class") in FOCUS_KINDS]
    if tab_order == in_document:
        return None
    return ("the tab order of the window definition differs from the order of its controls:\n"
            f"  {tab_order}\n  {in_document}")


def check_tab_order(ui, canvas_widget=None):
    """Stops the build where the tab order and the order of the controls differ."""
    error = tab_order_error(ui, canvas_widget)
    if error:
        raise DefinitionError(error)


def roles(element):
    """The dynamic properties a front end routes by (field, resultLine, command, option and any
    the definition adds), by name: Designer writes them with stdset="0"."""
    found = {}
    for p in element.findall("property"):
        if p.get("stdset") == "0" and len(p):
            value = p[0]
            found[p.get("name")] = int(value.text) if value.tag == "number" else value.text or ""
    return found


def control_entries(ui_path, ui):
    """Every control the canvas holds, parents before children, in the definition's order; a
    control showing a picture names its file relative to the definition's folder, a result line
    its place among all of them (resultLine)."""
    entries = []
    line_places = result_line_places(canvas(ui))

    def visit(parent):
        for widget in parent.findall("widget"):
            if prop(widget, "geometry") is not None:
                x, y, width, height = geometry(widget)
                entry = {"name": widget.get("name"), "class": widget.get("class"),
                         "parent": parent.get("name"), "x": x, "y": y, "width": width,
                         "height": height, "text": text_prop(widget, "text"),
                         "roles": roles(widget)}
                if widget.get("name") in line_places:
                    entry["roles"]["resultLine"] = line_places[widget.get("name")]
                if prop(widget, "pixmap") is not None:
                    entry["picture"] = os.path.relpath(resolve_pixmap(ui_path, ui, widget),
                                                       ui_path.parent)
                entries.append(entry)
            visit(widget)

    visit(canvas(ui))
    return entries


def menu_entries(ui):
    """The menu bar's entries in the order it shows them: the menus with their items, and the
    items that sit on the bar itself."""
    bar = ui.find(".//widget[@class='QMenuBar']")
    menus = {menu.get("name"): menu for menu in bar.findall("widget")}
    actions = {action.get("name"): action for action in ui.iter("action")}
    entries = []
    for entry in bar.findall("addaction"):
        name = entry.get("name")
        if name in menus:
            items = [{"name": item.get("name"), "text": text_prop(actions[item.get("name")], "text"),
                      "roles": roles(actions[item.get("name")])}
                     for item in menus[name].findall("addaction")]
            entries.append({"name": name, "text": text_prop(menus[name], "title"),
                            "items": items})
        else:
            entries.append({"name": name, "text": text_prop(actions[name], "text"),
                            "roles": roles(actions[name])})
    return entries


def definition_summary(ui_path, ui):
    """What the tests and the build ask of the definition, as plain data: the window's frame and
    caption, its controls with their places, sizes, texts and roles, the menu and the tab order.
    The Qt window's tests hold it against the window uic builds, so a slip of this reader shows
    there as well as on the page."""
    window = ui.find("widget")
    x, y, width, height = geometry(window)
    return {"window": {"name": window.get("name"), "x": x, "y": y, "width": width,
                       "height": height, "caption": text_prop(window, "windowTitle")},
            "controls": control_entries(ui_path, ui),
            "menu": menu_entries(ui),
            "tabOrder": [stop.text for stop in ui.iter("tabstop")]}


# The roles the Qt window routes by. Its copy of the definition for uic leaves them out and the
# window finds them in a table written from here, so that no property is set or read at start;
# optionGroup stays, as the accessibility bridge asks each panel for it.
QT_TABLE_ROLES = ("field", "proportionLine", "energyLine", "command", "option")


def without_table_roles(ui_text):
    """The definition's text with the roles of QT_TABLE_ROLES taken out, every other byte kept."""
    names = "|".join(QT_TABLE_ROLES)
    return re.sub(rf'\n[ \t]*<property name="(?:{names})" stdset="0">.*?</property>', "",
                  ui_text, flags=re.DOTALL)


def cpp_string(text):
    """A C++ string literal of plain ASCII text, as roles are."""
    if not re.fullmatch(r"[A-Za-z0-9_]*", text):
        raise DefinitionError(f"a role is not a plain word: {text!r}")
    return f'"{text}"'


def qt_role_calls(ui):
    """One call per role of QT_TABLE_ROLES, in the definition's order: the canvas's controls, then
    the menu's items."""
    calls = []
    elements = [w for w in canvas(ui).iter("widget")] + list(ui.iter("action"))
    for element in elements:
        for kind, value in roles(element).items():
            if kind not in QT_TABLE_ROLES:
                continue
            argument = str(value) if isinstance(value, int) else cpp_string(value)
            calls.append(f"  roles.{kind[0].upper() + kind[1:]}(form.{element.get('name')}, "
                         f"{argument});")
    return calls


def qt_roles_header(ui):
    """The table of the Qt window's roles, as a template the window instantiates with itself."""
    return "\n".join([
        "// Written by tools/ui_definition.py from the window definition when the build is",
        "// configured: every role the Qt window routes by, which its copy of the definition",
        "// for uic leaves out.",
        "#pragma once",
        "",
        "namespace madvik::window::definition {",
        "",
        "template <typename Form, typename Roles>",
        "void ForEachRole(Form& form, Roles& roles) {",
        *qt_role_calls(ui),
        "}",
        "",
        "}  // namespace madvik::window::definition",
        ""])


def write_if_changed(path, text):
    """Written only when it changes, so that nothing built from it is built again for nothing."""
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def main():
    import argparse
    import json
    parser = argparse.ArgumentParser(description="Writes what the window definition holds as "
                                     "JSON for the tests and the build, after checking it.")
    parser.add_argument("--ui", required=True, type=pathlib.Path)
    parser.add_argument("--json", required=True, type=pathlib.Path)
    parser.add_argument("--qt-ui", type=pathlib.Path,
                        help="the copy of the definition for uic, without the table's roles")
    parser.add_argument("--qt-roles", type=pathlib.Path,
                        help="the C++ header of the Qt window's roles")
    arguments = parser.parse_args()
    ui = ElementTree.parse(arguments.ui).getroot()
    check_tab_order(ui)
    check_roles(canvas(ui))
    text = json.dumps(definition_summary(arguments.ui, ui), indent=1, ensure_ascii=False) + "\n"
    write_if_changed(arguments.json, text)
    if arguments.qt_ui:
        write_if_changed(arguments.qt_ui,
                         without_table_roles(arguments.ui.read_text(encoding="utf-8")))
    if arguments.qt_roles:
        write_if_changed(arguments.qt_roles, qt_roles_header(ui))


if __name__ == "__main__":
    main()
