#!/usr/bin/env python3
"""Writes the vehicle-mode courses: "GamePlayForest" (the bike on the forest road, one
stretch per forest level), "Train_Mode" (the truck on the road beside the railway) and
"HeliCopterMode" (the helicopter through the canyon), with the models and animation
controllers of their animated vehicles. Run it after changing a course; the JSON is what
the game loads.

Coordinates: metres, x east, z north, y up; the road's top is at y = 0 and runs from
positive toward negative z. Everything of the course lies in chunks of 100 m along z that
the CourseStreamer keeps active only near the vehicle."""
import json, math, os, random
import functools
import scenegen
from scenegen import comp, call

obj = functools.partial(scenegen.obj, digits=3)

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
CHUNK = 100.0
ROAD_HALF = 6.0

# Hazard windows of the course vehicles (closed ranges of z, high to low).
STONE_WINDOWS = [(1430, 1400), (935, 850), (130, -200), (-1560, -1820), (-2965, -3300),
                 (-3733, -3794), (-9240, -9376), (-7985, -8280), (-6227, -6520),
                 (-4585.07, -4802.6), (-10100, -11000)]
HELI_WINDOWS = [(1430, 1400), (935, 850), (130, -200), (-1560, -1820), (-2965, -3300),
                (-3733, -3950), (-6245, -6500), (-8370, -8550), (-9500, -9800), (-11080, -11200)]


def mesh(name, shape, pos, size, colour, solid=False, rot=None, emissive=None, id=None, shadows=True):
    cs = []
    if solid: cs.append(comp("BoxCollider", size=list(size)))
    f = dict(mesh=shape, size=list(size), color=list(colour))
    if emissive: f["emissive"] = list(emissive)
    if not shadows: f["castShadows"] = False
    cs.append(comp("MeshRenderer", **f))
    return obj(name, pos, rot, cs, id=id)


# --- UI ---------------------------------------------------------------------------------
TOP_LEFT, TOP, TOP_RIGHT, CENTRE = (0, 1), (0.5, 1), (1, 1), (0.5, 0.5)
OUTLINE = dict(outline=4, outlineColor=[0.05, 0.05, 0.1, 0.9])


def rect(x, y, w, h, anchor=(0, 0)):
    ax, ay = anchor
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5],
                position=[x - ax * 1920, y - ay * 1080], size=[w, h])


def label(text, size=52):
    return obj("Label", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
                               comp("Text", text=text, fontSize=size, color=[1, 1, 1, 1], bold=True, alignment=1)])


def text(name, id, x, y, w, h, t="", size=48, anchor=(0, 0), active=None):
    return obj(name, id=id, active=active, comps=[rect(x, y, w, h, anchor), comp("Text", text=t, fontSize=size, color=[1, 1, 1, 1], bold=True, alignment=1, **OUTLINE)])


def run(op): return [call("course", "CourseRun", op)]


def result_panel(name, id, title, main, levels=True, colour=(0.1, 0.12, 0.2, 0.85), extra=None):
    o = {"id": id, "template": "ResultPanel", "name": name, "active": False, "overrides": {
        "": {"components": {"Image": {"color": list(colour)}}},
        "Title": {"components": {"Text": {"text": title}}},
        "PlayAgain": {"components": {"Button": {"onClick": run("restart")}}},
        "Home": {"components": {"Button": {"onClick": run("home")}}},
        "Levels": {"active": levels, "components": {"Button": {"onClick": run("modeSelection")}}}}}
    if main: o["overrides"]["Main"] = {"components": {"Text": {"text": main[0]}, "Button": {"onClick": main[1]}}}
    else: o["overrides"]["Main"] = {"active": False}
    if extra: o["children"] = extra
    return o


def canvas(hint):
    kids = [
        text("Progress", "progress", 960, 1020, 1100, 80, "", 46, TOP),
        text("Hint", "hint", 960, 950, 1500, 50, hint, 30, TOP),
        result_panel("PausePanel", "pausePanel", "Paused", ("Resume", run("ResumeGame"))),
        result_panel("CompletePanel", "completePanel", "Course complete!", ("Next level", run("nextLevel")), colour=(0.12, 0.4, 0.2, 0.88),
                     extra=[obj("Opened", id="opened", comps=[rect(960, 650, 1400, 70, CENTRE), comp("Text", text="", fontSize=44, color=[0.9, 1, 0.9, 1], alignment=1)])]),
        result_panel("FailedPanel", "failedPanel", "Course failed", None, levels=False, colour=(0.45, 0.12, 0.12, 0.88),
                     extra=[obj("Reason", id="failReason", comps=[rect(960, 610, 1400, 80, CENTRE), comp("Text", text="", fontSize=50, color=[1, 0.9, 0.85, 1], alignment=1)])]),
    ]
    # The vehicle's own HUD carries the pause button and the Pause key.
    return obj("Canvas", comps=[comp("Canvas", sortingOrder=11)], children=kids)

