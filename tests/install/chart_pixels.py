#!/usr/bin/env python3
"""Prints how many pixels of the chart area of an indexed screenshot show the
impedance diagram (colour 1, the diagram's bit plane alone)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from png_rows import png_rows  # noqa: E402

width, height, _, rows = png_rows(sys.argv[1])
assert (width, height) == (640, 350) and rows, "not the program's indexed screenshot"
print(sum(1 for y in range(1, 349) for x in range(1, 471) if rows[y][x] == 1))
