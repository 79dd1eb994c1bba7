#!/usr/bin/env python3
"""tools/check_layers.py on small made-up trees: each kind of violation is found, a clean tree passes."""
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing left behind in tools/
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import check_layers  # noqa: E402

LAYERS = {"core": [], "render": ["core"], "ui": ["core", "render"]}

# Each case: extra files {path under src: text}, layers, the texts the report must contain.
CASES = {
    "clean tree": ({}, LAYERS, []),
    "lower layer includes a higher one": (
        {"platform/render/R.cpp": '#include "platform/ui/U.h"\n'}, LAYERS,
        ["platform/render/R.cpp:1: platform/render includes platform/ui",
         "cycle: render -> ui -> render"]),
    "layer reaches one it does not depend on": (
        {"platform/render/R.cpp": '#include "platform/core/C.h"\n\n#include "platform/audio/A.h"\n',
         "platform/audio/A.h": ""},
        dict(LAYERS, audio=["core"]), ["platform/render/R.cpp:3: platform/render includes platform/audio"]),
    "platform includes the game": (
        {"platform/ui/U.cpp": '#include <string>\n#include "levelplay/Game.h"\n', "levelplay/Game.h": ""},
        LAYERS, ["platform/ui/U.cpp:2: src/platform must not include the game's folders (levelplay/Game.h)"]),
    "folder without a layer": (
        {"platform/web/W.cpp": '#include "platform/core/C.h"\n'}, LAYERS,
        ["platform/web: a platform folder without a layer"]),
    "declared cycle": ({}, dict(LAYERS, core=["ui"]), ["the declared layers form a cycle"]),
}


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, (files, layers, expected) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as src:
                base = {"platform/core/C.h": "", "platform/render/R.h": '#include "platform/core/C.h"\n',
                        "platform/ui/U.h": '#include "platform/render/R.h"\n#include "platform/core/C.h"\n'}
                for path, text in {**base, **files}.items():
                    os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
                    with open(os.path.join(src, path), "w") as f:
                        f.write(text)
                report = "\n".join(check_layers.check(src, layers))
                if not expected:
                    self.assertEqual(report, "")
                for text in expected:
                    self.assertIn(text, report)


if __name__ == "__main__":
    unittest.main()
