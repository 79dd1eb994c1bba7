#!/usr/bin/env python3
"""The committed shell scenes and dialogs are exactly what tools/gen_shell.py writes. When one
differs, run the generator and commit what it writes."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class ShellScenesGeneratedTest(unittest.TestCase):
    def test_committed_files_match_the_generator(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, "-B", os.path.join(ROOT, "tools", "gen_shell.py"), "--out", out],
                           check=True, stdout=subprocess.DEVNULL)
            written = sorted(os.path.join(folder, name) for folder in ("scenes", "prefabs")
                             for name in os.listdir(os.path.join(out, folder)))
            self.assertIn(os.path.join("scenes", "Splash.json"), written)
            for name in written:
                committed = os.path.join(ROOT, "assets", name)
                with self.subTest(file=name):
                    self.assertTrue(os.path.exists(committed), "assets/%s is not committed" % name)
                    with open(os.path.join(out, name), "rb") as fresh, open(committed, "rb") as kept:
                        self.assertEqual(fresh.read(), kept.read(), "assets/%s differs from what tools/gen_shell.py "
                                         "writes: run it and commit the result" % name)


if __name__ == "__main__":
    unittest.main()
