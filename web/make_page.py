#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""Writes the page's index.html and its stylesheet from the window definition.

The window definition (window/madvik.ui) is the one home of every control's place, size, caption,
accessible name, tab order and role; the page is its twin, each element's id its component's name.
This script turns the definition into an element tree and into the stylesheet's geometry rules and
appends those to the hand-written look of the page (page.css), so the two front ends cannot drift
apart. Every text and attribute goes through the element tree's serializer, so every value is
escaped one way. The build stops when the definition contradicts itself.

  make_page.py --ui madvik.ui --css page.css --entry page.js --built-module madvik.js \
               --mail-link mailto:ADDRESS --home-page URL --update-page URL --name NAME \
               --description TEXT --out SITE_FOLDER

It also writes the web app manifest that lets a phone install the page, in the window's colours.

The three addresses come whole from the build settings, as the window's do.

The page's modules are the entry and what it imports, followed from their import statements: each
is copied beside the page and preloaded from its head. A module the build makes elsewhere (the
core's loader) is named with --built-module; an import of anything else stops the build. A
module named with --head-start is not preloaded but named first in the head as a script that runs
as soon as it arrives, before the stylesheet and the other modules have come. The copies leave
out the lines that are comments alone, but for the licence header: they are for the program's
developers, and every visitor would download them.
"""

import argparse
import json
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tools"))
from ui_definition import (  # noqa: E402  (found through the path set just above)
    DefinitionError, bool_prop, canvas, check_roles, check_tab_order, command_role, geometry,
    is_bold, jpeg_size, menu_entries, option_role, prop, resolve_pixmap, result_line_places,
    text_prop)

# The page carries the project's licence header like every file of the project.
# REUSE-IgnoreStart
SPDX_COMMENT = "\nSPDX-FileCopyrightText: 2026 The Madvik developers\nSPDX-License-Identifier: MIT\n"
# REUSE-IgnoreEnd

# Only the site's own files: the module, its WebAssembly, the stylesheet, pictures, fonts, the
# worker and the manifest. The manifest comes under default-src, since WebKit does not read a
# manifest-src directive and says so in the console of every load; every other kind of fetch is
# named, 'none' where the page makes none, so that default-src admits the manifest alone.
CONTENT_SECURITY_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
                           "connect-src 'self'; style-src 'self'; img-src 'self'; font-src 'self'; "
                           "worker-src 'self'; media-src 'none'; object-src 'none'; "
                           "child-src 'none'; frame-src 'none'; "
                           "base-uri 'none'; form-action 'none'")

# The phone's icons, as make_pictures.py draws them: file, size in pixels, purpose.
ICONS = (("icon-192.png", 192, "any"), ("icon-512.png", 512, "any"),
         ("icon-maskable-512.png", 512, "maskable"))
# The measurements a user types on a phone's decimal keypad, whose Enter key says Go.
MEASUREMENT_FIELDS = ("wrist", "weight")


def element(tag, attributes=None, text=None, children=(), tail=None):
    """One element of the page. An attribute whose value is None is left out; a value of True is
    a boolean attribute (written as an empty value, which HTML reads the same way)."""
    node = ElementTree.Element(tag)
    for name, value in (attributes or {}).items():
        if value is None:
            continue
        node.set(name, "" if value is True else str(value))
    node.text = text
    node.extend(children)
    node.tail = tail
    return node


# ---- reading the definition (tools/ui_definition.py, shared with the Win32 form's generator) --

# Static imports of a module: `import x from "./y.js";`, `import { a } from "./y.js";`,
# `import "./y.js";`. The page's modules import only modules of the site, by relative address.
IMPORT = re.compile(r'^\s*import\s+(?:[^;]*?\sfrom\s+)?"([^"]+)"\s*;', re.MULTILINE)


def page_modules(entry, built_modules):
    """The site-relative names of the page's modules, the entry first, then each import in the
    order first met, depth first; and the source files to copy for those not built elsewhere."""
    names, sources = [], {}

    def visit(name, path):
        if name in names:
            return
        names.append(name)
        if name in built_modules:
            return
        if not path.is_file():
            raise DefinitionError(f"the page imports {name}, which is no module of the site")
        sources[name] = path
        for specifier in IMPORT.findall(path.read_text(encoding="utf-8")):
            if not specifier.startswith("./") or "/" in specifier[2:]:
                raise DefinitionError(f"{name} imports {specifier}: the page's modules import "
                                      "only modules beside them, as ./name.js")
            visit(specifier[2:], path.parent / specifier[2:])

    visit(entry.name, entry)
    return names, sources


def shipped_module(text):
    """A module as the site serves it: without its lines of comment alone, the licence header's
    aside. (The page's modules hold no comment that opens a line inside a string.)"""
    kept = [line for line in text.splitlines(keepends=True)
            if not line.lstrip().startswith("//") or "SPDX-" in line]
    return "".join(kept)


# ---- writing the page --------------------------------------------------------------------------

def look_colour(look, name):
    """A colour the stylesheet's :root names, such as --face."""
    found = re.search(rf"--{name}:\s*(#[0-9a-fA-F]{{6}})\s*;", look)
    if found is None:
        raise DefinitionError(f"page.css names no colour --{name}")
    return found.group(1)


def check_one_column_width(look, frame_width):
    """Below the width that holds the window frame and the page's margin the stylesheet lays the
    page out in one column. It names that width in its media query; a frame made wider or
    narrower in the definition must move it too, or the page would scroll sideways or turn into a
    column where the frame fits. The query is written as a max-width just short of that width,
    which every engine of the last years reads; the range form (width < N px) is lost on Safari
    before 16.4, which would show a phone the desktop frame."""
    query = re.search(r"@media \(max-width: (\d+)\.98px\)", look)
    margin = re.search(r"\nbody \{[^}]*?\bpadding: (\d+)px;", look)
    if query is None or margin is None:
        raise DefinitionError("page.css has no one-column media query or no page margin")
    fits = frame_width + int(margin.group(1))
    below = int(query.group(1)) + 1
    if below != fits:
        raise DefinitionError(f"page.css turns the page into one column below "
                              f"{below} px, but the frame and its margin need {fits} px")


def manifest(name, description, look):
    """What a phone needs to install the page: its name, icons, how it opens, and the colours
    of the window's title bar (the theme) and face (the background while it starts)."""
    return {
        "name": name, "short_name": name, "description": description, "lang": "en",
        "start_url": ".", "scope": ".", "display": "standalone",
        "theme_color": look_colour(look, "caption-start"),
        "background_color": look_colour(look, "face"),
        "icons": [{"src": file, "sizes": f"{size}x{size}", "type": "image/png",
                   "purpose": purpose} for file, size, purpose in ICONS],
    }


class Page:
    def __init__(self, ui_path, modules, built_modules, links, description="", head_start=None):
        self.description = description
        self.ui_path = ui_path
        self.modules = modules
        if head_start is not None and head_start not in modules:
            raise DefinitionError(f"the head start {head_start} is no module of the page")
        self.head_start = head_start
        self.built_modules = [name for name in modules if name in built_modules]
        self.ui = ElementTree.parse(ui_path).getroot()
        self.links = links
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
        out = {}
        name = text_prop(widget, "accessibleName")
        if name and name != own_name:
            out["aria-label"] = name
        description = text_prop(widget, "accessibleDescription")
        if description:
            description_id = widget.get("name") + "-description"
            self.descriptions.append(
                element("span", {"id": description_id, "hidden": True}, description))
            out["aria-describedby"] = description_id
        return out

    def label(self, widget):
        name = widget.get("name")
        x, y, _, height = geometry(widget)
        # Labels are as wide as their text; the definition's height is that of one line.
        self.place(f"#{name}", x, y, None, height)
        attributes = {"id": name, "class": "label bold" if is_bold(widget) else "label",
                      "data-result-line": self.line_places.get(name)}
        text = text_prop(widget, "text")
        buddy = prop(widget, "buddy")
        if buddy is not None:
            return element("label", {**attributes, "for": buddy.text}, text)
        return element("span", attributes, text)

    def picture(self, widget):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        self.place(f"#{name}", x, y, width, height)
        source = resolve_pixmap(self.ui_path, self.ui, widget)
        picture_width, picture_height = jpeg_size(source.read_bytes())
        # A link that takes no focus, as the window's banner: activating it needs none.
        command = command_role(widget)
        attributes = {"id": name, "class": "picture", "href": self.links[command],
                      "target": "_blank", "rel": "noopener noreferrer", "tabindex": "-1",
                      "data-command": command, **self.accessible(widget, "")}
        # Screens of two device pixels and more take the banner at twice its size, in WebP
        # (make_pictures.py draws it from the same picture); the others the JPEG itself. It is
        # the largest thing the page paints, so it is fetched before anything else.
        sharp = element("source", {"type": "image/webp", "media": "(min-resolution: 1.5dppx)",
                                   "srcset": f"{source.stem}-2x.webp 2x"})
        fallback = element("img", {"src": source.name, "alt": "", "width": picture_width,
                                   "height": picture_height, "fetchpriority": "high"})
        return element("a", attributes, children=[
            element("picture", children=[sharp, fallback])])

    def button(self, widget):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        self.place(f"#{name}", x, y, width, height)
        caption = text_prop(widget, "text")
        return element("button", {"type": "button", "id": name, "class": "button",
                                  **self.accessible(widget, caption),
                                  "data-command": command_role(widget) or None}, caption)

    def edit(self, widget):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        # A field narrower than its border shows no border at all, as the coefficient fields.
        self.place(f"#{name}", x, y, width, height)
        role = text_prop(widget, "field")
        measurement = role in MEASUREMENT_FIELDS
        sliver = width < 4
        field = element("input", {"type": "text", "id": name,
                                  "class": "edit sliver" if sliver else "edit",
                                  "data-field": role or None,
                                  "inputmode": "decimal" if measurement else None,
                                  "enterkeyhint": "go" if measurement else None,
                                  "autocomplete": "off", "spellcheck": "false",
                                  **self.accessible(widget, "")})
        if not sliver:
            return [field]
        # A field too slight to be seen says what it holds while it has the focus: its name
        # shows beside it, right after it in the document so that the stylesheet can show it
        # then. Screen readers hear the field's own accessible name, so they skip this one.
        self.place(f"#{name}-name", x, y, None, height)
        return [field, element("span", {"id": f"{name}-name", "class": "sliver-name",
                                        "aria-hidden": "true"},
                               text_prop(widget, "accessibleName"))]

    def option(self, widget, group, room):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        caption = text_prop(widget, "text")
        # At least as wide as designed; wider where the caption needs it, up to the next option.
        self.place(f'label[for="{name}"]', x, y, None, height,
                   f" min-width: {width}px; max-width: {max(width, room)}px;")
        radio = element("input", {"type": "radio", "id": name, "name": group, "tabindex": "-1",
                                  "data-option": option_role(widget),
                                  **self.accessible(widget, caption)})
        return element("label", {"class": "option", "for": name},
                       children=[radio, element("span", text=caption)])

    def panel(self, widget):
        name = widget.get("name")
        x, y, width, height = geometry(widget)
        self.place(f"#{name}", x, y, width, height)
        children = widget.findall("widget")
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
        if bool_prop(widget, "optionGroup"):
            attributes = {"id": name, "class": "panel options", "role": "radiogroup",
                          "tabindex": "-1", "aria-label": text_prop(widget, "accessibleName")}
        else:
            attributes = {"id": name, "class": "panel lines", "tabindex": "-1"}
        return element("div", attributes, children=inner)

    def control(self, widget):
        kind = widget.get("class")
        writers = {"QLabel": self.label, "ClickableImage": self.picture,
                   "QPushButton": self.button, "QLineEdit": self.edit, "QFrame": self.panel}
        if kind not in writers:
            raise DefinitionError(f"no HTML twin for a {kind} ({widget.get('name')})")
        written = writers[kind](widget)
        return written if isinstance(written, list) else [written]

    def menu_item(self, item, actions, on_bar):
        action = actions[item["name"]]
        if bool_prop(action, "checkable"):
            role = {"role": "menuitemcheckbox",
                    "aria-checked": "true" if bool_prop(action, "checked") else "false"}
        else:
            role = {"role": "menuitem"}
        command = item["roles"].get("command", "")
        attributes = {"id": item["name"], "class": "menu-item bar-item" if on_bar else "menu-item",
                      **role, "tabindex": "-1", "data-command": command or None,
                      "data-address": self.links.get(command)}
        return element("li", {"role": "none"}, children=[element("div", attributes, item["text"])])

    def menu_bar(self, window):
        # The bar's order, texts and roles as the definition's reader gives them; the actions
        # only for what a menu item shows of its check.
        actions = {a.get("name"): a for a in window.iter("action")}
        items = []
        for entry in menu_entries(window):
            if "items" not in entry:
                items.append(self.menu_item(entry, actions, True))
                continue
            name = entry["name"]
            title = element("div", {"id": name, "class": "menu-item bar-item", "role": "menuitem",
                                    "aria-haspopup": "menu", "aria-expanded": "false",
                                    "tabindex": "-1"}, entry["text"])
            entries = element("ul", {"class": "menu", "role": "menu", "aria-labelledby": name,
                                     "hidden": True},
                              children=[self.menu_item(item, actions, False)
                                        for item in entry["items"]])
            items.append(element("li", {"role": "none"}, children=[title, entries]))
        return element("ul", {"id": "MainMenu1", "class": "menu-bar", "role": "menubar",
                              "aria-label": "Main menu"}, children=items, tail="\n")

    @staticmethod
    def font_preloads(look):
        """A preload for each font the stylesheet names, so the fonts come with the stylesheet
        instead of after the first layout has found them needed."""
        return [element("link", {"rel": "preload", "href": font, "as": "font",
                                 "type": "font/woff2", "crossorigin": True}, tail="\n")
                for font in re.findall(r'url\("([^"]+\.woff2)"\)', look)]

    def head(self, caption, look):
        line = "\n"
        return element("head", text=line, children=[
            element("meta", {"charset": "utf-8"}, tail=line),
            element("meta", {"http-equiv": "Content-Security-Policy",
                             "content": CONTENT_SECURITY_POLICY}, tail=line),
            element("meta", {"name": "viewport", "content": "width=device-width, initial-scale=1"},
                    tail=line),
            element("title", text=caption.strip(), tail=line),
            element("meta", {"name": "description", "content": self.description}, tail=line),
            element("meta", {"name": "theme-color", "content": look_colour(look, "caption-start")},
                    tail=line),
            element("link", {"rel": "icon", "href": "madvik.png"}, tail=line),
            element("link", {"rel": "manifest", "href": "manifest.webmanifest"}, tail=line),
            # Asked for first and run the moment it is here: it sets going what the first
            # answer waits for longest.
            *([element("script", {"type": "module", "async": True, "src": self.head_start},
                       tail=line)] if self.head_start else []),
            element("link", {"rel": "stylesheet", "href": "madvik.css"}, tail=line),
            # All fetched at once, before the parser reaches the modules and the layout reaches
            # the text that need them: no module waits for the one importing it to arrive. The
            # core's loader comes first, the longest way to a page that takes a Go, ahead of the
            # page's small modules and the fonts. Its WebAssembly is not preloaded: WebKit never
            # hands a preloaded response to the loader's fetch and would ask for it again.
            *(element("link", {"rel": "modulepreload", "href": name}, tail=line)
              for name in self.built_modules),
            *(element("link", {"rel": "modulepreload", "href": name}, tail=line)
              for name in self.modules
              if name not in self.built_modules and name != self.head_start),
            *self.font_preloads(look),
            element("script", {"type": "module", "src": self.modules[0]}, tail=line),
        ], tail=line)

    @staticmethod
    def error_box():
        """The modal error box: caption, stop icon, message and one OK, filled in when shown."""
        line = "\n"
        icon = element("svg", {"class": "stop-icon", "viewBox": "0 0 32 32", "width": "32",
                               "height": "32", "aria-hidden": "true"}, children=[
            element("circle", {"cx": "16", "cy": "16", "r": "15", "fill": "#d20000",
                               "stroke": "#7a0000"}),
            element("path", {"d": "M10 10l12 12M22 10L10 22", "stroke": "#fff",
                             "stroke-width": "3.5", "stroke-linecap": "round"}),
        ], tail=line)
        return element("dialog", {"id": "ErrorBox", "class": "box", "role": "alertdialog",
                                  "aria-modal": "true", "aria-labelledby": "ErrorBox-caption",
                                  "aria-describedby": "ErrorBox-text"}, line, [
            element("div", {"id": "ErrorBox-caption", "class": "caption"}, tail=line),
            # The message is an English sentence, left to right whatever the direction of the
            # page or of the text quoted in it, which keeps its own inside its isolates.
            element("div", {"class": "box-body"}, children=[
                icon, element("p", {"id": "ErrorBox-text", "class": "box-text", "dir": "ltr"})],
                    tail=line),
            element("div", {"class": "box-buttons"}, children=[
                element("button", {"type": "button", "id": "ErrorBox-OK", "class": "button"},
                        "OK")], tail=line),
        ], tail=line)

    def body(self, window, caption):
        controls_area = canvas(self.ui)
        self.line_places = result_line_places(controls_area)
        check_tab_order(self.ui, controls_area)
        check_roles(controls_area)
        _, _, width, height = geometry(window)
        _, _, canvas_width, canvas_height = geometry(controls_area)
        self.rules.append(f"#Form1 {{ width: {width}px; height: {height}px; }}")
        self.rules.append(f"#Canvas {{ width: {canvas_width}px; height: {canvas_height}px; }}")
        controls = [part for w in controls_area.findall("widget") for part in self.control(w)]
        for control in controls:
            control.tail = "\n"
        line = "\n"
        form = element("main", {"id": "Form1", "class": "form",
                                "aria-labelledby": "Form1-caption"}, line, [
            element("h1", {"id": "Form1-caption", "class": "caption"}, caption, tail=line),
            self.menu_bar(window),
            element("div", {"id": "ScrollBox", "class": "client"}, children=[
                element("div", {"id": "Canvas", "class": "canvas"}, line, controls)], tail=line),
            # Told once per Go, politely, what the run wrote: a user who cannot see the panels
            # hears the outcome where the focus stays. Unseen; the lines show the same.
            element("p", {"id": "Announcement", "class": "announcement", "role": "status",
                          "aria-live": "polite"}, tail=line),
        ], tail=line)
        for description in self.descriptions:
            description.tail = line
        return element("body", text=line, children=[
            # Shown only when the calculator has not started a few seconds after the page came:
            # its files are still on their way over a slow connection, or the browser refused
            # its module (a page opened straight from a folder) or its core. No script runs in
            # the second case to tell the two apart, so the note says both, and claims no
            # failure; it goes once the calculator starts.
            element("p", {"id": "StartNote", "class": "start-note", "role": "alert"},
                    "The calculator has not started yet. Over a slow connection it starts once "
                    "its files have arrived. It needs a browser that runs WebAssembly, and its "
                    "files served by a web server: opened straight from a folder, it cannot "
                    "start.", tail=line),
            form,
            *self.descriptions,
            self.error_box(),
        ], tail=line)

    def write(self, out_dir, css_path, name):
        window = self.ui.find("widget")
        caption = text_prop(window, "windowTitle")
        look = css_path.read_text(encoding="utf-8")
        check_one_column_width(look, geometry(window)[2])
        body = self.body(window, caption)
        document = element("html", {"lang": "en"}, "\n", [self.head(caption, look), body])
        licence = ElementTree.Comment(SPDX_COMMENT)
        page = ("<!DOCTYPE html>\n" + ElementTree.tostring(licence, encoding="unicode") + "\n"
                + ElementTree.tostring(document, encoding="unicode", method="html") + "\n")
        out_dir.mkdir(parents=True, exist_ok=True)
        (out_dir / "index.html").write_text(page, encoding="utf-8")
        geometry_rules = ("\n/* Places and sizes of the window definition, in CSS pixels. */\n"
                          + "\n".join(self.rules) + "\n")
        (out_dir / "madvik.css").write_text(look + geometry_rules, encoding="utf-8")
        (out_dir / "manifest.webmanifest").write_text(
            json.dumps(manifest(name, self.description, look), indent=2) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ui", required=True, type=pathlib.Path)
    parser.add_argument("--css", required=True, type=pathlib.Path)
    parser.add_argument("--entry", required=True, type=pathlib.Path)
    parser.add_argument("--built-module", action="append", default=[])
    parser.add_argument("--head-start")
    parser.add_argument("--mail-link", required=True)
    parser.add_argument("--home-page", required=True)
    parser.add_argument("--update-page", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--description", required=True)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    arguments = parser.parse_args()
    built_modules = set(arguments.built_module)
    modules, sources = page_modules(arguments.entry, built_modules)
    # Each address by the command role of the links that open it (the core's kCommandRoles).
    links = {"mail": arguments.mail_link, "homePage": arguments.home_page,
             "updatePage": arguments.update_page}
    Page(arguments.ui, modules, built_modules, links, arguments.description,
         arguments.head_start).write(arguments.out, arguments.css, arguments.name)
    for name, source in sources.items():
        (arguments.out / name).write_text(shipped_module(source.read_text(encoding="utf-8")),
                                          encoding="utf-8")


if __name__ == "__main__":
    main()
