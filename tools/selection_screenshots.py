#!/usr/bin/env python3
"""Draws the screenshots of the selection screens into docs/screenshots/selection/: the
level grid with two levels done, the shop, the bike carousel showing a locked bike's
price panel, and the mode selection with its three lists.

  tools/selection_screenshots.py [--build DIR] [--out DIR]

Each screen runs in a window under Xvfb at 800 x 450 (as the level pictures do), from a
data folder with the stored values the picture needs, with an input script that clicks
as a player would and then taps F12 (which saves a screenshot under the data folder)."""
from f12_shots import main

# name, scene, stored values and script lines before the picture (at 1.5 s)
SHOTS = [
    ("level-grid", "LevelSelection", dict(stored={"PolicyAgreed": 1, "Level1": 1, "Level2": 1})),
    ("shop", "Shop", dict(stored={"PolicyAgreed": 1})),
    ("bike-price", "BikeSelection", dict(stored={"PolicyAgreed": 1, "Cash": 400}, lines=["at 0.5 click /Canvas/Right"])),
    ("mode-selection", "Mode Selection Menu",
     dict(stored={"PolicyAgreed": 1, "ForestLevelUnlocked": 3}, lines=["at 0.5 click /Canvas/Forest/Level2"])),
]

if __name__ == "__main__":
    main(__doc__, "selection", SHOTS)
