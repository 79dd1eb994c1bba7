#!/usr/bin/env python3
"""The committed prefabs and icons of player progress are exactly what their tools write
(tools/gen_progress_prefabs.py, tools/make_icons.py). When one differs, run the tool and commit
what it writes.
"""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TOOLS = [("gen_progress_prefabs.py", ["--out", "{out}"], "prefabs"),
         ("make_icons.py", ["--out", "{out}/textures/ui"], os.path.join("textures", "ui"))]


class ProgressAssetsGeneratedTest(unittest.TestCase):
    def test_committed_files_match_their_tools(self):
        for tool, args, folder in TOOLS:
            with tempfile.TemporaryDirectory() as out:
                subprocess.run([sys.executable, "-B", os.path.join(ROOT, "tools", tool)] +
                               [a.format(out=out) for a in args], check=True, stdout=subprocess.DEVNULL)
                written = sorted(os.listdir(os.path.join(out, folder)))
                self.assertTrue(written, tool + " wrote nothing")
                for name in written:
                    committed = os.path.join(ROOT, "assets", folder, name)
                    with self.subTest(tool=tool, file=name):
                        self.assertTrue(os.path.exists(committed), "assets/%s/%s is not committed" % (folder, name))
                        with open(os.path.join(out, folder, name), "rb") as fresh, open(committed, "rb") as kept:
                            self.assertEqual(fresh.read(), kept.read(),
                                             "assets/%s/%s differs from what tools/%s writes: run it and commit "
                                             "the result" % (folder, name, tool))


if __name__ == "__main__":
    unittest.main()
