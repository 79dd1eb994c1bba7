#!/usr/bin/env python3
"""The committed Gameplay scene and its prefabs are exactly what tools/gen_gameplay.py writes.

The generator runs into a temporary folder; every file it writes must equal the one under assets/.
When one differs, the fix is to run the generator and commit what it writes.
"""
import difflib
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class GameplayGeneratedTest(unittest.TestCase):
    def test_committed_files_match_the_generator(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, "-B", os.path.join(ROOT, "tools", "gen_gameplay.py"), "--out", out],
                           check=True, stdout=subprocess.DEVNULL)
            written = sorted(os.path.relpath(os.path.join(d, f), out)
                             for d, _, files in os.walk(out) for f in files)
            self.assertIn(os.path.join("scenes", "Gameplay.json"), written)
            for name in written:
                with self.subTest(name):
                    with open(os.path.join(out, name)) as f:
                        fresh = f.read().splitlines()
                    committed_path = os.path.join(ROOT, "assets", name)
                    self.assertTrue(os.path.exists(committed_path), "assets/%s is not committed" % name)
                    with open(committed_path) as f:
                        committed = f.read().splitlines()
                    if fresh != committed:
                        diff = list(difflib.unified_diff(committed, fresh, "assets/" + name, "generated",
                                                         lineterm="", n=1))
                        self.fail("assets/%s differs from what the generator writes (%d diff lines; first "
                                  "ones below). Run python3 tools/gen_gameplay.py and commit the result.\n%s"
                                  % (name, len(diff), "\n".join(diff[:40])))


if __name__ == "__main__":
    unittest.main()
