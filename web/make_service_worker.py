#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Madvik developers
# SPDX-License-Identifier: MIT
"""Writes the site's service worker: the hand-written worker after the facts of this build.

  make_service_worker.py --worker service_worker.js.in --site SITE_FOLDER --out WORKER FILE...

The FILEs are every file of the site but the worker itself. The worker is told their addresses
relative to the site and a cache name made from their contents: the SHA-256 of the listing
`sha256sum` prints for them, sorted by address (a hash, two spaces, the address, a newline each).
Any changed byte changes the name, so the browser sees a new worker, fetches the new files and
drops the old ones; a build that changes nothing writes the same worker.
"""

import argparse
import hashlib
import json
import pathlib

CACHE_PREFIX = "madvik-"


def listing(site, files):
    """Each file's address in the site with the SHA-256 of its bytes, sorted by address."""
    rows = []
    for file in files:
        address = file.resolve().relative_to(site.resolve()).as_posix()
        rows.append((address, hashlib.sha256(file.read_bytes()).hexdigest()))
    return sorted(rows)


def cache_name(rows):
    text = "".join(f"{digest}  {address}\n" for address, digest in rows)
    return CACHE_PREFIX + hashlib.sha256(text.encode("utf-8")).hexdigest()[:16]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--worker", required=True, type=pathlib.Path)
    parser.add_argument("--site", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("files", nargs="+", type=pathlib.Path)
    arguments = parser.parse_args()
    rows = listing(arguments.site, arguments.files)
    addresses = [address for address, _ in rows]
    if len(set(addresses)) != len(addresses):
        raise SystemExit(f"make_service_worker.py: a file is named twice: {addresses}")
    facts = ("// Written by make_service_worker.py for this build.\n"
             f"const CACHE_PREFIX = {json.dumps(CACHE_PREFIX)};\n"
             f"const CACHE_NAME = {json.dumps(cache_name(rows))};\n"
             f"const SITE_FILES = {json.dumps(addresses, indent=2)};\n\n")
    worker = arguments.worker.read_text(encoding="utf-8")
    arguments.out.write_text(worker.replace("// @BUILD_FACTS@\n", facts, 1), encoding="utf-8")


if __name__ == "__main__":
    main()
