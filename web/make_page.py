#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""Writes the page's index.html and its stylesheet from the window definition.

The window definition (window/madvik.ui) is the one home of every control's place, size, caption,
accessible name and tab order; the page is its twin, each element's id its component's name. This
script turns the definition into HTML and into the stylesheet's geometry rules and appends them to
the hand-written look of the page (page.css), so the two front ends cannot drift apart.

  make_page.py --ui madvik.ui --css page.css --site-host HOST --mail ADDRESS --out SITE_FOLDER
"""

import argparse
import html
import pathlib
import re
import xml.etree.ElementTree as ElementTree

# The page carries the project's licence header like every file of the project.
# REUSE-IgnoreStart
SPDX_HTML = ("<!--\nSPDX-FileCopyrightText: 2026 The Madvik developers\n"
             "SPDX-License-Identifier: MIT\n-->\n")
# REUSE-IgnoreEnd

# Only the site's own files: the module, its WebAssembly, the stylesheet, pictures and fonts.
CONTENT_SECURITY_POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; "
                           "connect-src 'self'; style-src 'self'; img-src 'self'; font-src 'self'; "
                           "base-uri 'none'; form-action 'none'")


def prop(widget, name):
    """The value element of a widget's property, or None."""
    for p in widget.findall("property"):
        if p.get("name") == name:
            return p[0] if len(p) else None
    return None


def text_prop(widget, name):
    value = prop(widget, name)
    if value is None or value.tag != "string":
        return ""
    return value.text or ""


def geometry(widget):
    rect = prop(widget, "geometry")
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))


def is_bold(widget):
    font = prop(widget, "font")
    return font is not None and font.findtext("bold") == "true"


def attr(name, value):
    return f' {name}="{html.escape(value, quote=True)}"'


