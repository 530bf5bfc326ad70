#!/usr/bin/env python3
"""Checks that the code keeps the layer order written in README.md's "Code map".

Every `#include "..."` under src/ may name only a file of its own layer or of a layer below,
and every library a CMake file under src/ makes may link only libraries of its own layer or
below, and must link (directly or not) the library of every file its sources include. A folder belongs to the layer that lists it, or else to the layer of the nearest listed
folder above it (src/view/dance is the view's); a folder with sources that no layer holds is a
finding too, so a new folder has to be given its place.

Usage: layer_check.py SOURCE_ROOT. Prints one line per finding and exits 1 when there is any.
"""

import os
import re
import sys

CODE_MAP_HEADING = "## Code map"
# A layer line: one folder, or several of one layer separated by commas, then two or more
# spaces and a few words.
LAYER_LINE = re.compile(r"^([\w./-]+(?:, [\w./-]+)*)\s{2,}\S")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


class MapError(Exception):
    pass


def read_layers(readme_text):
    """The layers bottom to top as a dict folder -> index, from the Code map's fenced block."""
    lines = readme_text.splitlines()
    try:
        start = next(i for i, l in enumerate(lines) if l.strip() == CODE_MAP_HEADING)
    except StopIteration:
        raise MapError(f'README.md has no "{CODE_MAP_HEADING}" section')
    fence = None
    for i in range(start + 1, len(lines)):
        if lines[i].startswith("## "):
            break
        if lines[i].startswith("```"):
            fence = i
            break
    if fence is None:
        raise MapError("the Code map has no fenced block of layers")
    layers = {}
    index = 0
    for n in range(fence + 1, len(lines)):
        line = lines[n]
        if line.startswith("```"):
            break
        if not line.strip():
            continue
        m = LAYER_LINE.match(line)
        if not m:
            raise MapError(f"README.md:{n + 1}: not a layer line (folders, two spaces, words): "
                           f"{line!r}")
        for folder in m.group(1).split(", "):
            folder = folder.strip("/")
            if folder in layers:
                raise MapError(f"README.md:{n + 1}: {folder} is listed twice")
            layers[folder] = index
        index += 1
    else:
        raise MapError("the Code map's fenced block is not closed")
    if not layers:
        raise MapError("the Code map lists no layers")
    return layers


def layer_of(folder, layers):
    """The listed folder that holds `folder` (itself or its nearest listed parent), or None."""
    while folder:
        if folder in layers:
            return folder
        folder = os.path.dirname(folder)
    return None


def names(layers):
    """Each layer's index -> its folders as written, for messages."""
    out = {}
    for folder, i in layers.items():
        out.setdefault(i, []).append(folder)
    return {i: ", ".join(f) for i, f in out.items()}


def check_includes(src, layers):
    findings = []
    shown = names(layers)
    unplaced = set()
    for dirpath, dirnames, files in os.walk(src):
        dirnames.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src)
            own = layer_of(os.path.dirname(rel), layers)
            if own is None:
                folder = os.path.dirname(rel) or "."
                if folder not in unplaced:
                    unplaced.add(folder)
                    findings.append(f"src/{folder}/: a folder no layer of the Code map holds")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    named = m.group(1)
                    target = os.path.normpath(named)
                    if not os.path.isfile(os.path.join(src, target)):
                        target = os.path.normpath(os.path.join(os.path.dirname(rel), named))
                    if target.startswith("..") or not os.path.isfile(os.path.join(src, target)):
                        findings.append(f"src/{rel}:{number}: includes \"{named}\", which is no "
                                        f"file under src/")
                        continue
                    theirs = layer_of(os.path.dirname(target), layers)
                    if theirs is None:
                        continue  # reported once for its folder
                    if layers[theirs] > layers[own]:
                        findings.append(
                            f"src/{rel}:{number}: includes \"{named}\": layer "
                            f"{shown[layers[own]]} may not include layer {shown[layers[theirs]]} "
                            f"above it")
    return findings


def cmake_commands(text, command):
    """The argument lists of every `command(...)` call in a CMake text, comments removed."""
    text = re.sub(r"#[^\n]*", "", text)
    out = []
    for m in re.finditer(r"\b" + command + r"\s*\(", text):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        out.append(text[m.end():i - 1].split())
    return out


LIBRARY_KINDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "EXCLUDE_FROM_ALL"}


