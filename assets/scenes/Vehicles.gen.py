#!/usr/bin/env python3
"""Writes the player's vehicles as templates and the yard they are tried in:
assets/templates/Bike.json, Truck.json, Helicopter.json (each root tagged "bicycle", the
course vehicle), VehicleCamera.json (the chase camera) and VehicleHud.json (the on-screen
controls), which each vehicle carries inside it, and assets/scenes/VehicleYard.json (a flat yard with ramps where each vehicle
can be driven), and the riders' seated models assets/models/rider_*.json. The bicycles are built part by part from assets/models/bike_*.json, so
that the bike selection screen and the ride show the same bikes. Run it after changing a
vehicle; the JSON is what the game loads. docs/vehicles.md describes the result."""
import json, os, sys
import functools
import scenegen
from scenegen import comp, call

obj = functools.partial(scenegen.obj, digits=4)

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)

def mesh(shape, size, colour, emissive=None, shadows=True, enabled=None):
    f = {"mesh": shape, "size": [round(v, 4) for v in size], "color": list(colour) + ([1] if len(colour) == 3 else [])}
    if emissive: f["emissive"] = list(emissive)
    if not shadows: f["castShadows"] = False
    return comp("MeshRenderer", enabled=enabled, **f)

def part(name, shape, size, pos, colour, rot=None, **kw):
    return obj(name, pos=pos, rot=rot, comps=[mesh(shape, size, colour, **kw)])

def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")

TYRE, HUB = (0.16, 0.16, 0.18), (0.85, 0.85, 0.88)

# --- the bike -----------------------------------------------------------------------------
BIKES = ["bike_city", "bike_mountain", "bike_racer", "bike_chopper"]
RIDERS = [("Mom", "mother"), ("Dad", "husband"), ("Kid", "child")]
WHEEL_R = 0.34

def bike_model(name):
    """One bicycle model as objects: the frame parts, and a "steer" node (its own renderer
    off in the scene) that carries the fork, the bars and the "cycleHandle" grips. The
    wheels are the bike's shared visible wheels, not the model's."""
    m = json.load(open(os.path.join(ASSETS, "models", name + ".json")))
    colours = {k: v["colour"] for k, v in m["materials"].items()}
    frame, steer = [], []
    for p in m["parts"]:
        if p["name"].startswith(("wheel", "hub")): continue
        o = part(p["name"], p["shape"], p["size"], p["position"], colours[p["material"]], rot=p.get("rotation"))
        (steer if p["name"] in ("fork", "bars") else frame).append(o)
    bars = next(p for p in m["parts"] if p["name"] == "bars")
    grips = part("cycleHandle", "cylinder", [0.05, 0.62, 0.05], bars["position"], (0.1, 0.1, 0.1), rot=[0, 0, 90])
    steer_node = obj("steer", comps=[mesh("box", [0.06, 0.3, 0.06], (0.9, 0.2, 0.9), enabled=False)],
                     children=steer + [grips])
    return obj(name, id=name, children=frame + [steer_node])

def bike_wheel(name, id, z, visible):
    kids = [part("Hub", "cylinder", [0.2, 0.1, 0.2], [0, 0, 0], HUB), part("Spoke", "box", [0.6, 0.03, 0.03], [0, 0, 0], HUB)] if visible else None
    comps = [mesh("cylinder", [2 * WHEEL_R, 0.07, 2 * WHEEL_R], TYRE)] if visible else None
    return obj(name, id=id, pos=[0, WHEEL_R, z], rot=[0, 0, 90], comps=comps, children=kids)

SEAT_TOP, SEAT_Z = 0.89, -0.26

def rider_model(model):
    """A seated, riding pose of a family member's model, written as rider_MODEL: the
    legs forward from the hips to the pedals, the body leaning forward, the arms reaching
    for the bars."""
    m = json.load(open(os.path.join(ASSETS, "models", model + ".json")))
    parts = []
    for p in m["parts"]:
        p = dict(p)
        n = p["name"]
        if n in ("legL", "legR"):
            p["rotation"] = [-30, 0, 4 if n == "legL" else -4]
            p["position"] = [p["position"][0] * 1.5] + p["position"][1:]
        elif n == "body":
            p["rotation"] = [20, 0, 0]
        elif n in ("armL", "armR"):
            p["rotation"] = [-72, 0, -6 if n == "armL" else 6]
        elif n == "skirt":
            p["rotation"] = [-30, 0, 0]
        parts.append(p)
    out = {"name": "rider_" + model, "materials": m["materials"], "parts": parts}
    write(os.path.join(ASSETS, "models", "rider_" + model + ".json"), out)
    hip = next(p for p in m["parts"] if p["name"] == "legL")["position"][1]
    return "rider_" + model, SEAT_TOP - hip

