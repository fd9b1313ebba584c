#!/usr/bin/env python3
"""Draws the screenshots of the vehicle-mode courses into docs/screenshots/courses/: each
course in play (the bike on the forest road, the truck and the train beside the railway,
the helicopter in the canyon) and the finished and failed panels.

  tools/course_screenshots.py [--build DIR] [--out DIR]

Each runs in a window under Xvfb at 800 x 450 (as the level pictures do). The moments of
play are ridden by the course autoplayer (`--autoplay --scene NAME`); an input script taps
F12 (a screenshot under the data folder) at the chosen second. The panels come from a
vehicle moved onto the finish line or into the ravine by the script's `move`."""
import argparse, os, re, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 800, 450

# name, scene, autoplay, script lines, second of the shot
SHOTS = [
    ("forest-bike", "GamePlayForest", True, [], 6.5),
    ("village", "GamePlayForest", True, [], 19),
    ("train-truck", "Train_Mode", True, [], 10),
    ("train-rail", "Train_Mode", True, ["at 1 move /Truck \"/Chunk -1200/CheckPoint\""], 6),
    ("helicopter", "HeliCopterMode", True, [], 16),
    ("finished", "GamePlayForest", False, ["at 1 move /Bike /FinishLine"], 2.5),
    ("failed", "GamePlayForest", False, ["at 1 move /Bike \"/Chunk -2400/Ravine\""], 3),
]


def game(build, *args, window=False):
    cmd = [os.path.join(build, "app", "familyday"), *args]
    if window:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", *cmd]
    return subprocess.run(cmd, capture_output=True, text=True)


def shoot(build, out_dir, tmp, name, scene, autoplay, lines, second):
    data = tempfile.mkdtemp(dir=tmp)
    for key, value in {"fd.windowWidth": WIDTH, "fd.windowHeight": HEIGHT, "fd.frameCap": 0}.items():
        game(build, "prefs", "set", key, str(value), "--data-dir", data)
    script = os.path.join(data, "shot.script")
    with open(script, "w") as f:
        f.writelines(line + "\n" for line in lines)
        f.write(f"at {second} key F12 press\nat {second + 0.2} quit 0\n")
    run = game(build, *(["--autoplay"] if autoplay else []), "--scene", scene, "--data-dir", data,
               "--input", script, window=True)
    shots = re.findall(r"^screenshot: (\S+\.png)$", run.stdout, re.M)
    if len(shots) != 1:
        sys.exit(f"{name}: {len(shots)} screenshots instead of 1 (exit code {run.returncode})\n{run.stdout[-3000:]}")
    shutil.copyfile(shots[0], os.path.join(out_dir, name + ".png"))
    print(f"{name}: {scene}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots", "courses"))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for shot in SHOTS:
            shoot(a.build, a.out, tmp, *shot)


if __name__ == "__main__":
    main()