class Page:
    def __init__(self, ui, site_host, mail):
        self.ui = ui
        self.links = {
            "N6": f"mailto:{mail}",
            "Image1": f"http://{site_host}/",
            "N7": f"http://{site_host}/madvik.htm",
        }
        self.rules = []
        self.descriptions = []

    def place(self, selector, x, y, width=None, height=None, extra=""):
        size = ""
        if width is not None:
            size += f" width: {width}px;"
        if height is not None:
            size += f" height: {height}px;"
        self.rules.append(f"{selector} {{ left: {x}px; top: {y}px;{size}{extra} }}")

    def accessible(self, widget, own_name):
        """aria attributes for the accessible name and description the definition gives."""
        out = ""
        name = text_prop(widget, "accessibleName")
        if name and name != own_name:
            out += attr("aria-label", name)
        description = text_prop(widget, "accessibleDescription")
        if description:
            description_id = widget.get("name") + "-description"
            self.descriptions.append(
                f'<span id="{description_id}" hidden>{html.escape(description)}</span>')
            out += attr("aria-describedby", description_id)
        return out

    def label(self, widget):
        name = widget.get("name")
        x, y, _, height = geometry(widget)
        # Labels are as wide as their text; the definition's height is that of one line.
        self.place(f"#{name}", x, y, None, height)
        classes = "label bold" if is_bold(widget) else "label"
        buddy = prop(widget, "buddy")
        text = html.escape(text_prop(widget, "text"))
        if buddy is not None:
            return f'<label id="{name}" class="{classes}" for="{buddy.text}">{text}</label>'
        return f'<span id="{name}" class="{classes}">{text}</span>'

    def picture(self, widget):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        self.place(f"#{name}", x, y, width, height)
        # A link that takes no focus, as the window's banner: activating it needs none.
        return (f'<a id="{name}" class="picture"{attr("href", self.links[name])} target="_blank"'
                f' rel="noopener noreferrer" tabindex="-1"{self.accessible(widget, "")}>'
                f'<img src="banner.jpg" alt="" width="309" height="76"></a>')

    def button(self, widget):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        self.place(f"#{name}", x, y, width, height)
        caption = text_prop(widget, "text")
        return (f'<button type="button" id="{name}" class="button"'
                f'{self.accessible(widget, caption)}>{html.escape(caption)}</button>')

    def edit(self, widget):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        # A field narrower than its border shows no border at all, as the coefficient fields.
        sliver = " sliver" if width < 4 else ""
        self.place(f"#{name}", x, y, width, height)
        return (f'<input type="text" id="{name}" class="edit{sliver}" autocomplete="off"'
                f' spellcheck="false"{self.accessible(widget, "")}>')

    def option(self, widget, group, room):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        caption = text_prop(widget, "text")
        # At least as wide as designed; wider where the caption needs it, up to the next option.
        self.place(f'label[for="{name}"]', x, y, None, height,
                   f" min-width: {width}px; max-width: {max(width, room)}px;")
        return (f'<label class="option" for="{name}"><input type="radio" id="{name}"'
                f' name="{group}" tabindex="-1"{self.accessible(widget, caption)}>'
                f'<span>{html.escape(caption)}</span></label>')

    def panel(self, widget):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        self.place(f"#{name}", x, y, width, height)
        children = widget.findall("widget")
        group_property = next((p for p in widget.findall("property")
                               if p.get("name") == "optionGroup"), None)
        is_group = group_property is not None and group_property.findtext("bool") == "true"
        inner = []
        lefts = sorted(geometry(child)[0] for child in children)
        for child in children:
            if child.get("class") == "QRadioButton":
                left = geometry(child)[0]
                following = [l for l in lefts if l > left]
                limit = following[0] - 2 if following else width - 2
                inner.append(self.option(child, name, limit - left))
            else:
                inner.append(self.label(child))
        if is_group:
            opening = (f'<div id="{name}" class="panel options" role="radiogroup" tabindex="-1"'
                       f'{attr("aria-label", text_prop(widget, "accessibleName"))}>')
        else:
            opening = f'<div id="{name}" class="panel lines" tabindex="-1">'
        return opening + "".join(inner) + "</div>"

    def control(self, widget):
        kind = widget.get("class")
        if kind == "QLabel":
            return self.label(widget)
        if kind == "ClickableImage":
            return self.picture(widget)
        if kind == "QPushButton":
            return self.button(widget)
        if kind == "QLineEdit":
            return self.edit(widget)
        if kind == "QFrame":
            return self.panel(widget)
        raise SystemExit(f"make_page.py: no HTML twin for a {kind} ({widget.get('name')})")

    def menu_item(self, action_name, actions, role_bar):
        action = actions[action_name]
        caption = html.escape(text_prop(action, "text"))
        checkable = prop(action, "checkable")
        checked = prop(action, "checked")
        if checkable is not None and checkable.text == "true":
            state = "true" if checked is not None and checked.text == "true" else "false"
            role = f'role="menuitemcheckbox" aria-checked="{state}"'
        else:
            role = 'role="menuitem"'
        bar = " bar-item" if role_bar else ""
        address = attr("data-address", self.links[action_name]) if action_name in self.links else ""
        return (f'<li role="none"><div id="{action_name}" class="menu-item{bar}" {role}'
                f' tabindex="-1"{address}>{caption}</div></li>')

    def menu_bar(self, window):
        bar = window.find("widget[@class='QMenuBar']")
        actions = {a.get("name"): a for a in window.iter("action")}
        menus = {m.get("name"): m for m in bar.findall("widget[@class='QMenu']")}
        items = []
        for entry in bar.findall("addaction"):
            name = entry.get("name")
            if name in menus:
                menu = menus[name]
                title = html.escape(text_prop(menu, "title"))
                entries = "".join(self.menu_item(a.get("name"), actions, False)
                                  for a in menu.findall("addaction"))
                items.append(
                    f'<li role="none"><div id="{name}" class="menu-item bar-item" role="menuitem"'
                    f' aria-haspopup="menu" aria-expanded="false" tabindex="-1">{title}</div>'
                    f'<ul class="menu" role="menu" aria-labelledby="{name}" hidden>'
                    f'{entries}</ul></li>')
            else:
                items.append(self.menu_item(name, actions, True))
        return ('<ul id="MainMenu1" class="menu-bar" role="menubar" aria-label="Main menu">'
                + "".join(items) + "</ul>")

    @staticmethod
    def font_preloads(look):
        """A preload for each font the stylesheet names, so the fonts come with the stylesheet
        instead of after the first layout has found them needed."""
        return "".join(f'<link rel="preload" href="{html.escape(font, quote=True)}" as="font"'
                       ' type="font/woff2" crossorigin>\n'
                       for font in re.findall(r'url\("([^"]+\.woff2)"\)', look))

    def head(self, caption, look):
        return (
            '<head>\n<meta charset="utf-8">\n'
            f'<meta http-equiv="Content-Security-Policy" content="{CONTENT_SECURITY_POLICY}">\n'
            '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(caption.strip())}</title>\n"
            '<link rel="icon" href="madvik.png">\n'
            '<link rel="stylesheet" href="madvik.css">\n'
            # All fetched at once, before the parser reaches the module and the layout reaches
            # the text that need them.
            '<link rel="modulepreload" href="madvik.js">\n'
            '<link rel="preload" href="madvik.wasm" as="fetch" type="application/wasm"'
            ' crossorigin>\n'
            + self.font_preloads(look)
            + '<script type="module" src="madvik.js"></script>\n'
            "</head>\n")

    @staticmethod
    def error_box():
        """The modal error box: caption, stop icon, message and one OK, filled in when shown."""
        return (
            '<dialog id="ErrorBox" class="box" role="alertdialog" aria-modal="true"'
            ' aria-labelledby="ErrorBox-caption" aria-describedby="ErrorBox-text">\n'
            '<div id="ErrorBox-caption" class="caption"></div>\n'
            '<div class="box-body"><svg class="stop-icon" viewBox="0 0 32 32" width="32"'
            ' height="32" aria-hidden="true"><circle cx="16" cy="16" r="15" fill="#d20000"'
            ' stroke="#7a0000"/><path d="M10 10l12 12M22 10L10 22" stroke="#fff"'
            ' stroke-width="3.5" stroke-linecap="round"/></svg>\n'
            '<p id="ErrorBox-text" class="box-text"></p></div>\n'
            '<div class="box-buttons"><button type="button" id="ErrorBox-OK" class="button">'
            "OK</button></div>\n</dialog>\n")

    # The kinds of control that take the focus, panels among them as on the desktop.
    FOCUS_KINDS = ("QPushButton", "QLineEdit", "QFrame", "QRadioButton")

    def check_tab_order(self, canvas):
        """The page's tab order is its document order, which is also the definition's stacking
        order; the page can only be the window's twin while the two orders agree."""
        tab_order = [stop.text for stop in self.ui.iter("tabstop")]
        in_document = [widget.get("name") for widget in canvas.iter("widget")
                       if widget.get("class") in self.FOCUS_KINDS]
        if tab_order != in_document:
            raise SystemExit("make_page.py: the tab order of the window definition differs from "
                             f"the order of its controls:\n  {tab_order}\n  {in_document}")

    def body(self, window, caption):
        canvas = window.find(".//widget[@name='Canvas']")
        self.check_tab_order(canvas)
        _, _, width, height = geometry(window)
        _, _, canvas_width, canvas_height = geometry(canvas)
        self.rules.append(f"#Form1 {{ width: {width}px; height: {height}px; }}")
        self.rules.append(f"#Canvas {{ width: {canvas_width}px; height: {canvas_height}px; }}")
        controls = "\n".join(self.control(w) for w in canvas.findall("widget"))
        return (
            "<body>\n"
            # Shown only when the calculator has not started a few seconds after the page came:
            # the browser refused its module (a page opened straight from a folder) or its core.
            '<p id="StartNote" class="start-note" role="alert">The calculator could not start. '
            "It needs a browser that runs WebAssembly, and its files served by a web server: "
            "opened straight from a folder, it cannot start.</p>\n"
            '<main id="Form1" class="form" aria-labelledby="Form1-caption">\n'
            f'<h1 id="Form1-caption" class="caption">{html.escape(caption)}</h1>\n'
            f"{self.menu_bar(window)}\n"
            '<div id="ScrollBox" class="client"><div id="Canvas" class="canvas">\n'
            f"{controls}\n</div></div>\n"
            "</main>\n"
            + "\n".join(self.descriptions) + "\n"
            + self.error_box()
            + "</body>\n")

    def write(self, out_dir, css_path):
        window = self.ui.find("widget")
        caption = text_prop(window, "windowTitle")
        body = self.body(window, caption)
        look = css_path.read_text(encoding="utf-8")
        page = ("<!DOCTYPE html>\n" + SPDX_HTML + '<html lang="en">\n' + self.head(caption, look)
                + body + "</html>\n")
        out_dir.mkdir(parents=True, exist_ok=True)
        (out_dir / "index.html").write_text(page, encoding="utf-8")
        geometry_rules = ("\n/* Places and sizes of the window definition, in CSS pixels. */\n"
                          + "\n".join(self.rules) + "\n")
        (out_dir / "madvik.css").write_text(look + geometry_rules, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ui", required=True, type=pathlib.Path)
    parser.add_argument("--css", required=True, type=pathlib.Path)
    parser.add_argument("--site-host", required=True)
    parser.add_argument("--mail", required=True)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    arguments = parser.parse_args()
    Page(ElementTree.parse(arguments.ui).getroot(), arguments.site_host,
         arguments.mail).write(arguments.out, arguments.css)


if __name__ == "__main__":
    main()
