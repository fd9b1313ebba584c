#!/usr/bin/env python3
"""Draws the screenshots of the ten household levels into docs/screenshots/levels/:
for each level its objectives panel, a moment of play with the glowing checkpoint, and
the complete panel (levelK-objective.png, levelK-play.png, levelK-complete.png), and
the further moments of EXTRA (level1-market.png).

  tools/level_screenshots.py [--build DIR] [--out DIR] [--jobs N] [LEVEL...]

The autoplayer plays each level twice. First headless, printing the game time every
frame, to find the frame in which the level completes (the runs are deterministic: the
frame time is fixed). Then in a window under Xvfb at 800 x 450, with an input script
that taps F12 (which saves a screenshot under the data folder) at the chosen frames.
The moment of play is one in which the mother walks toward the active checkpoint, a few
metres from it, so that the camera behind her shows it glowing."""
import argparse, concurrent.futures, os, re, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 800, 450
OBJECTIVE_FRAME = 2  # the objectives panel is up; the autoplayer presses its OK within a few frames
# Where no frame of play fits (the box level has no checkpoint cubes): this fraction of
# the frames up to completion.
PLAY_AT = {0: 0.30}
# Moments of play passed over, per level, where the first one found does not read well
# (level 9: the camera is pulled in close to the mother in the kitchen; the third shows her
# bringing the tray to the husband on the sofa).
PLAY_SKIP = {9: 2}
# Further moments, per level: (name, fraction of the frames up to completion). Level 1 at
# the market, filling the cart.
EXTRA = {1: [("market", 0.62)]}


def game(build, *args):
    return subprocess.run([os.path.join(build, "app", "familyday"), *args], capture_output=True, text=True)


PROBE_EVERY = 30  # frames between two looks at where the mother and the cubes are
# Frames the probe script covers: 5 minutes, more than the longest level's limit, and the
# script stays under the game's 1 MiB limit on input scripts.
PROBE_FRAMES = 60 * 60 * 5
POSITION = re.compile(r"^# (\S+) position=\(([-\d.]+), ([-\d.]+), ([-\d.]+)\) active=(\w+)")


def probe(build, level, tmp):
    """From a headless run: the 1-based frame in which the level logs its completion, and
    a frame of play in which the mother walks toward the active checkpoint, 2 to 4 m
    from it (the camera behind her then shows it), from 40 % of the level on."""
    cubes = [f"/LevelHandler/Level{level}/C{i}" for i in range(10)]
    script = os.path.join(tmp, f"probe-{level}.script")
    with open(script, "w") as f:
        for n in range(PROBE_FRAMES):
            f.write(f"frame {n} print time\n")
            if n % PROBE_EVERY == 0:
                f.writelines(f"frame {n} print {p}\n" for p in ["/MotherControls", *cubes])
    data = tempfile.mkdtemp(dir=tmp)
    out = game(build, "--autoplay", "--headless", "--level", str(level), "--data-dir", data, "--input", script)
    frame, done, samples, seen = 0, None, [], {}
    for line in out.stdout.splitlines():
        if line.startswith("# time"):
            frame += 1
            if seen:
                samples.append((frame, seen))
            seen = {}
        elif line.strip() == "levelcomplete":
            done = frame
            break
        elif (m := POSITION.match(line)):
            seen[m.group(1)] = (tuple(float(m.group(i)) for i in (2, 3, 4)), m.group(5) == "true")
    if done is None:
        sys.exit(f"level {level}: the autoplayer did not complete it headless (exit code {out.returncode})")
    return done, play_frame(level, done, samples)


def play_frame(level, done, samples):
    fallback = int(done * PLAY_AT.get(level, 0.45))
    skip = PLAY_SKIP.get(level, 0)
    last, taken = None, -1000
    for frame, seen in samples:
        mother = seen.get("/MotherControls")
        active = [pos for path, (pos, on) in seen.items() if on and path != "/MotherControls"]
        if not mother or not mother[1] or len(active) != 1:
            last = None
            continue
        (mx, _, mz), (cx, _, cz) = mother[0], active[0]
        d = ((mx - cx) ** 2 + (mz - cz) ** 2) ** 0.5
        if frame >= 0.4 * done and last is not None and d < last and 2.0 <= d <= 4.0 and frame - taken > 120:
            if skip == 0:
                return frame
            skip, taken = skip - 1, frame
        last = d
    return fallback


def shoot(build, out_dir, level, tmp):
    done, play = probe(build, level, tmp)
    data = tempfile.mkdtemp(dir=tmp)
    for key, value in (("fd.windowWidth", WIDTH), ("fd.windowHeight", HEIGHT), ("fd.frameCap", 0)):
        game(build, "prefs", "set", key, str(value), "--data-dir", data)
    # `frame N` runs before frame N + 1, and F12 saves the picture at the end of the frame
    # it went down in: a tap at frame N - 1 saves frame N.
    moments = [("objective", OBJECTIVE_FRAME), ("play", play), ("complete", done)]
    moments += [(name, int(done * at)) for name, at in EXTRA.get(level, [])]
    moments.sort(key=lambda m: m[1])
    script = os.path.join(data, "shots.script")
    with open(script, "w") as f:
        f.writelines(f"frame {n - 1} key F12 press\n" for _, n in moments)
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", os.path.join(build, "app", "familyday"),
                          "--autoplay", "--level", str(level), "--data-dir", data, "--input", script],
                         capture_output=True, text=True)
    shots = re.findall(r"^screenshot: (\S+\.png)$", run.stdout, re.M)
    if len(shots) != len(moments):
        sys.exit(f"level {level}: {len(shots)} screenshots instead of {len(moments)} (exit code {run.returncode})")
    for (name, _), shot in zip(moments, shots):
        shutil.copyfile(shot, os.path.join(out_dir, f"level{level}-{name}.png"))
    return f"level {level}: " + ", ".join(f"{name} at frame {n}" for name, n in moments)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots", "levels"))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("levels", nargs="*", type=int, default=list(range(10)))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="fd-level-shots-")
    try:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            for line in pool.map(lambda k: shoot(a.build, a.out, k, tmp), a.levels):
                print(line, flush=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
