#!/usr/bin/env python3
"""scripts/check-layers on the real tree and on copies of it with one use
planted: a use of a higher folder's state (directly, through a reference or
through the whole data area) and an upward include are refused with their
place; uses of a folder's own state or of a lower one, and text in comments
and strings, are not.

Usage: check_layers_test.py REPOSITORY
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

REPOSITORY = pathlib.Path(__file__).resolve().parents[2]
CHECK = REPOSITORY / "scripts" / "check-layers"

# (file under src/, the planted line, the fault reported for it or None)
PLANTED = [
    ("network/cascade.cpp", "void planted() { g.analysis.stepsKept = 0; }", "uses g.analysis"),
    ("network/cascade.cpp", "void planted() { g.chart.markCount = 0; }", "uses g.chart"),
    ("ui/language.cpp", "void planted() { auto& s = g.shell; s.kbdRateRun = 1; }", "uses g.shell"),
    ("chart/marks.cpp", "void planted() { velmora::g . analysis.stepsKept = 0; }",
     "uses g.analysis"),
    ("platform/screen.cpp", "void planted() { g.ui.promptAreaSaved = 0; }", "uses g.ui"),
    ("platform/headless/headless_host.cpp", "int planted() { return g.network.titleDue; }",
     "uses g.network"),
    ("printview/main.cpp", "void planted() { g.network.z0Ohm = 0; }", "uses g.network"),
    ("output/hardcopy.cpp", "void planted() { Program& all = g; all.shell.kbdRateRun = 1; }",
     "names the whole data area"),
    ("network/cascade.cpp", "void planted() { auto* all = &g; all->chart.markCount = 0; }",
     "names the whole data area"),
    ("network/cascade.cpp", '#include "chart/marks.h"', "includes chart/marks.h"),
    ("network/cascade.cpp", "void planted() { g.network.evalPending = 0; g.platform.text.row = 1; }",
     None),
    ("shell/start_up.cpp", "void planted() { g.calculator.calcOperation = \"+\"; }", None),
    ("network/cascade.cpp", 'const char* planted = "g.shell.kbdRateRun"; // g.analysis.stepsKept',
     None),
    ("network/cascade.cpp", "/* g.chart.markCount = 0;\n   g.analysis.stepsKept = 0; */", None),
    ("network/cascade.cpp", "void planted(Cell c) { c.g.shell = 0; other::g.chart = 0; }", None),
]


def run_check(root):
    return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_the_tree_keeps_the_order(self):
        result = run_check(REPOSITORY)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.returncode, 0)

    def test_a_planted_use_is_judged_by_the_layers(self):
        with tempfile.TemporaryDirectory() as scratch:
            copy = pathlib.Path(scratch)
            shutil.copytree(REPOSITORY / "src", copy / "src")
            for name, planted, fault in PLANTED:
                with self.subTest(file=name, planted=planted):
                    file = copy / "src" / name
                    original = file.read_text(encoding="utf-8")
                    line = original.count("\n") + 1
                    file.write_text(original + planted + "\n", encoding="utf-8")
                    try:
                        result = run_check(copy)
                    finally:
                        file.write_text(original, encoding="utf-8")
                    if fault is None:
                        self.assertEqual(result.stdout, "")
                        self.assertEqual(result.returncode, 0)
                    else:
                        self.assertIn(f"src/{name}:{line}: {fault}", result.stdout)
                        self.assertEqual(result.stdout.count("\n"), 1, result.stdout)
                        self.assertEqual(result.returncode, 1)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        REPOSITORY = pathlib.Path(sys.argv.pop(1)).resolve()
        CHECK = REPOSITORY / "scripts" / "check-layers"
    unittest.main()