def rider(name, model, active):
    posed, y = rider_model(model)
    return obj(name, id=name.lower(), pos=[0, y, SEAT_Z], comps=[comp("ModelRenderer", model=posed)], active=active)

def carried(root_id, distance, height, look, extra=()):
    """The chase camera and the on-screen controls every vehicle template carries."""
    return [{"id": "cam", "template": "VehicleCamera", "overrides": {"": {"components": {"BikeCamera": {
                "target": root_id, "distance": distance, "height": height, "lookHeight": look}}}}},
            {"id": "hud", "template": "VehicleHud", "overrides": {"": {"components": {"VehicleHud": {
                "vehicle": root_id, "extraControls": list(extra)}}}}}]

def bike_template():
    root = obj("Bike", id="bike", tag="bicycle", comps=[
        comp("Rigidbody", mass=90),
        comp("BoxCollider", size=[0.3, 0.5, 1.5], center=[0, 0.6, 0]),
        comp("controlHub"),
        comp("VehicleWheels", wheels=["rigFront", "rigBack"], radius=WHEEL_R, suspensionRest=0.22,
             suspensionTravel=0.15, stiffness=60, dampingCompression=5, dampingRelaxation=3,
             frictionSlip=3, rollInfluence=0),
        comp("BikeController"),
        comp("VehicleControls"),
        comp("CycleWheelMovement", WheelFront="rigFront", WheelBack="rigBack",
             cycleWheelFront="wheelFront", cycleWheelBack="wheelBack", bikes=BIKES),
        comp("VellExtensionMultiPlayerBike", bikeCameraScript="cam", players=[r[0].lower() for r in RIDERS]),
    ], children=[
        bike_wheel("RigFront", "rigFront", 0.55, False),
        bike_wheel("RigBack", "rigBack", -0.55, False),
        bike_wheel("WheelFront", "wheelFront", 0.55, True),
        bike_wheel("WheelBack", "wheelBack", -0.55, True),
        obj("Models", children=[bike_model(b) for b in BIKES]),
        obj("Riders", children=[rider(n, m, i == 0) for i, (n, m) in enumerate(RIDERS)]),
    ] + carried("bike", 5.0, 2.2, 1.1))
    return {"root": root}

# --- the truck ----------------------------------------------------------------------------
TRUCKS = [("Truck1", (0.92, 0.35, 0.3), "box"), ("Truck2", (0.3, 0.6, 0.9), "tank"), ("Truck3", (0.98, 0.75, 0.25), "flat")]
AMBER, WHITE = (1.0, 0.6, 0.1), (1.0, 0.95, 0.75)

def lamp(name, pos, colour, size=(0.28, 0.2, 0.06)):
    return part(name, "box", size, pos, colour, emissive=colour, shadows=False)

def truck_lights(n):
    head = obj("HeadLight", id=f"head{n}", active=False, children=[
        lamp("LampL", [-0.7, 1.0, 2.33], WHITE), lamp("LampR", [0.7, 1.0, 2.33], WHITE),
        part("BeamL", "cone", [1.6, 5.0, 1.0], [-0.7, 0.9, 4.8], (1, 0.95, 0.7, 0.18), rot=[90, 0, 0], shadows=False),
        part("BeamR", "cone", [1.6, 5.0, 1.0], [0.7, 0.9, 4.8], (1, 0.95, 0.7, 0.18), rot=[90, 0, 0], shadows=False)])
    def indicator(side, x):
        return obj(f"{side}Indicator", id=f"{side.lower()}{n}", active=False, comps=[comp("Blinker")], children=[
            lamp("Front", [x, 1.3, 2.33], AMBER, (0.2, 0.14, 0.06)), lamp("Back", [x * 0.95, 1.05, -2.36], AMBER, (0.2, 0.14, 0.06)),
            lamp("Side", [x * 1.02, 1.35, 1.6], AMBER, (0.04, 0.12, 0.2))])
    return [head, indicator("Left", -0.92), indicator("Right", 0.92)]

