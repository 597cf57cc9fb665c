#!/usr/bin/env python3
"""scripts/check-text-positions: the program's sources pass it, and a text
position planted as a bare number in a command's file fails it, while a named
place, a comment, a string and the ui's and platform's own files pass."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-text-positions"

# (what the case shows, file under src/, its text, the line of the refused
# call or None)
CASES = [
    ("a row and a column as numbers", "chart/planted.cpp",
     "void f() {\n    locateText(22, 60);\n}\n", 2),
    ("a column as a number after a named row", "analysis/planted.cpp",
     'void f() {\n    printAt(promptFirstRow, 62, "x");\n}\n', 2),
    ("a call over several lines", "matching/planted.cpp",
     "void f() {\n    readNumber(\n        23,\n        promptColumn);\n}\n", 2),
    ("a row counted from a number", "shell/planted.cpp",
     "void f(int k) {\n    locateText(13 + k, legendColumn);\n}\n", 2),
    ("the entry field's last column as a number", "output/planted.cpp",
     "void f() {\n    readNumber(promptSecondRow, numberColumn, 68);\n}\n", 2),
    ("a panel row as a number", "chart/planted.cpp",
     'void f() {\n    printPanelRow(3, " R = ", 1.0);\n}\n', 2),
    ("named places and offsets from them", "chart/planted.cpp",
     "void f(int px) {\n    locateText(promptFirstRow, promptColumn + 2);\n"
     "    printAt(axisNameRow, cellColumnOf(px) - 1, text);\n"
     "    printPromptRow(promptSecondRow, g.ui.texts.textMatchKeys);\n}\n", None),
    ("numbers in a comment and a string", "chart/planted.cpp",
     '// locateText(22, 60) stood here\nconst char* s = "printAt(2, 1, x)";\n', None),
    ("the ui's own layout", "ui/planted.cpp",
     "void f() {\n    locateText(22, 60);\n}\n", None),
    ("the platform's own routines", "platform/planted.cpp",
     "void printAt(int row, int column) {\n    locateText(1, 1);\n}\n", None),
]


def run_check(root):
    return subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)


class TextPositions(unittest.TestCase):
    def test_the_program_names_every_place(self):
        result = run_check(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_planted_places(self):
        for what, name, text, line in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                file = pathlib.Path(folder) / "src" / name
                file.parent.mkdir(parents=True)
                file.write_text(text, encoding="utf-8")
                result = run_check(folder)
                self.assertEqual(result.returncode, 0 if line is None else 1, result.stdout)
                if line is not None:
                    # The fault names the file and the line where the call starts.
                    self.assertIn(f"src/{name}:{line}:", result.stdout)


if __name__ == "__main__":
    unittest.main()
