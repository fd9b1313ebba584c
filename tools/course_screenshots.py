#!/usr/bin/env python3
"""Draws the screenshots of the vehicle-mode courses into docs/screenshots/courses/: each
course in play (the bike on the forest road, the truck and the train beside the railway,
the helicopter in the canyon) and the finished and failed panels.

  tools/course_screenshots.py [--build DIR] [--out DIR]

Each runs in a window under Xvfb at 800 x 450 (as the level pictures do). The moments of
play are ridden by the course autoplayer (`--autoplay --scene NAME`); an input script taps
F12 (a screenshot under the data folder) at the chosen second. The panels come from a
vehicle moved onto the finish line or into the ravine by the script's `move`."""
from f12_shots import main

SHOTS = [
    ("forest-bike", "GamePlayForest", dict(autoplay=True, second=6.5)),
    ("village", "GamePlayForest", dict(autoplay=True, second=19)),
    ("train-truck", "Train_Mode", dict(autoplay=True, second=10)),
    ("train-rail", "Train_Mode", dict(autoplay=True, second=6, lines=["at 1 move /Truck \"/Chunk -1200/CheckPoint\""])),
    ("helicopter", "HeliCopterMode", dict(autoplay=True, second=16)),
    ("finished", "GamePlayForest", dict(second=2.5, lines=["at 1 move /Bike /FinishLine"])),
    ("failed", "GamePlayForest", dict(second=3, lines=["at 1 move /Bike \"/Chunk -2400/Ravine\""])),
]

if __name__ == "__main__":
    main(__doc__, "courses", SHOTS)
