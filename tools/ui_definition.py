# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""Reading the window definition (window/madvik.ui) for the generators that build a front end
from it at build time: the properties of its widgets and the checks the definition must pass."""

# The kinds of control that take the focus, panels among them as on the desktop.
FOCUS_KINDS = ("QPushButton", "QLineEdit", "QFrame", "QRadioButton")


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
    return value is not None and value.tag == "bool" and value.text == "true"


def number_prop(widget, name):
    """A number property's value, or None."""
    value = prop(widget, name)
    if value is None or value.tag != "number":
        return None
    return int(value.text)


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


def tab_order_error(ui):
    """Why the definition's tab order differs from the order of its focusable controls, or None.

    A front end that builds its controls in document order (a page, a Win32 form, whose tab
    order is the order of creation) is only the window's twin while the two orders agree."""
    tab_order = [stop.text for stop in ui.iter("tabstop")]
    in_document = [widget.get("name") for widget in canvas(ui).iter("widget")
                   if widget.get("class") in FOCUS_KINDS]
    if tab_order == in_document:
        return None
    return ("the tab order of the window definition differs from the order of its controls:\n"
            f"  {tab_order}\n  {in_document}")