# --- models and animations of the animated vehicles ---------------------------------------
CAR_PARTS = [("body", "box", [1.8, 0.7, 4.2], [0, 0.7, 0], "paint"), ("cabin", "box", [1.6, 0.6, 2.2], [0, 1.35, -0.2], "glass"),
             ("wheelFL", "cylinder", [0.7, 0.3, 0.7], [-0.9, 0.35, 1.3], "tyre"), ("wheelFR", "cylinder", [0.7, 0.3, 0.7], [0.9, 0.35, 1.3], "tyre"),
             ("wheelRL", "cylinder", [0.7, 0.3, 0.7], [-0.9, 0.35, -1.3], "tyre"), ("wheelRR", "cylinder", [0.7, 0.3, 0.7], [0.9, 0.35, -1.3], "tyre")]
MATS = {"paint": {"colour": [0.85, 0.3, 0.25]}, "glass": {"colour": [0.25, 0.35, 0.5]}, "tyre": {"colour": [0.15, 0.15, 0.17]},
        "paint2": {"colour": [0.95, 0.8, 0.25]}, "paint3": {"colour": [0.3, 0.55, 0.85]}, "steel": {"colour": [0.55, 0.57, 0.6]},
        "train": {"colour": [0.2, 0.45, 0.3]}, "window": {"colour": [0.9, 0.92, 0.7], "emissive": [0.9, 0.9, 0.6], "emissiveStrength": 0.3}}


def part(name, shape, size, pos, material, rot=None):
    p = {"name": name, "shape": shape, "size": size, "position": pos, "material": material}
    if shape == "cylinder" and name.startswith("wheel"): p["rotation"] = [0, 0, 90]
    if rot: p["rotation"] = rot
    return p


def car_parts(prefix="", dz=0.0, paint="paint"):
    return [part(prefix + n, s, size, [p[0], p[1], p[2] + dz], paint if m == "paint" else m) for n, s, size, p, m in CAR_PARTS]


def model(name, parts):
    used = sorted({p["material"] for p in parts})
    return {"name": name, "materials": {m: MATS[m] for m in used}, "parts": parts}


def drive_controller(name, parts, path, length, state="Drive", start_at_rest=False):
    """A looping state that carries every part along `path` (offsets [x, y, z] at even times)."""
    keys = []
    for i, off in enumerate(path):
        keys.append({"time": round(i / (len(path) - 1), 4), "pose": {p: {"position": off} for p in parts}})
    states = [{"name": state, "length": length, "loop": True, "keys": keys}]
    return {"name": name, "defaultState": state, "states": states}


def write_assets():
    car = car_parts()
    convoy = car_parts("a_", 0, "paint") + car_parts("b_", -7, "paint2") + car_parts("c_", -14, "paint3")
    train = [part("loco", "box", [3.0, 3.6, 14], [0, 2.1, 0], "train"), part("cab", "box", [3.0, 1.2, 4], [0, 4.5, -4], "train"),
             part("wagon1", "box", [3.0, 3.4, 16], [0, 2.0, -16], "steel"), part("wagon2", "box", [3.0, 3.4, 16], [0, 2.0, -33], "steel"),
             part("lights1", "box", [3.05, 0.6, 13], [0, 2.9, -16], "window"), part("lights2", "box", [3.05, 0.6, 13], [0, 2.9, -33], "window")]
    plane = [part("fuselage", "box", [2.4, 2.4, 16], [0, 0, 0], "steel"), part("wings", "box", [22, 0.4, 3.2], [0, 0, 1], "paint3"),
             part("tail", "box", [7, 0.3, 2], [0, 0.4, -7], "paint3"), part("fin", "box", [0.3, 3, 2.4], [0, 1.6, -7], "paint")]
    models = {"course_car": model("course_car", car), "course_convoy": model("course_convoy", convoy),
              "course_train": model("course_train", train), "course_plane": model("course_plane", plane)}
    for n, m in models.items():
        with open(os.path.join(ASSETS, "models", n + ".json"), "w") as f:
            json.dump(m, f, indent=1); f.write("\n")
    back_and_forth = [[0, 0, 0], [0, 0, 60], [0, 0, 0], [0, 0, -60], [0, 0, 0]]
    ctrls = {"course_vehicle": drive_controller("course_vehicle", [p["name"] for p in car], back_and_forth, 16),
             "course_convoy": drive_controller("course_convoy", [p["name"] for p in convoy], [[0, 0, 0], [0, 0, 150], [0, 0, 0], [0, 0, -150], [0, 0, 0]], 40),
             "course_train": drive_controller("course_train", [p["name"] for p in train], [[0, 0, 0], [0, 0, 700], [0, 0, 1400]], 70, state="Run")}
    for n, c in ctrls.items():
        with open(os.path.join(ASSETS, "animation", n + ".json"), "w") as f:
            json.dump(c, f, indent=1); f.write("\n")