def truck_body(n, name, colour, kind):
    cab = [part("Cab", "box", [1.9, 1.5, 1.6], [0, 1.45, 1.5], colour),
           part("Windscreen", "box", [1.7, 0.6, 0.05], [0, 1.75, 2.31], (0.55, 0.75, 0.9)),
           part("Bumper", "box", [2.0, 0.25, 0.2], [0, 0.7, 2.35], (0.35, 0.35, 0.38)),
           part("Chassis", "box", [1.7, 0.3, 4.6], [0, 0.75, 0], (0.3, 0.3, 0.32)),
           part("SideWindowL", "box", [0.05, 0.5, 0.7], [-0.96, 1.75, 1.55], (0.55, 0.75, 0.9)),
           part("SideWindowR", "box", [0.05, 0.5, 0.7], [0.96, 1.75, 1.55], (0.55, 0.75, 0.9)),
           part("RearBumper", "box", [2.0, 0.2, 0.15], [0, 0.7, -2.32], (0.35, 0.35, 0.38)),
           lamp("TailL", [-0.7, 0.85, -2.36], (0.9, 0.1, 0.1), (0.3, 0.14, 0.05)),
           lamp("TailR", [0.7, 0.85, -2.36], (0.9, 0.1, 0.1), (0.3, 0.14, 0.05))]
    if kind == "box": load = [part("Cargo", "box", [2.0, 1.9, 3.0], [0, 1.85, -0.8], (0.95, 0.93, 0.88)),
                              part("Stripe", "box", [2.04, 0.25, 3.04], [0, 1.5, -0.8], colour),
                              part("DoorLine", "box", [0.04, 1.7, 0.04], [0, 1.85, -2.31], (0.7, 0.7, 0.7))]
    elif kind == "tank": load = [part("Tank", "capsule", [1.6, 3.0, 1.6], [0, 1.65, -0.8], (0.85, 0.87, 0.9), rot=[90, 0, 0])]
    else: load = [part("Bed", "box", [2.0, 0.2, 3.0], [0, 1.0, -0.8], colour), part("Crate", "box", [1.0, 0.8, 1.0], [0.3, 1.5, -1.2], (0.75, 0.55, 0.35))]
    return obj(name, id=f"body{n}", children=cab + load + truck_lights(n))

def truck_wheel(name, id, x, z):
    return obj(name, id=id, pos=[x, 0.45, z], rot=[0, 0, 90], comps=[mesh("cylinder", [0.9, 0.35, 0.9], TYRE)],
               children=[part("Hub", "cylinder", [0.45, 0.37, 0.45], [0, 0, 0], HUB)])

def round_button(name, caption, anchor, pos, clicks, id=None, colour=(0.3, 0.7, 0.45, 0.9), size=(170, 170), font=56, active=None):
    w, h = size
    return obj(name, id=id, active=active, comps=[
        comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5], position=list(pos), size=[w, h]),
        comp("Image", color=list(colour), cornerRadius=min(w, h) / 2),
        comp("Button", onClick=clicks)],
        children=[obj("Label", comps=[
            comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
            comp("Text", text=caption, fontSize=font, color=[1, 1, 1, 1], bold=True, alignment=1, outline=3, outlineColor=[0, 0, 0, 0.6])])])

def light_buttons():
    lm = lambda op: [call("truck", "LightsManager", op)]
    on, off = (0.35, 0.38, 0.45, 0.85), (0.95, 0.62, 0.15, 0.95)
    top = (1, 1)
    b = lambda name, cap, x, op, c, id: round_button(name, cap, top, (x, -300), lm(op), id=id, colour=c, size=(150, 110), font=40)
    return obj("LightButtons", id="lightButtons", comps=[comp("Canvas", sortingOrder=11),
                                       comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0])], children=[
        b("LeftIndicatorOn", "<", -460, "leftIndicatorOnFunction", on, "leftOn"),
        b("LeftIndicatorOff", "<", -460, "leftIndicatorOffFunction", off, "leftOff"),
        b("HeadLightOn", "Light", -290, "headLightOnFunction", on, "headOn"),
        b("HeadLightOff", "Light", -290, "headLightOffFunction", off, "headOff"),
        b("RightIndicatorOn", ">", -120, "rightIndicatorOnFunction", on, "rightOn"),
        b("RightIndicatorOff", ">", -120, "rightIndicatorOffFunction", off, "rightOff")])

