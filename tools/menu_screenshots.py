#!/usr/bin/env python3
"""Draws the screenshots of the front end's screens into docs/screenshots/menus/: the
privacy policy of a first launch, the main menu, its exit dialog, the settings panel and
its controls page, the vehicle-mode menu and the rate-us dialog (policy.png,
main-menu.png, exit-dialog.png, settings.png, controls.png, vehicles.png, rate-us.png).

  tools/menu_screenshots.py [--build DIR] [--out DIR]

Each screen is one `familyday --screenshot` run (a hidden window under Xvfb at
800 x 450) from a fresh data folder, reached with the menus' own buttons by an input
script, as the level pictures are reached by the autoplayer."""
import argparse, os, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 800, 450

# name: (keys stored before the run, script lines, frames run). Scripts click by path,
# as a player's mouse would.
SCREENS = {
    "policy": ({}, [], 200),
    "main-menu": ({"PolicyAgreed": 1}, [], 220),
    "exit-dialog": ({"PolicyAgreed": 1}, ["frame 200 key Escape press"], 220),  # the Back key
    "settings": ({"PolicyAgreed": 1}, ["frame 200 click /MenuCanvas/Settings"], 220),
    "controls": ({"PolicyAgreed": 1}, ["frame 190 click /MenuCanvas/Settings",
                                       "frame 200 click /MenuCanvas/SettingsPanel/Card/Controls"], 220),
    "vehicles": ({"PolicyAgreed": 1}, ["frame 200 click /MenuCanvas/Vehicles"], 220),
    # The third visit to the main menu offers the dialog one second after it opens.
    "rate-us": ({"PolicyAgreed": 1, "RateCount": 2}, [], 280),
}


def game(build, *args):
    return subprocess.run([os.path.join(build, "app", "familyday"), *args], capture_output=True, text=True)


def shoot(build, out_dir, name, tmp):
    keys, lines, frames = SCREENS[name]
    data = tempfile.mkdtemp(dir=tmp)
    for key, value in {"fd.windowWidth": WIDTH, "fd.windowHeight": HEIGHT, **keys}.items():
        game(build, "prefs", "set", key, str(value), "--data-dir", data)
    script = os.path.join(data, "shot.script")
    with open(script, "w") as f:
        f.writelines(line + "\n" for line in lines)
    out = os.path.join(out_dir, name + ".png")
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", os.path.join(build, "app", "familyday"),
                          "--data-dir", data, "--input", script, "--frames", str(frames), "--screenshot", out],
                         capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(out):
        sys.exit(f"menu_screenshots: {name}: the run failed\n{run.stdout[-2000:]}{run.stderr[-2000:]}")
    print(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots", "menus"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    tmp = tempfile.mkdtemp()
    try:
        for name in SCREENS:
            shoot(args.build, args.out, name, tmp)
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