# --- the course -------------------------------------------------------------------------------
GRASS, ROAD, LINE, ROCK = (0.42, 0.66, 0.34, 1), (0.28, 0.28, 0.31, 1), (0.95, 0.95, 0.9, 1), (0.55, 0.5, 0.46, 1)


class Course:
    def __init__(self, scene, z_from, z_to, vehicle, rng_seed, heli=False, rail=False):
        self.scene, self.z_from, self.z_to, self.heli, self.rail = scene, z_from, z_to, heli, rail
        self.vehicle = vehicle
        self.rng = random.Random(rng_seed)
        n0 = int((z_from + 200) // CHUNK) + 1
        n1 = int((z_to - 200) // CHUNK)
        self.chunk_z = [k * CHUNK for k in range(n0, n1 - 1, -1)]
        self.chunks = {z: [] for z in self.chunk_z}
        self.ids = 0

    def nid(self, stem):
        self.ids += 1
        return "%s%d" % (stem, self.ids)

    def put(self, z, o):
        """Places `o` (world position) into the chunk that holds z, in the chunk's frame."""
        cz = min(self.chunk_z, key=lambda c: abs(c - z))
        if "position" in o: o["position"][2] = round(o["position"][2] - cz, 3)
        self.chunks[cz].append(o)

    def ground(self, gaps=()):
        for cz in self.chunk_z:
            c = self.chunks[cz]
            if self.heli:
                c.append(mesh("Canyon floor", "box", [0, -0.5, 0], [160, 1, CHUNK], (0.62, 0.54, 0.42, 1), solid=True, shadows=False))
                c.append(mesh("River", "box", [0, 0.02, 0], [14, 0.04, CHUNK], (0.3, 0.5, 0.7, 1), shadows=False))
                for side in (-1, 1):
                    h = 60 + self.rng.uniform(-10, 25)
                    shade = self.rng.uniform(-0.06, 0.06)
                    c.append(mesh("Canyon wall", "box", [side * (70 + 10), h / 2, 0], [20, h, CHUNK], (0.58 + shade, 0.46 + shade, 0.38 + shade, 1), solid=True))
                    c.append(mesh("Scree", "box", [side * 64, 3, self.rng.uniform(-30, 30)], [8, 6, 20], ROCK, solid=True))
                    for t in range(2):
                        h2 = self.rng.uniform(4, 8)
                        c.append(obj("Tree", [side * self.rng.uniform(12, 55), 0, self.rng.uniform(-45, 45)], children=[
                            mesh("Trunk", "cylinder", [0, h2 * 0.2, 0], [0.5, h2 * 0.4, 0.5], (0.45, 0.32, 0.2, 1)),
                            mesh("Crown", "cone", [0, h2 * 0.62, 0], [h2 * 0.5, h2 * 0.65, h2 * 0.5], (0.25, 0.5, 0.25, 1))]))
                continue
            gap = any(lo <= cz <= hi for lo, hi in gaps)
            c.append(mesh("Road", "box", [0, -0.5, 0], [ROAD_HALF * 2, 1, CHUNK], ROAD, solid=True, shadows=False))
            c.append(mesh("Line", "box", [0, 0.01, 0], [0.25, 0.02, CHUNK * 0.4], LINE, shadows=False))
            if gap:  # a bridge over a ravine: off the road is a fall
                for side in (-1, 1):
                    c.append(mesh("Rail", "box", [side * (ROAD_HALF + 0.2), 0.5, 0], [0.3, 1, CHUNK], (0.6, 0.45, 0.3, 1)))
                c.append(mesh("Ravine", "box", [0, -60, 0], [200, 1, CHUNK], (0.25, 0.35, 0.5, 1), shadows=False))
            else:
                for side in (-1, 1):
                    c.append(mesh("Grass", "box", [side * (ROAD_HALF + 45), -0.52, 0], [90, 1, CHUNK], GRASS, solid=True, shadows=False))
                self.trees(cz)

    def trees(self, cz):
        for i in range(3):
            for side in (-1, 1):
                x = side * self.rng.uniform(10, 30)  # clear of the village streets from x = 36
                dz = self.rng.uniform(-45, 45)
                h = self.rng.uniform(5, 9)
                self.chunks[cz].append(obj("Tree", [x, 0, dz], children=[
                    mesh("Trunk", "cylinder", [0, h * 0.2, 0], [0.5, h * 0.4, 0.5], (0.45, 0.32, 0.2, 1), shadows=False),
                    mesh("Crown", "cone", [0, h * 0.62, 0], [h * 0.5, h * 0.65, h * 0.5], (0.2, 0.5 + self.rng.uniform(0, 0.15), 0.25, 1))]))

    def checkpoints(self, every=250):
        z = self.z_from - 100
        while z > self.z_to + 50:
            y = 25 if self.heli else 0
            w, h = (60, 50) if self.heli else (ROAD_HALF * 2, 4)
            self.put(z, obj("CheckPoint", [0, y + h / 2, z], comps=[comp("BoxCollider", size=[w, h, 2], isTrigger=True), comp("CheckPoint")], children=[
                mesh("PostL", "box", [-w / 2, 0, 0], [0.5, h, 0.5], (1, 0.8, 0.2, 1), emissive=(0.9, 0.6, 0.1)),
                mesh("PostR", "box", [w / 2, 0, 0], [0.5, h, 0.5], (1, 0.8, 0.2, 1), emissive=(0.9, 0.6, 0.1)),
                mesh("Bar", "box", [0, h / 2, 0], [w, 0.4, 0.4], (1, 0.8, 0.2, 1), emissive=(0.9, 0.6, 0.1))]))
            z -= every

    def stones(self, windows, extra_from_level=None):
        for hi, lo in windows:
            hi = min(hi, self.z_from - 60)
            lo = max(lo, self.z_to + 30)
            if hi <= lo: continue
            # From a little before the window to its end, a stone every 30 m, sides in turn,
            # under the cliffs that line the road through the window.
            if not self.heli:
                for sd in (-1, 1):
                    zc, length = (hi + 60 + lo) / 2, hi + 60 - lo + 10
                    for k in range(int(length // CHUNK) + 1):  # one piece per chunk it crosses
                        za = hi + 65 - k * CHUNK
                        zb = max(za - CHUNK, lo - 5)
                        if za <= zb: break
                        self.put((za + zb) / 2, mesh("Cliff", "box", [sd * (ROAD_HALF + 7.5), 9, (za + zb) / 2], [5, 18, za - zb], ROCK, solid=True, shadows=False))
            z, side = hi + 60, 1
            while z >= lo:
                self.stone(z, side)
                if extra_from_level and self.rng.random() < 0.5:
                    self.stone(z - 15, -side, from_level=extra_from_level)
                z -= 30
                side = -side

    def stone(self, z, side, from_level=None):
        if self.heli:
            x, y, size = side * self.rng.uniform(14, 30), 75, 4
        else:
            x, y, size = side * (ROAD_HALF - 1.2), 16, 2.2  # over the road's edge
        comps = [comp("Rigidbody", isKinematic=True, mass=200), comp("BoxCollider", size=[size] * 3),
                 comp("MeshRenderer", mesh="box", size=[size] * 3, color=[0.5, 0.46, 0.42, 1]),
                 comp("Stone_Activation", waitTime=round(self.rng.uniform(0, 1.5), 2)), comp("StoneHit")]
        if from_level: comps.append(comp("FromLevelSix", upperLimit=from_level))
        self.put(z, obj("Stone", [x, y, z], (0, self.rng.uniform(0, 90), 0), comps))
        if self.heli:  # the rock arch it hangs from
            self.put(z, mesh("Arch", "box", [0, y + 3, z], [160, 2, 5], ROCK, solid=True))
        else:  # the ledge it rests on
            # The stone clings to the cliff's overhang, just past its edge, so it drops once let go.
            self.put(z, mesh("Overhang", "box", [side * (ROAD_HALF + 3.2), y + 0.6, z], [6, 1.6, 5], ROCK, solid=True))

    def animated_vehicles(self, windows):
        for hi, lo in windows:
            if not (self.z_to < (hi + lo) / 2 < self.z_from): continue
            zc = (hi + lo) / 2
            self.put(zc, obj("Car", [-24, 0, zc], comps=[comp("ModelRenderer", model="course_car"), comp("Animator", controller="course_vehicle")], tag="Vehicles"))
            self.put(zc, mesh("Side road", "box", [-24, 0.005, zc], [6, 0.02, 140], ROAD, shadows=False))

    def group(self, z):
        self.put(z, obj("Convoy", [-24, 0, z], comps=[comp("ModelRenderer", model="course_convoy"), comp("Animator", controller="course_convoy")], tag="AllVehicles"))

    def traffic_loop(self, z, key):
        """A village beside the road: a ring of streets with waypoints, traffic, a slope
        volume, walkers, a windmill and birds orbiting the church."""
        x0, x1, z0, z1 = 36, 86, z - 25, z + 25  # clear of the railway at x = 26
        w = 6
        # The west street has a hump in its middle: up 5 degrees for 10 m, down for 10 m.
        streets = [((x0 + x1) / 2, z0, x1 - x0 + w, w), ((x0 + x1) / 2, z1, x1 - x0 + w, w), (x1, z, w, z1 - z0),
                   (x0, (z0 + z - 10) / 2, w, z - 10 - z0), (x0, (z + 10 + z1) / 2, w, z1 - z - 10)]
        for i, (sx, sz, lx, lz) in enumerate(streets):
            self.put(z, obj("Street", [sx, 0, sz], comps=[comp("NavWalkable", size=[lx, 0.2, lz], center=[0, -0.1, 0]),
                                                         comp("MeshRenderer", mesh="box", size=[lx, 0.04, lz], color=list(ROAD))]))
        rise = 10 * math.tan(math.radians(5))
        for dz, pitch in ((-5, -5), (5, 5)):
            self.put(z, obj("Hump", [x0, rise / 2, z + dz], (pitch, 0, 0), comps=[
                comp("NavWalkable", size=[w, 0.2, 10.05], center=[0, -0.1, 0]),
                comp("MeshRenderer", mesh="box", size=[w, 0.04, 10.05], color=list(ROAD))]))
        corners = [(x0, z0), (x0, z1), (x1, z1), (x1, z0)]
        ids = [key + "Wp%d" % i for i in range(4)]
        for i, (cx, cz) in enumerate(corners):
            self.put(z, obj("Waypoint%d" % i, [cx, 1, cz], id=ids[i], comps=[comp("BoxCollider", size=[5, 3, 5], isTrigger=True),
                                                                               comp("NextDestination", nextPoint=ids[(i + 1) % 4])]))
        # The traffic runs north on the west street: nose up on the way up, down after.
        self.put(z, obj("Slope up", [x0, 1, z - 5], comps=[comp("BoxCollider", size=[5, 3, 9], isTrigger=True), comp("setXAxisForNavMesh", x_Axis_Val=355)]))
        self.put(z, obj("Slope down", [x0, 1, z + 5], comps=[comp("BoxCollider", size=[5, 3, 9], isTrigger=True), comp("setXAxisForNavMesh", x_Axis_Val=5)]))
        for k in range(2):
            start = corners[(k * 2) % 4]
            self.put(z, obj("Traffic car", [start[0], 0, start[1] + (3 if k == 0 else -3)], tag="Traffic", comps=[
                comp("NavMeshAgent", speed=7, acceleration=6, angularSpeed=240, radius=0.9, height=1.6, stoppingDistance=0.5),
                comp("Rigidbody", isKinematic=True, useGravity=False), comp("BoxCollider", size=[1.8, 1.4, 4.2], center=[0, 0.7, 0]),
                comp("ModelRenderer", model="course_car"), comp("setZaxisRotaion"),
                comp("DestinationForNavmesh", destinationPoint=ids[(k * 2 + 1) % 4])]))
        for k, (wx, wz, tx, tz) in enumerate([(x0 + 3, z0 + 3, x1 - 3, z0 + 3), (x1 - 3, z1 - 3, x0 + 3, z1 - 3)]):
            target = self.nid(key + "walkTo")
            self.put(z, obj("WalkTarget", [tx, 0, tz], id=target))
            self.put(z, obj("Walker", [wx, 0, wz], comps=[comp("NavMeshAgent", speed=1.3, radius=0.3, stoppingDistance=0.3),
                                                         comp("ModelRenderer", model="husband"), comp("Animator", controller="husband", startState="Walk"),
                                                         comp("DestinationForNavmesh", destinationPoint=target)]))
        # houses, a windmill, a church tower with birds
        for hx, hz in [(x0 + 12, z0 + 12), (x1 - 12, z0 + 12), (x0 + 12, z1 - 12), (x1 - 12, z1 - 12)]:
            self.put(z, obj("House", [hx, 0, hz], children=[mesh("Walls", "box", [0, 2.5, 0], [9, 5, 8], (0.92, 0.86, 0.74, 1), solid=True),
                                                          mesh("Roof", "cone", [0, 6.5, 0], [11, 3, 10], (0.7, 0.25, 0.2, 1))]))
        tower = self.nid(key + "tower")
        self.put(z, obj("Church", [x1 + 12, 0, z], id=tower, children=[mesh("Tower", "box", [0, 8, 0], [4, 16, 4], (0.85, 0.83, 0.8, 1), solid=True)]))
        for b in range(3):
            self.put(z, obj("Bird", [x1 + 12 + 8 + b * 2, 18 + b, z], comps=[comp("RotateAroundScript", target=tower, speed=40 + b * 10),
                                                                       comp("MeshRenderer", mesh="box", size=[0.8, 0.15, 0.4], color=[0.1, 0.1, 0.12, 1])]))
        self.put(z, obj("Windmill", [(x0 + x1) / 2, 0, z1 + 14], children=[
            mesh("Mast", "cylinder", [0, 6, 0], [1, 12, 1], (0.9, 0.9, 0.9, 1), solid=True),
            obj("Blades", [0, 12, -0.8], (90, 0, 0), comps=[comp("rotate", rotationspeed=60)], children=[
                mesh("Blade1", "box", [0, 0, 0], [0.6, 0.2, 10], (0.95, 0.95, 0.95, 1)), mesh("Blade2", "box", [0, 0, 0], [10, 0.2, 0.6], (0.95, 0.95, 0.95, 1))])]))

    def bullets(self, every=700):
        """Pylons beside the flight path whose bullets sweep across it low: fly high."""
        z = self.z_from - 400
        k = 0
        while z > self.z_to + 200:
            side = 1 if k % 2 == 0 else -1
            pid = self.nid("pylon")
            self.put(z, obj("Pylon", [side * 30, 0, z], id=pid, children=[mesh("Mast", "cylinder", [0, 12, 0], [3, 24, 3], (0.35, 0.35, 0.4, 1), solid=True)]))
            for b in range(4):
                ang = b * 90
                r = 32
                bx = side * 30 + r * math.cos(math.radians(ang))
                bz = z + r * math.sin(math.radians(ang))
                self.put(z, obj("Bullet", [bx, 12 + b * 3, bz], tag="Bullet", comps=[
                    comp("Rigidbody", isKinematic=True, useGravity=False), comp("SphereCollider", radius=1.2, isTrigger=True),
                    comp("MeshRenderer", mesh="sphere", size=[2.4, 2.4, 2.4], color=[1, 0.35, 0.15, 1], emissive=[1, 0.3, 0.1]),
                    comp("RotateAroundScript", target=pid, speed=(70 if k % 2 == 0 else -70))]))
            z -= every
            k += 1

    def from_level_six(self):
        """Lamps along the road from forest level 6 on: the later rides run at dusk."""
        z = self.z_from - 50
        while z > self.z_to:
            for side in (-1, 1):
                self.put(z, obj("Lamp", [side * (ROAD_HALF + 1.2), 0, z], comps=[comp("FromLevelSix", upperLimit=5)], children=[
                    mesh("Post", "cylinder", [0, 2.5, 0], [0.2, 5, 0.2], (0.3, 0.3, 0.32, 1)),
                    mesh("Light", "sphere", [0, 5.1, 0], [0.6, 0.6, 0.6], (1, 0.95, 0.7, 1), emissive=(1, 0.9, 0.6))]))
            z -= 120

    def chunk_objects(self):
        out, refs = [], []
        for cz in self.chunk_z:
            cid = "chunk%d" % int(cz)
            refs.append(cid)
            out.append(obj("Chunk %d" % int(cz), [0, 0, cz], id=cid, children=self.chunks[cz]))
        return out, refs


def finish_line(heli):
    w, h = (60, 50) if heli else (ROAD_HALF * 2 + 2, 6)
    y = 20 if heli else 0
    chk = [mesh("Check%d" % i, "box", [-w / 2 + (i + 0.5) * w / 8, h, 0], [w / 8, 1.2, 0.3], (1, 1, 1, 1) if i % 2 == 0 else (0.1, 0.1, 0.1, 1)) for i in range(8)]
    return obj("FinishLine", [0, y, 0], id="finishLine", children=[
        mesh("PostL", "box", [-w / 2, h / 2, 0], [0.8, h, 0.8], (0.9, 0.2, 0.2, 1)),
        mesh("PostR", "box", [w / 2, h / 2, 0], [0.8, h, 0.8], (0.9, 0.2, 0.2, 1))] + chk)


def vehicle_object(kind):
    """The player's vehicle from its template, with the course's hazard flag on its root."""
    flag = comp("HelicopterModeStones", Levelfail="failedPanel") if kind == "Helicopter" else comp("Stones", Plane="plane", Rail="rail")
    if os.path.exists(os.path.join(ASSETS, "templates", kind + ".json")):
        # Facing -z, the way the course runs; its HUD's pause button pauses the ride.
        return {"id": "vehicle", "template": kind, "name": kind, "rotation": [0, 180, 0], "components": [flag], "overrides": {
            "VehicleHud": {"components": {"VehicleHud": {"resumeButton": "pausePanel/main"}}},
            "VehicleHud/Pause": {"components": {"Button": {"onClick": run("PauseGame")}}}}}
    # Stand-in until the vehicle's template exists: a box on the road, a camera behind it.
    cam = obj("Camera", [0, 3.5, -9], (12, 0, 0), comps=[comp("Camera", fieldOfView=60)], tag="MainCamera")
    return obj(kind, [0, 1, 0], (0, 180, 0), id="vehicle", tag="bicycle", children=[cam], comps=[
        comp("Rigidbody", mass=150), comp("BoxCollider", size=[1, 1.4, 2.2]),
        comp("MeshRenderer", mesh="box", size=[1, 1.4, 2.2], color=[0.9, 0.5, 0.1, 1]), flag])


def scene(c, stretches, start_y, level_list, hint, extra_roots):
    chunks, refs = c.chunk_objects()
    roots = [
        obj("Sun", rot=(50, -35, 0), comps=[comp("Light", intensity=1.0)]),
        obj("Sky", comps=[comp("RenderSettings", skybox="SkyDay", fogStart=90, fogEnd=200)]),
        vehicle_object(c.vehicle),
        obj("Checkpoint Sound", comps=[comp("AudioSource", clip="checkpoint", volume=0.8)]),
        finish_line(c.heli),
        canvas(hint),
    ] + extra_roots + chunks
    roots.append(obj("Course", id="course", comps=[
        comp("CourseRun", vehicle="vehicle", levelList=level_list, stretchStart=[s for s, _ in stretches], stretchFinish=[f for _, f in stretches],
             startY=start_y, finishLine="finishLine", completePanel="completePanel", failedPanel="failedPanel", pausePanel="pausePanel",
             failText="failReason", completeText="opened", progressText="progress", fallHeight=-20),
        comp("CourseStreamer", vehicle="vehicle", chunks=refs, radius=210, behind=60, chunkLength=CHUNK)]))
    return roots


def plane_and_rail(train_z, rail_x=26, plane_z=-900):
    """The Plane that shows once the vehicle is past z -865 (and flies on ahead) and the
    train on the railway that starts at RailsDistance."""
    return [obj("PlaneTarget", [0, 70, -20000], id="planeTarget"),
            obj("Plane", [0, 60, plane_z], id="plane", active=False, comps=[comp("ModelRenderer", model="course_plane"),
                                                                           comp("MoveTowardsTarget", target="planeTarget", speed=45)]),
            # Facing -z, the way the course runs: it draws level with the vehicle and pulls ahead.
            obj("Train", [rail_x, 0, train_z], (0, 180, 0), id="rail", comps=[comp("ModelRenderer", model="course_train"),
                                                                dict(comp("Animator", controller="course_train"), enabled=False)])]


def railway(c, rail_x=26):
    for cz in c.chunk_z:
        c.chunks[cz].append(mesh("Ballast", "box", [rail_x, 0.1, 0], [4.5, 0.2, CHUNK], (0.45, 0.42, 0.4, 1), shadows=False))
        for side in (-0.75, 0.75):
            c.chunks[cz].append(mesh("Track", "box", [rail_x + side, 0.3, 0], [0.15, 0.2, CHUNK], (0.6, 0.6, 0.62, 1), shadows=False))


def write(name, comment, roots):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump({"comment": comment + " Written by Courses.gen.py.", "objects": roots}, f, indent=1)
        f.write("\n")


BIKE_HINT = "Ride: W / Up   Brake: Space   Steer: A D / arrows   Pause: Esc   - dodge the falling stones"

# Forest: one road from 1500 to -11150; level n rides stretch n (levels past 5 ride them again).
FOREST_STRETCHES = [(1480, -1000), (-950, -3450), (-3400, -6000), (-5950, -8600), (-8550, -11150)]


def forest():
    c = Course("GamePlayForest", 1500, -11150, "Bike", 7)
    c.ground(gaps=[(-2440, -2300), (-5300, -5160), (-7600, -7460), (-10400, -10260)])
    c.checkpoints()
    c.stones(STONE_WINDOWS, extra_from_level=5)
    c.animated_vehicles(STONE_WINDOWS[:6])
    c.group(-4700)
    # One village with traffic: the navigation bake covers one compact area per scene.
    c.traffic_loop(1200, "v")  # between the first two windows' cliffs
    c.from_level_six()
    railway(c)
    write("GamePlayForest", "The forest course: the bike on the forest road past every hazard window, one stretch per forest level.",
          scene(c, FOREST_STRETCHES, 0.6, "forest", BIKE_HINT, plane_and_rail(-1190)))


def train():
    c = Course("Train_Mode", 300, -2400, "Truck", 11)
    c.ground(gaps=[(-1000, -900)])
    c.checkpoints(200)
    c.stones(STONE_WINDOWS)
    c.animated_vehicles(STONE_WINDOWS[:6])
    c.traffic_loop(250, "v")
    railway(c)
    # The truck's depots: the balloon above the road heads for the selected truck's one.
    depots = []
    for i, z in enumerate([-2600, -2700, -2800]):
        depots.append(obj("Depot%d" % (i + 1), [10, 40, z], id="depot%d" % (i + 1)))
    balloon = obj("Balloon", [0, 45, 250], comps=[comp("MoveTowardsTarget", allTargets=["depot1", "depot2", "depot3"], standing=True, speed=9)], children=[
        mesh("Envelope", "sphere", [0, 0, 0], [8, 10, 8], (0.95, 0.4, 0.3, 1)), mesh("Basket", "box", [0, -6.5, 0], [1.8, 1.4, 1.8], (0.55, 0.4, 0.25, 1))])
    write("Train_Mode", "The train course: the truck on the road beside the railway; the train starts at RailsDistance.",
          scene(c, [(280, -2300)], 1.0, "train", "Drive: W / Up   Reverse: S   Brake: Space   Steer: A D   Lights: L Z X   Pause: Esc", plane_and_rail(-1190) + depots + [balloon]))


def helicopter():
    c = Course("HeliCopterMode", 1500, -11300, "Helicopter", 13, heli=True)
    c.ground()
    c.put(1480, mesh("Helipad", "box", [0, 0.1, 1480], [14, 0.2, 14], (0.35, 0.35, 0.38, 1), solid=True, shadows=False))
    c.put(1480, mesh("Helipad mark", "box", [0, 0.22, 1480], [8, 0.04, 1.2], (1, 1, 1, 1), shadows=False))
    c.checkpoints(500)
    c.stones(HELI_WINDOWS)
    c.bullets()
    write("HeliCopterMode", "The helicopter course: through the canyon past every hazard window; the bullets sweep low, the stones fall from the rim.",
          scene(c, [(1480, -11250)], 2.0, "train", "Fly: W / S   Turn: A D   Up: Space   Down: Ctrl   Pause: Esc   - keep clear of the bullets", []))


if __name__ == "__main__":
    write_assets()
    forest()
    train()
    helicopter()
