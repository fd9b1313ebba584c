"""The shared runner of the screenshot tools that take their picture the way a player does:
the game runs in a window under Xvfb at 800 x 450 from a fresh data folder holding the
stored values the picture needs, and an input script taps F12 (a screenshot under the data
folder) at the chosen second, then quits."""
import argparse, os, re, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 800, 450


def game(build, *args, window=False):
    cmd = [os.path.join(build, "app", "familyday"), *args]
    if window:
        cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", *cmd]
    return subprocess.run(cmd, capture_output=True, text=True)


def shoot(build, out_dir, tmp, name, scene, *, stored=None, lines=(), second=1.5, autoplay=False):
    """Runs `scene` (with the autoplayer when `autoplay`) and copies its F12 picture to
    OUT_DIR/NAME.png; stops the tool with the run's output when there is not exactly one."""
    data = tempfile.mkdtemp(dir=tmp)
    values = {"fd.windowWidth": WIDTH, "fd.windowHeight": HEIGHT, "fd.frameCap": 0, **(stored or {})}
    for key, value in values.items():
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


def main(doc, out_folder, shots):
    """The tools' command line: --build DIR, --out DIR (default docs/screenshots/OUT_FOLDER);
    `shots` is a list of (name, scene, keyword arguments of shoot)."""
    ap = argparse.ArgumentParser(description=doc.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots", out_folder))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, scene, options in shots:
            shoot(a.build, a.out, tmp, name, scene, **options)
