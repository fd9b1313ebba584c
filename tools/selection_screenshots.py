#!/usr/bin/env python3
"""Draws the screenshots of the selection screens into docs/screenshots/selection/: the
level grid with two levels done, the shop, the bike carousel showing a locked bike's
price panel, and the mode selection with its three lists.

  tools/selection_screenshots.py [--build DIR] [--out DIR]

Each screen runs in a window under Xvfb at 800 x 450 (as the level pictures do), from a
data folder with the stored values the picture needs, with an input script that clicks
as a player would and then taps F12 (which saves a screenshot under the data folder)."""
import argparse, os, re, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 800, 450

# name, scene, stored values, script lines before the picture (run time in seconds)
SHOTS = [
    ("level-grid", "LevelSelection", {"Level1": 1, "Level2": 1}, []),
    ("shop", "Shop", {}, []),
    ("bike-price", "BikeSelection", {"Cash": 400}, ["at 0.5 click /Canvas/Right"]),
    ("mode-selection", "Mode Selection Menu", {"ForestLevelUnlocked": 3}, ["at 0.5 click /Canvas/Forest/Level2"]),
]


def game(build, *args, window=False):
    cmd = [os.path.join(build, "app", "familyday"), *args]
    if window:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", *cmd]
    return subprocess.run(cmd, capture_output=True, text=True)


def shoot(build, out_dir, tmp, name, scene, stored, lines):
    data = tempfile.mkdtemp(dir=tmp)
    values = {"fd.windowWidth": WIDTH, "fd.windowHeight": HEIGHT, "fd.frameCap": 0, "PolicyAgreed": 1, **stored}
    for key, value in values.items():
        game(build, "prefs", "set", key, str(value), "--data-dir", data)
    script = os.path.join(data, "shot.script")
    with open(script, "w") as f:
        f.writelines(line + "\n" for line in lines)
        f.write("at 1.5 key F12 press\nat 1.7 quit 0\n")
    run = game(build, "--scene", scene, "--data-dir", data, "--input", script, window=True)
    shots = re.findall(r"^screenshot: (\S+\.png)$", run.stdout, re.M)
    if len(shots) != 1:
        sys.exit(f"{name}: {len(shots)} screenshots instead of 1 (exit code {run.returncode})\n{run.stdout}")
    shutil.copyfile(shots[0], os.path.join(out_dir, name + ".png"))
    print(f"{name}: {scene}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots", "selection"))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for shot in SHOTS:
            shoot(a.build, a.out, tmp, *shot)


if __name__ == "__main__":
    main()