def truck_template():
    wheels = [("WheelFL", "wFL", -0.95, 1.45), ("WheelFR", "wFR", 0.95, 1.45), ("WheelBL", "wBL", -0.95, -1.45), ("WheelBR", "wBR", 0.95, -1.45)]
    ids = range(1, len(TRUCKS) + 1)
    root = obj("Truck", id="truck", tag="bicycle", comps=[
        comp("Rigidbody", mass=1500),
        comp("BoxCollider", size=[2.0, 1.6, 4.6], center=[0, 1.45, 0]),
        comp("controlHub"),
        comp("VehicleWheels", wheels=[w[1] for w in wheels], radius=0.45, suspensionRest=0.3,
             suspensionTravel=0.2, stiffness=32, dampingCompression=4.5, dampingRelaxation=2.8,
             frictionSlip=2.2, rollInfluence=0.05),
        comp("TruckController"),
        comp("VehicleControls"),
        comp("TruckChoice", trucks=[f"body{n}" for n in ids]),
        comp("LightsManager", headLights=[f"head{n}" for n in ids], leftIndicators=[f"left{n}" for n in ids],
             rightIndicators=[f"right{n}" for n in ids], leftIndicatorOnUI="leftOn", leftIndicatorOffUI="leftOff",
             rightIndicatorOnUI="rightOn", rightIndicatorOffUI="rightOff", headLightOnUI="headOn", headLightOffUI="headOff"),
    ], children=[obj("Bodies", children=[truck_body(n, *t) for n, t in zip(ids, TRUCKS)])] +
        [truck_wheel(*w) for w in wheels] + [light_buttons()] + carried("truck", 9.0, 4.0, 1.8, ["lightButtons"]))
    return {"root": root}

# --- the helicopter -----------------------------------------------------------------------
def helicopter_template():
    red, dark, glass = (0.9, 0.3, 0.3), (0.25, 0.25, 0.3), (0.55, 0.78, 0.92)
    blades = [part("BladeA", "box", [0.06, 0.25, 8.0], [0, 0, 0], dark), part("BladeB", "box", [0.06, 8.0, 0.25], [0, 0, 0], dark)]
    body = obj("Body", id="heliBody", pos=[0, 0, 0], children=[
        part("Cabin", "sphere", [2.2, 2.0, 3.0], [0, 1.3, 0.5], red),
        part("Window", "sphere", [1.8, 1.3, 1.6], [0, 1.55, 1.35], glass),
        part("Boom", "box", [0.4, 0.4, 4.0], [0, 1.5, -2.6], red),
        part("Fin", "box", [0.12, 1.2, 0.7], [0, 2.1, -4.4], red),
        part("Mast", "cylinder", [0.3, 0.6, 0.3], [0, 2.5, 0.3], dark),
        obj("Rotor", pos=[0, 2.85, 0.3], rot=[0, 0, 90], comps=[comp("RotateWheel", speed=900)], children=blades),
        obj("TailRotor", pos=[0.28, 2.1, -4.5], comps=[comp("RotateWheel", speed=1400)],
            children=[part("Blade", "box", [0.05, 1.3, 0.15], [0, 0, 0], dark)]),
        part("SkidL", "box", [0.12, 0.12, 3.2], [-0.9, 0.06, 0.4], dark),
        part("SkidR", "box", [0.12, 0.12, 3.2], [0.9, 0.06, 0.4], dark),
        part("StrutL", "box", [0.1, 0.5, 0.1], [-0.75, 0.35, 0.4], dark),
        part("StrutR", "box", [0.1, 0.5, 0.1], [0.75, 0.35, 0.4], dark)])
    root = obj("Helicopter", id="heli", tag="bicycle", comps=[
        comp("Rigidbody", mass=1200, useGravity=False),
        comp("BoxCollider", size=[2.2, 2.2, 6.0], center=[0, 1.3, -0.8]),
        comp("controlHub"),
        comp("HelicopterController", body="heliBody"),
        comp("VehicleControls"),
    ], children=[body] + carried("heli", 14.0, 5.0, 1.5))
    return {"root": root}

# --- camera and HUD -----------------------------------------------------------------------
def camera_template():
    return {"root": obj("VehicleCamera", tag="MainCamera", pos=[0, 3, -7], comps=[
        comp("Camera", fieldOfView=60), comp("BikeCamera")])}

