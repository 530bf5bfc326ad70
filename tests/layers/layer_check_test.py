#!/usr/bin/env python3
"""The layer check on small trees: what it must report, and what it must let through."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layer_check  # noqa: E402

README = """\
# Game

## Code map

Bottom to top.

```
base  the bottom
core, glue  two folders of one layer
view  the view
match  above the view
```

## Where things are
"""

# Each case: the files of a tree under src/ (path -> text), the README (None: the one above),
# and the findings the check must give, each as the parts its line must contain (an empty list:
# the tree is clean).
CASES = [
    ("a tree that keeps the order", {
        "base/A.h": "",
        "core/B.h": '#include "base/A.h"\n',
        "glue/C.h": '#include "core/B.h"\n',
        "view/D.cpp": '#include "glue/C.h"\n#include "base/A.h"\n#include <vector>\n',
        "match/E.cpp": '#include "view/D.h"\n',
        "view/D.h": "",
    }, None, []),
    ("an include that points up", {
        "base/A.h": "",
        "view/D.h": "",
        "core/B.cpp": '#include "base/A.h"\n\n#include "view/D.h"\n',
    }, None, [["src/core/B.cpp:3", '"view/D.h"', "layer core, glue may not include layer view"]]),
    ("the folders of one layer include each other both ways", {
        "core/B.h": '#include "glue/C.h"\n',
        "glue/C.h": '#include "core/B.h"\n',
    }, None, []),
    ("a relative include that points up is caught as well", {
        "view/D.h": "",
        "base/A.cpp": '#include "../view/D.h"\n',
    }, None, [["src/base/A.cpp:1", "layer base may not include layer view"]]),
    ("an unlisted sub-folder is its parent's layer, both as includer and included", {
        "view/dance/F.cpp": '#include "view/D.h"\n#include "match/E.h"\n',
        "view/D.h": '#include "view/dance/F.h"\n',
        "view/dance/F.h": "",
        "match/E.h": "",
    }, None, [["src/view/dance/F.cpp:2", "layer view may not include layer match"]]),
    ("a folder no layer holds is named once", {
        "extra/G.cpp": '#include "base/A.h"\n',
        "extra/G.h": "",
        "base/A.h": "",
    }, None, [["src/extra/", "no layer"]]),
    ("an include that names no file under src/", {
        "base/A.cpp": '#include "base/Missing.h"\n',
    }, None, [["src/base/A.cpp:1", '"base/Missing.h"', "no file under src/"]]),
    ("a library that links one above it", {
        "base/A.cpp": "",
        "view/D.cpp": "",
        "base/CMakeLists.txt": textwrap.dedent("""\
            # base
            add_library(game_base STATIC
              A.cpp
            )
            target_link_libraries(game_base PUBLIC game_view glm::glm)
            """),
        "view/CMakeLists.txt": "add_library(game_view STATIC D.cpp)\n"
                               "target_link_libraries(game_view PUBLIC game_base)\n",
    }, None, [["src/base/CMakeLists.txt", "game_base (layer base) may not link game_view"]]),
    ("a library counts in the highest layer of its sources", {
        "base/A.cpp": "",
        "view/D.cpp": "",
        "match/E.cpp": "",
        "CMakeLists.txt": "add_library(game_all STATIC base/A.cpp view/D.cpp)\n"
                          "target_link_libraries(game_all PRIVATE game_view_only)\n",
        "view/CMakeLists.txt": "add_library(game_view_only STATIC D.cpp ../match/E.cpp)\n",
    }, None, [["src/CMakeLists.txt", "game_all (layer view) may not link game_view_only "
                                     "(layer match"]]),
    ("a header-only library counts in its folder's layer", {
        "base/A.cpp": "",
        "view/D.h": "",
        "view/CMakeLists.txt": "add_library(game_view_headers INTERFACE)\n",
        "base/CMakeLists.txt": "add_library(game_base STATIC A.cpp)\n"
                               "target_link_libraries(game_base PUBLIC game_view_headers)\n",
    }, None, [["game_base (layer base) may not link game_view_headers"]]),
    ("a file that includes a header of a library its own does not link", {
        "base/A.h": "",
        "base/A.cpp": "",
        "view/D.cpp": '#include "base/A.h"\n',
        "base/CMakeLists.txt": "add_library(game_base STATIC A.cpp)\n",
        "view/CMakeLists.txt": "add_library(game_view STATIC D.cpp)\n",
    }, None, [["src/view/D.cpp:1", "of game_base, which game_view does not link"]]),
    ("a header reached through the links of a linked library, or of its own library", {
        "base/A.h": "",
        "base/A.cpp": "",
        "core/B.cpp": "",
        "view/D.h": "",
        "view/D.cpp": '#include "base/A.h"\n#include "view/D.h"\n',
        "base/CMakeLists.txt": "add_library(game_base STATIC A.cpp)\n",
        "core/CMakeLists.txt": "add_library(game_core STATIC B.cpp)\n"
                               "target_link_libraries(game_core PUBLIC game_base)\n",
        "view/CMakeLists.txt": "add_library(game_view STATIC D.cpp)\n"
                               "target_link_libraries(game_view PRIVATE game_core)\n",
    }, None, []),
    ("a header that no library holds, and one of a header-only library", {
        "base/Event.h": "",
        "glue/Only.h": "",
        "base/CMakeLists.txt": "add_library(game_events INTERFACE)\n",
        "view/D.cpp": '#include "base/Event.h"\n#include "glue/Only.h"\n',
        "view/CMakeLists.txt": "add_library(game_view STATIC D.cpp)\n"
                               "target_link_libraries(game_view PUBLIC game_events)\n",
    }, None, [["src/view/D.cpp:2", '"glue/Only.h"', "no library under src/ holds"]]),
    ("a layer whose folder is gone", {"base/A.h": ""},
     "## Code map\n\n```\nbase  the bottom\ngone  no more\n```\n",
     [["the Code map lists gone, which is no folder under src/"]]),
    ("a README without a code map", {"base/A.h": ""}, "# Game\n\n## Where things are\n",
     [['no "## Code map" section']]),
    ("a folder listed twice", {"base/A.h": ""},
     "## Code map\n\n```\nbase  once\nview  the view\nbase  again\n```\n",
     [["README.md:6", "base is listed twice"]]),
    ("a layer line without its words", {"base/A.h": ""},
     "## Code map\n\n```\nbase\n```\n", [["README.md:4", "not a layer line"]]),
]


def make_tree(root, files, readme=None):
    """Writes `files` under root/src and the README; every layer of the usual map has its
    folder, as in the real tree."""
    for folder in ("base", "core", "glue", "view", "match"):
        os.makedirs(os.path.join(root, "src", folder))
    for path, text in files.items():
        full = os.path.join(root, "src", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    with open(os.path.join(root, "README.md"), "w") as f:
        f.write(README if readme is None else readme)


class LayerCheckTest(unittest.TestCase):
    def test_cases(self):
        for name, files, readme, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, files, readme)
                try:
                    findings = layer_check.check(root)
                except layer_check.MapError as e:
                    findings = [str(e)]
                self.assertEqual(len(findings), len(expected), findings)
                for line, parts in zip(sorted(findings), sorted(expected)):
                    for part in parts:
                        self.assertIn(part, line)

    def test_the_command_fails_on_a_finding_and_passes_a_clean_tree(self):
        for upward, code in ((False, 0), (True, 1)):
            with self.subTest(upward=upward), tempfile.TemporaryDirectory() as root:
                make_tree(root, {"view/D.h": "",
                                 "base/A.h": '#include "view/D.h"\n' if upward else ""})
                self.assertEqual(layer_check.main(["layer_check.py", root]), code)


if __name__ == "__main__":
    unittest.main()