def check_links(src, layers):
    """A library's layer is the highest layer its sources are in (the CMake file's folder for
    one without sources); each library it links must be of that layer or below."""
    shown = names(layers)
    libraries, links = read_libraries(src)
    placed = {}  # name -> layer index
    for name, (sources, here) in libraries.items():
        held = [layer_of(os.path.dirname(s), layers) for s in sources] or [layer_of(here, layers)]
        if None not in held:  # else the folder is reported by the include check
            placed[name] = max(layers[h] for h in held)
    findings = []
    for name in sorted(links):
        for linked in sorted(links[name]):
            if name not in placed or linked not in placed:
                continue  # not a library of ours
            if placed[linked] > placed[name]:
                cmake = os.path.join(libraries[name][1], "CMakeLists.txt")
                findings.append(f"src/{os.path.normpath(cmake)}: {name} (layer "
                                f"{shown[placed[name]]}) may not link {linked} (layer "
                                f"{shown[placed[linked]]} above it)")
    return findings


def read_libraries(src):
    """Every library the CMake files under src/ make: name -> (sources, CMake folder), and
    name -> the names it links."""
    libraries, links = {}, {}
    for dirpath, dirnames, files in os.walk(src):
        dirnames.sort()
        if "CMakeLists.txt" not in files:
            continue
        here = os.path.relpath(dirpath, src)
        with open(os.path.join(dirpath, "CMakeLists.txt"), encoding="utf-8") as f:
            text = f.read()
        for args in cmake_commands(text, "add_library"):
            if args:
                sources = [os.path.normpath(os.path.join(here, a)) for a in args[1:]
                           if a not in LIBRARY_KINDS and not a.startswith("$")]
                libraries[args[0]] = (sources, here)
        for args in cmake_commands(text, "target_link_libraries"):
            if args:
                links.setdefault(args[0], set()).update(args[1:])
    return libraries, links


def check_declared(src):
    """Each file's includes are of its own library or of one it links, directly or through the
    libraries those link: a library that leans on a header of one it does not link builds only
    while some program happens to link both. A file belongs to the library that lists it or its
    .cpp; a header alone belongs to the libraries with sources in its folder (with none there,
    to a library made in that folder without sources, such as a header-only one)."""
    libraries, links = read_libraries(src)
    by_stem, by_folder = {}, {}
    for name, (sources, here) in libraries.items():
        for source in sources:
            by_stem[os.path.splitext(source)[0]] = name
            by_folder.setdefault(os.path.dirname(source), set()).add(name)
        if not sources:
            by_folder.setdefault(here, set()).add(name)

    def owners(rel):
        stem = os.path.splitext(rel)[0]
        if stem in by_stem:
            return {by_stem[stem]}
        folder = os.path.dirname(rel)
        while folder:
            if folder in by_folder:
                return by_folder[folder]
            folder = os.path.dirname(folder)
        return set()

    def reach(name):
        seen, todo = {name}, [name]
        while todo:
            for linked in links.get(todo.pop(), ()):
                if linked in libraries and linked not in seen:
                    seen.add(linked)
                    todo.append(linked)
        return seen

    findings = []
    for dirpath, dirnames, files in os.walk(src):
        dirnames.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            rel = os.path.relpath(os.path.join(dirpath, name), src)
            mine = owners(rel)
            if not mine:
                continue  # a program's own file (main.cpp)
            reached = set().union(*(reach(m) for m in mine))
            with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = os.path.normpath(m.group(1))
                    if not os.path.isfile(os.path.join(src, target)):
                        target = os.path.normpath(os.path.join(os.path.dirname(rel), m.group(1)))
                    if not os.path.isfile(os.path.join(src, target)):
                        continue  # reported by the include check
                    theirs = owners(target)
                    if not theirs:
                        findings.append(f"src/{rel}:{number}: includes \"{m.group(1)}\", which "
                                        f"no library under src/ holds")
                    elif not theirs & reached:
                        findings.append(
                            f"src/{rel}:{number}: includes \"{m.group(1)}\" of "
                            f"{' or '.join(sorted(theirs))}, which {' or '.join(sorted(mine))} "
                            f"does not link")
    return findings


def check(root):
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        layers = read_layers(f.read())
    src = os.path.join(root, "src")
    stale = [f"README.md: the Code map lists {folder}, which is no folder under src/"
             for folder in sorted(layers) if not os.path.isdir(os.path.join(src, folder))]
    return stale + check_includes(src, layers) + check_links(src, layers) + check_declared(src)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    try:
        findings = check(argv[1])
    except MapError as e:
        print(e)
        return 1
    for line in findings:
        print(line)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