def hud_template():
    hud = lambda op: [call("hud", "VehicleHud", op)]
    grey, red, blue = (0.35, 0.38, 0.45, 0.8), (0.85, 0.3, 0.3, 0.85), (0.25, 0.55, 0.9, 0.85)
    kids = [
        round_button("Left", "<", (0, 0), (150, 150), [], id="left", colour=grey, size=(190, 190), font=90),
        round_button("Right", ">", (0, 0), (370, 150), [], id="right", colour=grey, size=(190, 190), font=90),
        round_button("Throttle", "GO", (1, 0), (-150, 190), [], id="throttle", size=(200, 260), font=60),
        round_button("Brake", "STOP", (1, 0), (-370, 150), [], id="brake", colour=red, size=(190, 190), font=46),
        round_button("Up", "UP", (1, 0), (-150, 420), [], id="up", colour=blue, size=(170, 150), font=44),
        round_button("Down", "DOWN", (1, 0), (-340, 380), [], id="down", colour=blue, size=(170, 150), font=40),
        round_button("Reset", "RESET", (0, 1), (130, -90), [], id="reset", colour=grey, size=(200, 110), font=40),
        round_button("Pause", "II", (1, 1), (-90, -90), hud("PauseGame"), id="pause", colour=grey, size=(120, 120), font=56),
    ]
    root = obj("VehicleHud", id="hud", comps=[
        comp("Canvas", sortingOrder=10),
        comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
        comp("VehicleHud", throttleButton="throttle", brakeButton="brake", leftButton="left", rightButton="right",
             upButton="up", downButton="down", resetButton="reset", pauseButton="pause"),
    ], children=kids)
    return {"root": root}

# --- the yard -----------------------------------------------------------------------------
def block(name, pos, size, colour, rot=None):
    return obj(name, pos=pos, rot=rot, comps=[comp("BoxCollider", size=list(size)), mesh("box", size, colour)])

def yard(vehicle):
    grass, sand, stone = (0.62, 0.82, 0.52), (0.95, 0.82, 0.58), (0.85, 0.83, 0.8)
    objs = [
        obj("Sun", rot=[50, -35, 0], comps=[comp("Light")]),
        obj("Sky", comps=[comp("RenderSettings", skybox="SkyDay")]),
        obj("SoundManager", id="sounds", comps=[comp("SoundManager", button="click", soundSource="sfx")],
            children=[obj("SoundSource", id="sfx", comps=[comp("AudioSource")])]),
        block("Ground", [0, -0.5, 0], [600, 1, 600], grass),
        block("Track", [0, 0.01, 20], [12, 0.02, 120], stone),
        block("RampLow", [0, 0.45, 30], [6, 0.3, 8], sand, rot=[-8, 0, 0]),
        block("RampHigh", [-20, 0.9, 10], [6, 0.4, 12], sand, rot=[-12, 0, 0]),
        block("Deck", [-20, 1.2, 21], [6, 2.4, 10], sand),
        block("Wall", [25, 1, 20], [1, 2, 30], (0.96, 0.9, 0.8)),
    ]
    for i, z in enumerate(range(-10, 80, 12)):
        objs.append(part(f"Cone{i}", "cone", [0.5, 0.8, 0.5], [6.5, 0.4, z], (1, 0.5, 0.2)))
        objs.append(part(f"Tree{i}", "cone", [2.4, 4.0, 2.4], [-9 - (i % 3) * 3, 2.5, z + 4], (0.35, 0.65, 0.4)))
        objs.append(part(f"Trunk{i}", "cylinder", [0.4, 1.0, 0.4], [-9 - (i % 3) * 3, 0.5, z + 4], (0.55, 0.38, 0.25)))
    objs += [
        {"id": "vehicle", "template": vehicle, "position": [0, 2.0 if vehicle == "Helicopter" else 0.1, 0]},
    ]
    return objs

def main():
    write(os.path.join(ASSETS, "templates", "Bike.json"), bike_template())  # and the rider models
    write(os.path.join(ASSETS, "templates", "Truck.json"), truck_template())
    write(os.path.join(ASSETS, "templates", "Helicopter.json"), helicopter_template())
    write(os.path.join(ASSETS, "templates", "VehicleCamera.json"), camera_template())
    write(os.path.join(ASSETS, "templates", "VehicleHud.json"), hud_template())
    for name, vehicle in (("VehicleYard", "Bike"), ("VehicleYardTruck", "Truck"), ("VehicleYardHelicopter", "Helicopter")):
        write(os.path.join(HERE, name + ".json"), {
            "comment": f"Written by Vehicles.gen.py. A flat yard with a track, two ramps and a wall where the {vehicle.lower()} is driven (tests and screenshots).",
            "objects": yard(vehicle)})

if __name__ == "__main__":
    main()
