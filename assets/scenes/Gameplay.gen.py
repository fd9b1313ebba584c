#!/usr/bin/env python3
"""Writes assets/scenes/Gameplay.json: the house, yard, street and market, the family,
the car, the ten household levels (child k of the level handler is level index k), the
panels and their buttons. Run it after changing a level; the JSON is what the game loads.
Coordinates: metres, x east, z north, y up; the household ground is at y = 6.98."""
import json, os
from scenegen import comp, obj, call

G = 6.98          # household ground
CUBE_Y = G + 1.2  # cube centre (2.4 m cube standing on the ground)
objects = []

def box(name, centre, size, colour, walk=False, solid=True):
    cs = []
    if solid: cs.append(comp("BoxCollider", size=list(size)))
    if walk: cs.append(comp("NavWalkable", size=list(size)))
    cs.append(comp("MeshRenderer", mesh="box", size=list(size), color=colour))
    return obj(name, centre, comps=cs)

def wall(name, x0, z0, x1, z1, colour=(0.96, 0.92, 0.84, 1)):
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = max(abs(x1 - x0), 0.3), max(abs(z1 - z0), 0.3)
    return box(name, (cx, G + 1.5, cz), (sx, 3, sz), list(colour))

def model(name, m, pos, yaw=0, id=None, active=None, extra=None, children=None, tag=None):
    cs = [comp("ModelRenderer", model=m)] + (extra or [])
    return obj(name, pos, (0, yaw, 0), cs, children, id=id, active=active, tag=tag)

def prop(name, shape, pos, size, colour, id=None, active=None):
    return obj(name, pos, comps=[comp("MeshRenderer", mesh=shape, size=list(size), color=list(colour))], id=id, active=active)

# --- UI ---------------------------------------------------------------------------------
def rect(x, y, w, h, anchor=(0, 0)):
    """A rect placed at (x, y) of the 1920 x 1080 reference layout, kept at that distance
    from its anchor (0..1 of the canvas or panel) when the window has another shape."""
    ax, ay = anchor
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5],
                position=[x - ax * 1920, y - ay * 1080], size=[w, h])

# Anchors of the HUD: corners and edges of the window, the centre for panels' content.
TOP_LEFT, TOP, TOP_RIGHT, RIGHT, BOTTOM, CENTRE = (0, 1), (0.5, 1), (1, 1), (1, 0.5), (0.5, 0), (0.5, 0.5)

def label(text, size=52, colour=(1, 1, 1, 1)):
    return obj("Label", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
                               comp("Text", text=text, fontSize=size, color=list(colour), bold=True, alignment=1)])

def button(name, text, x, y, clicks, id=None, active=None, w=360, h=130, colour=(0.3, 0.7, 0.45, 1), anchor=CENTRE):
    return obj(name, id=id, active=active, comps=[rect(x, y, w, h, anchor), comp("Image", color=list(colour), cornerRadius=h / 2),
               comp("Button", onClick=clicks)], children=[label(text)])

def mgr(op): return [call("mgr", "Manager", op)]

def panel(name, id, title, buttons, active=False, colour=(0.1, 0.12, 0.2, 0.85)):
    kids = [obj("Title", comps=[rect(960, 760, 1400, 140, CENTRE), comp("Text", text=title, fontSize=90, color=[1, 1, 1, 1], bold=True, alignment=1)])]
    kids += buttons
    return obj(name, id=id, active=active, comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
               comp("Image", color=list(colour)), comp("ShowHide")], children=kids)

# HUD text is white with a dark outline, so it reads on any sky, day or night.
OUTLINE = dict(outline=4, outlineColor=[0.05, 0.05, 0.1, 0.9])

def text(name, id, x, y, w, h, t="", size=48, anchor=(0, 0)):
    return obj(name, id=id, comps=[rect(x, y, w, h, anchor), comp("Text", text=t, fontSize=size, color=[1, 1, 1, 1], bold=True, alignment=1, **OUTLINE)])

CONTROLS_HINT = ("Walk: W A S D or arrows    Run: hold Shift    Interact: Enter or E    Pause: Esc\n"
                 "Gamepad: left stick to walk, hold LB to run, A to interact, Start to pause")

def result_panel(name, id, title, main, colour=(0.1, 0.12, 0.2, 0.85), settings=False):
    """A pause or result panel from the ResultPanel template: its title, an optional main
    button (label, on-click) and the restart, home and levels buttons."""
    o = {"id": id, "template": "ResultPanel", "name": name, "active": False, "overrides": {
        "": {"components": {"Image": {"color": list(colour)}}},
        "Title": {"components": {"Text": {"text": title}}},
        "PlayAgain": {"components": {"Button": {"onClick": mgr("restart")}}},
        "Home": {"components": {"Button": {"onClick": mgr("home")}}},
        "Levels": {"components": {"Button": {"onClick": mgr("levelSelection")}}}}}
    if settings:  # the settings panel (the menus' template), above the pause panel
        o["overrides"]["Settings"] = {"active": True, "components": {"Button": {"onClick": [call("settingsPanel", "ShowHide", "Show")]}}}
    if main:
        o["overrides"]["Main"] = {"components": {"Text": {"text": main[0]}, "Button": {"onClick": main[1]}}}
    else:
        o["overrides"]["Main"] = {"active": False}
    return o

canvas_children = [
    text("Timer", "timer", 1780, 1020, 260, 90, "", 64, TOP_RIGHT),
    text("Objective", "mainObjective", 1000, 1020, 1200, 90, "", 40, TOP),
    obj("Objective2", id="mainObjective2", active=False, comps=[rect(1000, 935, 1200, 50, TOP), comp("Text", text="", fontSize=30, color=[1, 1, 1, 1], **OUTLINE)]),
    button("Pause", "Pause", 110, 1020, mgr("PauseGame"), id="pauseBtn", w=180, h=100, colour=(0.5, 0.5, 0.6, 1), anchor=TOP_LEFT),
    # One action button shows at a time (HudButtons), all in the same place.
    button("Interact", "Interact", 1650, 330, mgr("CheckTaskManager"), id="interactBtn", active=False, colour=(0.95, 0.6, 0.2, 1), anchor=RIGHT),
    button("Drive", "Drive", 1650, 330, mgr("DriveCar"), id="driveBtn", active=False, colour=(0.25, 0.55, 0.9, 1), anchor=RIGHT),
    button("LeaveCar", "Leave car", 1650, 330, mgr("DriveOutCar"), id="leaveBtn", active=False, colour=(0.55, 0.35, 0.85, 1), anchor=RIGHT),
    button("PickUp", "Pick up", 1650, 330, mgr("PickUpBox"), id="pickBtn", active=False, colour=(0.3, 0.7, 0.45, 1), anchor=RIGHT),
    button("Drop", "Drop", 1650, 330, mgr("DropBox"), id="dropBtn", active=False, colour=(0.3, 0.7, 0.45, 1), anchor=RIGHT),
    button("WakeUp", "Wake up", 1650, 330, mgr("wakupeveryone"), id="wakeBtn", active=False, colour=(0.9, 0.4, 0.5, 1), anchor=RIGHT),
    obj("CarUI", id="carUI", active=False, comps=[rect(960, 200, 900, 90, BOTTOM), comp("Text", text="Everyone is in the car!", fontSize=46, color=[1, 1, 1, 1], bold=True, alignment=1, **OUTLINE)]),
    panel("ObjectivesPanel", "objectivesPanel", "Your task", [
        obj("ObjectiveText", id="objectiveText", comps=[rect(960, 580, 1400, 240, CENTRE), comp("Text", text="", fontSize=56, color=[1, 1, 1, 1], alignment=1)]),
        obj("ControlsHint", comps=[rect(960, 420, 1700, 100, CENTRE), comp("Text", text=CONTROLS_HINT, fontSize=34, color=[0.85, 0.9, 1, 1], alignment=1)]),
        button("OK", "OK", 960, 300, mgr("ObjectivesOk") + [call("objectivesPanel", "ShowHide", "Hide")], colour=(0.3, 0.7, 0.45, 1)),
    ], active=True),
    result_panel("PausePanel", "pausePanel", "Paused", ("Resume", mgr("ResumeGame")), settings=True),
    result_panel("PausePanel2", "pausePanel2", "Paused", ("Resume", mgr("ResumeGame")), settings=True),
    result_panel("CompletePanel", "completePanel", "Level complete!", ("Next level", mgr("nextLevel")), (0.12, 0.4, 0.2, 0.88)),
    result_panel("FailedPanel", "failedPanel", "Time is up", ("Revive", [call("lh", "LevelHandler", "Revive")]), (0.45, 0.12, 0.12, 0.88)),
    panel("ViewingAd", "viewingAd", "Ad coming up...", []),
    panel("ConnectInternet", "connectPanel", "Connect to the internet to revive", [button("Close", "OK", 960, 400, [call("connectPanel", "ShowHide", "Hide")])]),
    panel("Loading", "loadingImage", "Loading...", [], colour=(0.05, 0.05, 0.08, 1)),
]
# Keys and gamepad: one action button and one pause button at a time (most relevant
# first); Interact presses the shown action button, Escape / Start pause and resume.
hud_buttons = comp("HudButtons",
    actionButtons=["leaveBtn", "carLeaveBtn", "dropBtn", "pickBtn", "interactBtn", "wakeBtn", "driveBtn"],
    pauseButtons=["carPauseBtn", "pauseBtn"],
    resumeButtons=["pausePanel/main", "pausePanel2/main"])
canvas_children.append({"id": "settingsPanel", "template": "SettingsPanel", "active": False})
objects.append(obj("Canvas", comps=[comp("Canvas", sortingOrder=1), hud_buttons], children=canvas_children))

# --- world ------------------------------------------------------------------------------
objects.append(obj("Sun", id="sun", rot=(50, -35, 0), comps=[comp("Light", intensity=1.0)]))
objects.append(obj("Sky", comps=[comp("RenderSettings", skybox="SkyDay")]))
env = []
env.append(box("Ground", (0, G - 0.5, -6), (150, 1, 56), [0.62, 0.8, 0.5, 1], walk=True))
env.append(prop("Street", "box", (0, G + 0.01, -14), (150, 0.02, 6), (0.3, 0.3, 0.33, 1)))
# Floors by room: tiles in the kitchen and the bathroom, wood in the living room and the
# bedrooms, a carpet by the parents' bed.
WOOD, TILES = (0.78, 0.6, 0.42, 1), (0.74, 0.78, 0.8, 1)
env += [prop("KitchenFloor", "box", (-8, G + 0.01, 4), (8, 0.02, 8), TILES),
        prop("LivingFloor", "box", (4, G + 0.01, 4), (16, 0.02, 8), WOOD),
        prop("KidsFloor", "box", (-8, G + 0.01, 12), (8, 0.02, 8), (0.85, 0.68, 0.5, 1)),
        prop("BathFloor", "box", (-1, G + 0.01, 12), (6, 0.02, 8), (0.7, 0.82, 0.88, 1)),
        prop("ParentsFloor", "box", (7, G + 0.01, 12), (10, 0.02, 8), WOOD),
        prop("ParentsRug", "box", (8, G + 0.025, 11.6), (3, 0.01, 1.6), (0.55, 0.35, 0.45, 1)),
        prop("LivingRug", "box", (7, G + 0.025, 4.6), (3.4, 0.01, 2.2), (0.45, 0.55, 0.7, 1)),
        prop("Path", "box", (0, G + 0.01, -5.5), (1.6, 0.02, 5), (0.75, 0.72, 0.66, 1)),
        prop("Driveway", "box", (16, G + 0.01, -5.5), (6, 0.02, 11), (0.52, 0.52, 0.54, 1))]
env.append(prop("GarageFloor", "box", (16, G + 0.01, 5), (8, 0.02, 10), (0.6, 0.6, 0.62, 1)))
W = []
# outer walls (front door x -1..1 at z = 0)
# The back and side walls are split by the room behind them, so a wall in the camera's
# way fades one room's side at a time. The front stays in two halves either side of the
# door: the camera often stands right in front of it, where a smaller piece left solid
# would fill the picture.
W += [wall("FrontWallWest", -12, 0, -1, 0), wall("FrontWallEast", 1, 0, 12, 0),
      wall("BackWallKids", -12, 16, -4, 16), wall("BackWallBath", -4, 16, 2, 16), wall("BackWallParents", 2, 16, 12, 16),
      wall("WestWallKitchen", -12, 0, -12, 8), wall("WestWallKids", -12, 8, -12, 16),
      wall("EastWallLiving", 12, 0, 12, 8), wall("EastWallParents", 12, 8, 12, 16)]
# the z = 8 wall with the kids' (x -9..-7), bathroom (x -2..0) and parents' (x 6..8) doors
W += [wall("MidWall1", -12, 8, -9, 8), wall("MidWall2", -7, 8, -2, 8), wall("MidWall3", 0, 8, 6, 8), wall("MidWall4", 8, 8, 12, 8)]
W += [wall("KidsBathWall", -4, 8, -4, 16), wall("BathParentsWall", 2, 8, 2, 16)]
# garage: back and east walls; open to the driveway at z = 0
W += [wall("GarageBack", 12, 10, 20, 10), wall("GarageEast", 20, 0, 20, 10)]
env += W
# Windows: glass panes through the outer walls (seen through, so they never hide her).
GLASS = [0.6, 0.8, 0.95, 0.55]
def window(name, x, z, along_x):
    size = (1.6, 1.2, 0.36) if along_x else (0.36, 1.2, 1.6)
    return obj(name, (x, G + 1.6, z), comps=[comp("MeshRenderer", mesh="box", size=list(size), color=GLASS, castShadows=False)])
env += [window("WindowKitchen", -8, 0, True), window("WindowLiving", 6, 0, True), window("WindowLiving2", 9.5, 0, True),
        window("WindowKids", -8, 16, True), window("WindowParents", 7, 16, True), window("WindowBath", -1, 16, True),
        window("WindowKitchenWest", -12, 4, False), window("WindowKidsWest", -12, 12, False),
        window("WindowLivingEast", 12, 3, False), window("WindowParentsEast", 12, 13, False)]
# The street: neighbours' houses across the road (walls, a roof, a door and windows),
# trees, a post box and a lamp post or two. Solid where a car could hit them.
def house(name, x, z, wall_colour, roof_colour):
    kids = [prop("Roof", "box", (0, 4.6, 0), (9.4, 0.5, 7.4), roof_colour),
            prop("RoofTop", "box", (0, 5.2, 0), (7, 0.7, 5), roof_colour),
            prop("Door", "box", (0, 1.1, 3.02), (1.2, 2.2, 0.06), (0.5, 0.3, 0.2, 1)),
            prop("WindowL", "box", (-2.6, 2.3, 3.02), (1.4, 1.1, 0.06), (0.6, 0.8, 0.95, 1)),
            prop("WindowR", "box", (2.6, 2.3, 3.02), (1.4, 1.1, 0.06), (0.6, 0.8, 0.95, 1))]
    return obj(name, (x, G, z), children=[box("Walls", (0, 2.2, 0), (9, 4.4, 6), list(wall_colour))] + kids)
def flowers(name, x, z, length):
    n = int(length * 2)
    kids = [prop("Soil", "box", (0, 0.06, 0), (length, 0.12, 1.0), (0.42, 0.3, 0.2, 1))]
    kids += [prop("Flower%d" % i, "sphere", (-length / 2 + 0.25 + i * 0.5, 0.22, 0.2 if i % 2 else -0.2), (0.22, 0.2, 0.22),
                  [(0.95, 0.4, 0.5, 1), (0.98, 0.85, 0.3, 1), (0.7, 0.5, 0.95, 1)][i % 3]) for i in range(n)]
    return obj(name, (x, G, z), children=kids)
def tree(name, x, z, h=3.0):
    return obj(name, (x, G, z), children=[prop("Trunk", "cylinder", (0, h * 0.3, 0), (0.35, h * 0.6, 0.35), (0.45, 0.3, 0.18, 1)),
                                          prop("Crown", "sphere", (0, h * 0.75, 0), (h * 0.7, h * 0.6, h * 0.7), (0.3, 0.6, 0.3, 1))])
env += [house("NeighbourWest", -22, -23, (0.95, 0.85, 0.75, 1), (0.6, 0.3, 0.25, 1)),
        house("NeighbourMid", -6, -23, (0.8, 0.88, 0.95, 1), (0.35, 0.35, 0.45, 1)),
        house("NeighbourEast", 10, -23, (0.98, 0.95, 0.8, 1), (0.55, 0.35, 0.2, 1)),
        house("NeighbourFar", 26, -23, (0.88, 0.95, 0.85, 1), (0.45, 0.3, 0.3, 1)),
        tree("TreeYardWest", -9, -6), tree("TreeYardEast", 9, -7, 3.4), tree("TreeBack", -14, 10, 4),
        tree("TreeStreet1", -14, -18.5), tree("TreeStreet2", 2, -18.5, 3.4), tree("TreeStreet3", 18, -18.5),
        flowers("FlowerBed", -4, -3.2, 4), flowers("FlowerBed2", 4.5, -3.2, 3),
        prop("PostBox", "box", (2.2, G + 0.6, -2.6), (0.4, 1.2, 0.4), (0.8, 0.2, 0.2, 1)),
        prop("Pavement", "box", (0, G + 0.02, -10.5), (150, 0.04, 1.2), (0.75, 0.75, 0.72, 1))]
# The market: a shop front with its windows, door, sign and a striped awning over the
# shelves outside.
MK = (-40, -31.5)
env += [box("MarketBack", (MK[0], G + 2.5, MK[1]), (18, 5, 0.4), [0.95, 0.93, 0.88, 1]),
        box("MarketSideW", (MK[0] - 9, G + 2.5, MK[1] + 2), (0.4, 5, 4), [0.95, 0.93, 0.88, 1]),
        box("MarketSideE", (MK[0] + 9, G + 2.5, MK[1] + 2), (0.4, 5, 4), [0.95, 0.93, 0.88, 1]),
        prop("MarketWindowW", "box", (MK[0] - 5.5, G + 1.8, MK[1] + 0.22), (5, 2.2, 0.06), (0.6, 0.8, 0.95, 1)),
        prop("MarketWindowE", "box", (MK[0] + 5.5, G + 1.8, MK[1] + 0.22), (5, 2.2, 0.06), (0.6, 0.8, 0.95, 1)),
        prop("MarketDoor", "box", (MK[0], G + 1.2, MK[1] + 0.22), (2.4, 2.4, 0.06), (0.45, 0.6, 0.7, 1))]
env += [prop("Awning%d" % i, "box", (MK[0] - 8.25 + i * 1.5, G + 3.4, MK[1] + 1.4), (1.5, 0.12, 2.4),
             (0.9, 0.25, 0.25, 1) if i % 2 == 0 else (0.98, 0.98, 0.95, 1)) for i in range(12)]
# The front garden: a low hedge with a gate on the path to the front door (narrower than
# the car, so a car driven at the door stops at the hedge), the driveway to the garage open.
HEDGE = [0.3, 0.55, 0.3, 1]
env += [box("HedgeWest", (-6.5, G + 0.4, -2.0), (11, 0.8, 0.5), HEDGE), box("HedgeEast", (4.5, G + 0.4, -2.0), (7, 0.8, 0.5), HEDGE)]
objects.append(obj("Environment", id="env", children=env))

# furniture (obstacles where they stand in the way; small props are only drawn)
furn = [
    model("Stove", "stove", (-11.2, G, 5), 90), model("DiningTable", "table", (0, G, 5.2)),
    model("Sofa", "sofa", (7, G, 7), 180), model("KidBedBoy", "bed", (-10.5, G, 12.5)), model("KidBedGirl", "bed", (-5.5, G, 12.5)),
    model("ParentsBed", "bed", (8, G, 13.5)),
    prop("Shelf", "box", (-8, G + 1, 7.6), (2, 2, 0.5), (0.6, 0.45, 0.3, 1)),
    prop("Tap", "box", (-5.5, G + 0.9, 7.6), (1.4, 1.8, 0.5), (0.8, 0.85, 0.9, 1)),
    prop("Counter", "box", (-11.6, G + 0.5, 1.5), (0.8, 1, 2.4), (0.7, 0.6, 0.5, 1)),
    prop("KidsShelf", "box", (-11.6, G + 1, 14.5), (0.8, 2, 1.6), (0.6, 0.45, 0.3, 1)),
    prop("MarketShelfWest", "box", (-45, G + 1, -28), (3, 2, 1), (0.7, 0.4, 0.3, 1)),
    prop("MarketShelfEast", "box", (-35, G + 1, -28), (3, 2, 1), (0.7, 0.4, 0.3, 1)),
    prop("MarketSign", "box", (-40, G + 4.3, -31), (12, 1.2, 0.3), (0.9, 0.3, 0.3, 1)),
    prop("SchoolBuilding", "box", (45, G + 3, -26), (16, 6, 6), (0.9, 0.85, 0.5, 1)),
    prop("OfficeBuilding", "box", (-62, G + 4, -29), (14, 8, 6), (0.6, 0.7, 0.85, 1)),
]
# The changing room in the parents' room's south-east corner, off the way from the door to
# the bed: stepping in draws its curtain and dresses the mother in the stored outfit. Only
# its trigger is a collider, so the navigation mesh and the levels' paths stay as they were.
furn.append(obj("ChangingRoom", pos=(10.9, G, 9.4), comps=[
    comp("BoxCollider", size=[1.4, 2, 1.4], center=[0, 1, 0], isTrigger=True),
    comp("changeclothes", top="MomTopPink", bluetop="MomTopBlue", Bottom="MomSkirt")], children=[
    prop("CurtainDrawn", "box", (-0.75, 1.1, 0), (0.05, 2.2, 1.5), (0.55, 0.7, 0.9, 1), active=False),
    prop("CurtainOpen", "box", (-0.75, 1.1, 0.6), (0.05, 2.2, 0.3), (0.55, 0.7, 0.9, 1)),
    prop("BoothFrame", "box", (0, 2.25, 0), (1.6, 0.1, 1.6), (0.8, 0.8, 0.85, 1))]))
# What tells each room's use: the kitchen's fridge and cupboards, the living room's TV
# and armchairs, chairs round the dining table, the children's desk and toy box, the
# parents' wardrobe, the bathroom's bath, basin and toilet. Drawn only where they stand
# off the ways through the rooms; the big pieces are solid.
def solid(o, size, centre):
    o["components"].append(comp("BoxCollider", size=list(size), center=list(centre)))
    return o
furn += [
    prop("Fridge", "box", (-11.5, G + 1.0, 7.3), (0.8, 2.0, 0.8), (0.92, 0.94, 0.96, 1)),
    prop("WallCupboard", "box", (-11.75, G + 2.1, 3.2), (0.5, 0.7, 2.6), (0.75, 0.62, 0.5, 1)),
    prop("TV", "box", (7, G + 1.2, 0.35), (1.8, 1.0, 0.08), (0.1, 0.1, 0.12, 1)),
    prop("TVStand", "box", (7, G + 0.3, 0.45), (2.2, 0.6, 0.5), (0.5, 0.36, 0.25, 1)),
    prop("CoffeeTable", "box", (7, G + 0.22, 4.4), (1.4, 0.44, 0.7), (0.6, 0.42, 0.28, 1)),
    model("Armchair", "armchair", (9.5, G, 7), 180), model("HusbandsChair", "armchair", (5.5, G, 6), 270),
    model("ChairNW", "chair", (-1.2, G, 6.3), 180), model("ChairNE", "chair", (1.2, G, 6.3), 180),
    model("ChairEnd", "chair", (-1.5, G, 5.2), 90),
    prop("Desk", "box", (-8, G + 0.38, 15.4), (1.4, 0.76, 0.6), (0.9, 0.75, 0.45, 1)),
    prop("ToyBox", "box", (-6.8, G + 0.25, 9.3), (0.8, 0.5, 0.5), (0.35, 0.6, 0.85, 1)),
    prop("Wardrobe", "box", (11.5, G + 1.1, 14.6), (0.8, 2.2, 1.8), (0.62, 0.45, 0.32, 1)),
    prop("Bath", "box", (-2.9, G + 0.3, 14.8), (1.8, 0.6, 1.2), (0.95, 0.96, 0.98, 1)),
    prop("Basin", "box", (1.5, G + 0.45, 12.5), (0.6, 0.9, 0.8), (0.95, 0.96, 0.98, 1)),
    prop("Toilet", "box", (1.5, G + 0.25, 15), (0.5, 0.5, 0.7), (0.95, 0.96, 0.98, 1)),
]
# The beds are solid; the sofa stands too near the parents' door for one.
for name in ("KidBedBoy", "KidBedGirl", "ParentsBed"):
    solid(next(f for f in furn if f["name"] == name), (1.5, 0.8, 2.1), (0, 0.4, 0))
objects.append(obj("Furniture", children=furn))

# --- the family and the car --------------------------------------------------------------
objects.append(obj("Main Camera", id="tpcam", tag="MainCamera", pos=(0, G + 4, -8), rot=(20, 0, 0), comps=[comp("CameraFollowed")],
                   children=[obj("Camera", pos=(0, 0, -6), comps=[comp("Camera", fieldOfView=60, nearClipPlane=0.05),
                       comp("CameraCollision", minDistance=3, maxDistance=7, CollisionValue=0.9), comp("CameraFade")])]))
mother_children = [
    obj("Body", id="momBody", comps=[comp("SkinMaterial", parts=["body", "armL", "armR"])]),
    obj("Skirt", comps=[comp("SkinMaterial", parts=["skirt"])]),
    obj("CameraAnchor", tag="camerafollow", pos=(0, 1.5, 0)),
    prop("BoxInArms", "box", (0, 1.1, 0.45), (0.6, 0.45, 0.45), (0.75, 0.55, 0.3, 1), id="playerBox", active=False),
    model("CartInFront", "table", (0, 0, 1.1), id="playerCart", active=False),
    model("ItemInHand0", "bowl", (0.3, 1.0, 0.3), id="item0", active=False),
    model("ItemInHand1", "bag", (0.3, 1.0, 0.3), id="item1", active=False),
    model("ItemInHand2", "bowl", (0.3, 1.0, 0.3), id="item2", active=False),
    model("ItemInHand3", "bag", (0.3, 1.0, 0.3), id="item3", active=False),
    model("BagInHand", "bag", (0.3, 1.0, 0.3), id="bagInHand", active=False),
    model("BowlInHand", "bowl", (0.0, 1.1, 0.4), id="bowlInHand", active=False),
    model("TrayInHand", "tray", (0.0, 1.1, 0.45), id="trayInHand", active=False),
    model("SoupTrayInHand", "tray", (0.0, 1.1, 0.45), id="soupTrayInHand", active=False),
]
objects.append(obj("MotherControls", id="mother", tag="Player", pos=(0, G, 3), comps=[
    comp("CharacterController", radius=0.35, height=1.7, center=[0, 0.85, 0], stepOffset=0.3, slopeLimit=45),
    comp("MotorFunctions"), comp("Animator", controller="mother"),
    comp("CharacterMovement", mainCamera="tpcam"), comp("ModelRenderer", model="mother")], children=mother_children))
objects.append(obj("CarControls", id="carControls", active=False, children=[
    obj("FamilyCar", id="car", tag="Player", pos=(16, G, 5), rot=(0, 180, 0), comps=[
        comp("CharacterController", radius=1.1, height=2.4, center=[0, 1.2, 0], stepOffset=0.3, slopeLimit=30),
        comp("CarController", driver="mother", followCamera="carCam"), comp("ModelRenderer", model="car")]),
    # Under the main canvas, so that its panels cover the car's buttons.
    obj("CarHud", comps=[comp("Canvas", sortingOrder=0)], children=[
        button("LeaveCar", "Leave car", 1650, 330, mgr("DriveOutCar"), id="carLeaveBtn", colour=(0.55, 0.35, 0.85, 1), anchor=RIGHT),
        button("Pause", "Pause", 110, 1020, mgr("PauseGame2"), id="carPauseBtn", w=180, h=100, colour=(0.5, 0.5, 0.6, 1), anchor=TOP_LEFT)]),
]))
# The family car as it stands where the mother got out (the manager places and shows it).
objects.append(model("ParkedFamilyCar", "car", (16, G, 5), 180, id="parkedCar", active=False, tag="ParkedCar",
                     extra=[comp("BoxCollider", size=[2.2, 1.6, 4.4], center=[0, 0.8, 0])]))
objects.append(obj("CarCam", id="carCam", active=False, pos=(16, G + 5, 14), comps=[comp("Camera", fieldOfView=60), comp("CameraFade")]))

# --- the level manager -------------------------------------------------------------------
objects.append(obj("Manager", id="mgr", comps=[comp("Manager",
    PlayerAnim="mother", Complete="completePanel", failed="failedPanel", pause="pausePanel", pause2="pausePanel2",
    viewingAd="viewingAd", DriveCarbtn="driveBtn", pickup_box_btn="pickBtn", drop_box_btn="dropBtn",
    MotherControls="mother", CarControls="carControls", LoadingImage="loadingImage", NextLevelButton="completePanel/main",
    BoxesPickedArray=["box0", "box1"], BoxesDropedArray=["drop0", "drop1"], Player_Box="playerBox",
    CarCam="carCam", TPCam="tpcam", CarUI="carUI", Env="env", ParkedCar="parkedCar")]))

# --- the levels --------------------------------------------------------------------------
def cube(id, name, x, z, yaw=0, button="interactBtn", active=False):
    return {"id": id, "template": "LevelCube", "name": name, "position": [x, CUBE_Y, z], "rotation": [0, yaw, 0],
            "active": active, "overrides": {"": {"components": {"CheckpointCube": {"InteractButton": button}}}}}

def arrow(first):
    return obj("GuideArrow", pos=(0, G + 3.2, 0), comps=[comp("arrowLookat", target=first, hoverHeight=2.4),
               comp("MeshRenderer", mesh="box", size=[0.16, 0.16, 0.8], color=[1, 0.5, 0.1, 1], emissive=[1, 0.4, 0.1], castShadows=False)],
               children=[obj("Tip", pos=(0, 0, 0.55), rot=(90, 0, 0), comps=[comp("MeshRenderer", mesh="cone", size=[0.5, 0.4, 0.5],
                         color=[1, 0.5, 0.1, 1], emissive=[1, 0.4, 0.1], castShadows=False)])])

def member(name, m, pos, yaw, id, active=True, start=None, tag=None, ai=None):
    """A husband or child from the FamilyMember template (follower behaviour, agent and
    get-into-car trigger switched off until a task sends the member off)."""
    comps = {"ModelRenderer": {"model": m}, "Animator": dict(controller=m, **({"startState": start} if start else {}))}
    if ai: comps["EnemyAI"] = ai
    root = {"components": comps}
    if tag: root["tag"] = tag
    return {"id": id, "template": "FamilyMember", "name": name, "position": list(pos), "rotation": [0, yaw, 0],
            "active": active, "overrides": {"": root}}

def follower(name, m, pos, yaw, id, active=True, target=None, walk=8, attack=2, tag=None, start=None):
    ai = dict(walk_Distance=walk, attack_Distance=attack, **({"playerTarget": target} if target else {}))
    return member(name, m, pos, yaw, id, active, start, tag, ai)

def still(name, m, pos, yaw, id, state=None, active=True, tag=None):
    return member(name, m, pos, yaw, id, active, state, tag)

levels = []
spawns = []
def level(k, children, spawn):
    levels.append(obj("Level%d" % k, id="level%d" % k, active=False, children=children))
    spawns.append(obj("Spawn%d" % k, pos=(spawn[0], G + 0.05, spawn[1])))

# 0: the boxes from the car into the garage storeroom
def pick(k, x, z):
    return obj("Box%d" % k, id="box%d" % k, tag="_Pick", pos=(x, G + 0.3, z), comps=[
        comp("BoxCollider", size=[2.4, 2, 2.4], isTrigger=True), comp("Intertact_time", btn="pickBtn", index=k),
        comp("MeshRenderer", mesh="box", size=[0.7, 0.5, 0.5], color=[0.75, 0.55, 0.3, 1])])
def drop(k, x, z):
    return obj("DropPlace%d" % k, id="drop%d" % k, tag="_Drop", active=False, pos=(x, G, z), comps=[
        comp("BoxCollider", size=[2.4, 2, 2.4], isTrigger=True), comp("Intertact_time", btn="dropBtn", index=k)], children=[
        prop("DeliveredBox", "box", (0, 0.3, 0), (0.7, 0.5, 0.5), (0.75, 0.55, 0.3, 1), active=False),
        prop("DropMarker", "box", (0, 0.02, 0), (2.0, 0.04, 2.0), (1, 0.82, 0.25, 0.6))])
level(0, [comp and obj("Script", comps=[comp("Level1_script")]),
          model("ParkedCar", "car", (16, G, -4), 180, extra=[comp("BoxCollider", size=[2.2, 1.6, 4.4], center=[0, 0.8, 0])]), pick(0, 14.3, -6.5), pick(1, 17.7, -6.5),
          drop(0, 14, 8.5), drop(1, 18, 8.5), arrow("box0")], (16, -9))

# 1: shopping by car
l1 = [cube("c1_0", "C0", 16, 5, 180, "driveBtn", True), cube("c1_1", "C1", -40, -17, 180, "leaveBtn"),
      cube("c1_2", "C2", -45, -26.5, 180), cube("c1_3", "C3", -40, -25), cube("c1_4", "C4", -35, -26.5, 180),
      cube("c1_5", "C5", -40, -25), cube("c1_6", "C6", -40, -23), cube("c1_7", "C7", -40, -20.3, 0, "driveBtn")]
l1 += [model("GarageCar", "car", (16, G, 5), 180, id="garageCar1"), 
       obj("MarketMomSpawn", id="marketSpawn", pos=(-40, G, -21), rot=(0, 180, 0)),
       model("DummyFood1", "bowl", (-40, G + 0.9, -26.3), id="dummyFood1", active=False),
       model("DummyFood2", "bag", (-39.6, G + 0.9, -26.3), id="dummyFood2", active=False),
       model("DummyCart", "table", (-40, G, -26.5), id="dummyCart"), arrow("c1_0")]
l1.insert(0, obj("Script", comps=[comp("Level2_script", GarageCar="garageCar1", MarketCar="parkedCar", MarketMomSpawn="marketSpawn",
    DummyFood1="dummyFood1", DummyFood2="dummyFood2", DummyCart="dummyCart", PlayerCart="playerCart",
    Level_Checkpoints=["c1_1", "c1_2", "c1_3", "c1_4", "c1_5", "c1_6", "c1_7"], TaskObjects=["item0", "item1", "item2", "item3"])]))
level(1, l1, (14, -2))

# 2: waking the children, their bags
l2 = [cube("c2_0", "C0", -8, 12.5, 0, active=True), cube("c2_1", "C1", -8, 15, 0), cube("c2_2", "C2", -8, 10, 180), cube("c2_3", "C3", 0, -1.5, 180)]
l2 += [still("BoySleeping", "child", (-10.5, G + 0.55, 12.5), 0, "boySleep", "Sleep", tag="wakeup"),
       still("GirlSleeping", "child", (-5.5, G + 0.55, 12.5), 0, "girlSleep", "Sleep", tag="wakeup"),
       follower("GirlReady", "child", (-5.5, G, 10.5), 0, "girlReady", active=False, walk=30, attack=2.5),
       follower("BoyReady", "child", (-10.5, G, 10.5), 0, "boyReady", active=False, walk=30, attack=2.5),
       model("Bags", "bag", (-8, G, 15.2), id="bags2"), model("ShoulderBag1", "bag", (-5.5, G + 1.1, 10.3), id="shoulder1", active=False),
       model("ShoulderBag2", "bag", (-10.5, G + 1.1, 10.3), id="shoulder2", active=False),
       obj("WakeVolume", pos=(-8, G + 1, 12.5), comps=[comp("BoxCollider", size=[8, 2, 7], isTrigger=True), comp("wakeupkidsbutton", button="wakeBtn")]),
       arrow("c2_0")]
l2.insert(0, obj("Script", comps=[comp("Level3_script", Girl_sleep="girlSleep", Boy_sleep="boySleep", Girl_ready="girlReady", Boy_ready="boyReady",
    Bags="bags2", BagInhand="bagInHand", BagsOnShoulders1="shoulder1", BagsOnShoulders2="shoulder2", Level_Checkpoints=["c2_1", "c2_2", "c2_3"])]))
level(2, l2, (0, 4))

# 3: the husband to the car
l3 = [cube("c3_0", "C0", 16, 5, 180, "driveBtn", True), cube("c3_1", "C1", 0, 2.2, 180), cube("c3_2", "C2", 6, -5, 0, "driveBtn")]
l3 += [model("GarageCar", "car", (16, G, 5), 180, id="garageCar3"),
       follower("Husband", "husband", (2.5, G, 3), 270, "husband3", target="parkedCar", walk=40, attack=0.5),
       prop("ParkingBay", "box", (6, G + 0.02, -5), (4, 0.02, 6), (0.95, 0.95, 0.95, 1)), arrow("c3_0")]
l3.insert(0, obj("Script", comps=[comp("Level4_script", GarageCar1="garageCar3", Husband="husband3", Level_Checkpoints=["c3_1", "c3_2"])]))
level(3, l3, (14, -2))

# 4: the children to school
l4 = [cube("c4_0", "C0", 2, 1.8, 0, active=True), cube("c4_1", "C1", -2, 4, 0), cube("c4_2", "C2", 0, 2, 180),
      cube("c4_3", "C3", 16, 5, 180, "driveBtn"), cube("c4_4", "C4", 45, -17, 0)]
l4 += [model("GarageCar", "car", (16, G, 5), 180, id="garageCar4"), model("Bags", "bag", (2.6, G, 1.2), id="bags4"),
       obj("VF", id="vf4", pos=(2, G, 1.8)),
       follower("BoyReady", "child", (-2.8, G, 5.2), 180, "boy4", target="walkEnd", walk=80, attack=0.3),
       follower("GirlReady", "child", (-1.2, G, 5.2), 180, "girl4", target="walkEnd", walk=80, attack=0.3),
       obj("WalkEND", id="walkEnd", tag="WalkEND", pos=(19, G + 0.8, 8.5), comps=[comp("BoxCollider", size=[1, 1.6, 1]), comp("Rigidbody", isKinematic=True)]),
       model("KidsToSchool", "child", (45, G, -21), 180, id="kidsToSchool", active=False), arrow("c4_0")]
l4.insert(0, obj("Script", comps=[comp("Level5_script", GarageCar="garageCar4", Bags="bags4", BagInHand="bagInHand", Boy_Ready="boy4", Girl_Ready="girl4",
    KidsToSchool="kidsToSchool", Level_Checkpoints=["c4_1", "c4_2", "c4_3", "c4_4"], VF_checkpoint="vf4")]))
level(4, l4, (0, 4))

# 5: soup
l5 = [cube("c5_0", "C0", -10, 5, 270, active=True), cube("c5_1", "C1", -8, 6.6, 0), cube("c5_2", "C2", -5.5, 6.6, 0),
      cube("c5_3", "C3", -10, 5, 270), cube("c5_4", "C4", -10.4, 1.5, 270), cube("c5_5", "C5", -10, 5, 270), cube("c5_6", "C6", 0, 3.6, 0)]
l5 += [obj("VF", id="vf5", pos=(-10, G, 5), rot=(0, 270, 0)),
       prop("Fire", "box", (-11.2, G + 1.0, 5), (0.5, 0.1, 0.5), (1, 0.4, 0.1, 1), id="fire", active=False),
       model("BowlOnStove", "bowl", (-11.2, G + 1.05, 5), id="bowlPlaced", active=False),
       model("SoupOnTable", "tray", (0, G + 0.8, 5.2), id="soupPlaced", active=False), arrow("c5_0")]
l5.insert(0, obj("Script", comps=[comp("Level6_script", LightFire="fire", Bowl_placed="bowlPlaced", BowlInHand="bowlInHand", TrayInHand="trayInHand",
    Tray_Soup_InHand="soupTrayInHand", Tray_Soup_Placed="soupPlaced", Level_Checkpoints=["c5_1", "c5_2", "c5_3", "c5_4", "c5_5", "c5_6"], VF_checkpoint="vf5")]))
level(5, l5, (-2, 3))

# 6: home from school, bags, lunch
l6 = [cube("c6_0", "C0", 0, -2, 180, active=True), cube("c6_1", "C1", 3.5, 3.5, 0), cube("c6_2", "C2", -10.5, 14.5, 270),
      cube("c6_3", "C3", 0, 3.4, 0), cube("c6_4", "C4", -10.4, 1.5, 270), cube("c6_5", "C5", -1.2, 3.4, 0),
      cube("c6_6", "C6", -10.4, 1.5, 270), cube("c6_7", "C7", 1.2, 3.4, 0)]
l6 += [obj("VF", id="vf6", pos=(0, G, -2)),
       follower("SchoolGirl", "child", (-1, G, -5), 0, "schoolGirl", walk=30, attack=2.5),
       follower("SchoolBoy", "child", (1, G, -5), 0, "schoolBoy", walk=30, attack=2.5),
       model("KidBag1", "bag", (4, G, 4.2), id="kidbag1"), model("KidBag2", "bag", (4.6, G, 4.2), id="kidbag2"),
       model("BagsOnShelf", "bag", (-11.6, G + 2.05, 14.5), id="bagPlaced", active=False),
       still("KidSitting1", "child", (-1.2, G, 6.3), 180, "kidSit1", "Sit", active=False),
       still("KidSitting2", "child", (1.2, G, 6.3), 180, "kidSit2", "Sit", active=False),
       model("KitchenTray1", "tray", (-11.6, G + 1.02, 1.0), id="kTray1"), model("KitchenTray2", "tray", (-11.6, G + 1.02, 2.0), id="kTray2"),
       model("KidTray1", "tray", (-1.2, G + 0.8, 5.2), id="kidTray1", active=False), model("KidTray2", "tray", (1.2, G + 0.8, 5.2), id="kidTray2", active=False),
       arrow("c6_0")]
l6.insert(0, obj("Script", comps=[comp("Level7_script", SchoolGirl="schoolGirl", SchoolBoy="schoolBoy", Kidbag_1="kidbag1", Kidbag_2="kidbag2",
    KidSit_1="kidSit1", KidSit_2="kidSit2", BagInHand="bagInHand", BagPlaced="bagPlaced", KitchenFoodTray_1="kTray1", KitchenFoodTray_2="kTray2",
    KidFoodTray_1="kidTray1", KidFoodTray_2="kidTray2", TrayInHand="trayInHand",
    Level_Checkpoints=["c6_1", "c6_2", "c6_3", "c6_4", "c6_5", "c6_6", "c6_7"], VF_checkpoint="vf6")]))
level(6, l6, (0, -6))

# 7: bedtime (night sky)
l7 = [cube("c7_0", "C0", 7, 5, 0, active=True), cube("c7_1", "C1", 0, 6, 270), cube("c7_2", "C2", -8, 9.8, 0),
      cube("c7_3", "C3", -8, 6.6, 0), cube("c7_4", "C4", 7, 11.5, 0)]
l7 += [obj("VF", id="vf7", pos=(7, G, 5)),
       still("KidOnSofa1", "child", (6.3, G, 7), 180, "kidSofa1", "Sit"), still("KidOnSofa2", "child", (7.7, G, 7), 180, "kidSofa2", "Sit"),
       follower("BoyStanding", "child", (6.3, G, 6.2), 180, "boyStand7", active=False, walk=30, attack=2.5),
       follower("GirlStanding", "child", (7.7, G, 6.2), 180, "girlStand7", active=False, walk=30, attack=2.5),
       still("HusbandSitting", "husband", (9.5, G, 7), 180, "husbandSit7", "Sit"),
       still("HusbandSleeping", "husband", (8, G + 0.55, 13.5), 0, "husbandSleep7", "Sleep", active=False),
       still("BoyAsleep", "child", (-10.5, G + 0.55, 12.5), 0, "kidSleep1", "Sleep", active=False),
       still("GirlAsleep", "child", (-5.5, G + 0.55, 12.5), 0, "kidSleep2", "Sleep", active=False),
       obj("KidsDoor", id="door7", pos=(-8, G, 8), comps=[{"type": "Animator", "enabled": False, "fields": {"controller": "door", "startState": "Open"}}],
           children=[prop("Leaf", "box", (0, 1.1, 0), (2, 2.2, 0.1), (0.55, 0.35, 0.2, 1))]),
       arrow("c7_0")]
l7.insert(0, obj("Script", comps=[comp("Level8_script", Kid_sit_1="kidSofa1", Kid_sit_2="kidSofa2", Girl_standing="girlStand7", Boy_standing="boyStand7",
    Husband_sit="husbandSit7", Husband_sleep="husbandSleep7", kid_sleep_1="kidSleep1", kid_sleep_2="kidSleep2", Door="door7",
    Level_Checkpoints=["c7_1", "c7_2", "c7_3", "c7_4"], VF_checkpoint="vf7")]))
level(7, l7, (3, 2))

# 8: breakfast
l8 = [cube("c8_0", "C0", 1.5, 1.6, 180, active=True), cube("c8_1", "C1", -10.4, 1.5, 270), cube("c8_2", "C2", -8, 6.6, 0),
      cube("c8_3", "C3", -1.2, 3.4, 0), cube("c8_4", "C4", -5.5, 6.6, 0), cube("c8_5", "C5", 1.2, 3.4, 0),
      cube("c8_6", "C6", -10, 5, 270), cube("c8_7", "C7", 0, 3.4, 0), cube("c8_8", "C8", 4, 6, 90), cube("c8_9", "C9", 0, -2, 180)]
l8 += [obj("VF", id="vf8", pos=(1.5, G, 1.6), rot=(0, 180, 0)),
       model("ShoppingBag", "bag", (1.5, G, 0.6), id="bagsPlaced1"), model("BagOnCounter", "bag", (-11.6, G + 1.02, 1.5), id="bagsPlaced2", active=False),
       model("BowlInCupboard1", "bowl", (-8, G + 2.05, 7.6), id="bowl1"), model("BowlInCupboard2", "bowl", (-5.5, G + 1.85, 7.6), id="bowl2"),
       model("BowlOnTable1", "bowl", (-1.2, G + 0.8, 5.2), id="bowl3", active=False), model("BowlOnTable2", "bowl", (1.2, G + 0.8, 5.2), id="bowl4", active=False),
       model("BreakfastTrayStove", "tray", (-11.2, G + 1.05, 5), id="bTray1"), model("BreakfastTrayTable", "tray", (0, G + 0.8, 5.2), id="bTray2", active=False),
       still("HusbandSitting", "husband", (5.5, G, 6), 270, "husbandSit8", "Sit"),
       still("HusbandReady", "husband", (5.5, G, 6), 270, "husbandReady8", "Ready", active=False), arrow("c8_0")]
l8.insert(0, obj("Script", comps=[comp("Level9_script", BagsPlaced_1="bagsPlaced1", BagsPlaced_2="bagsPlaced2", BagInHand="bagInHand",
    BowlPlaced_1="bowl1", BowlPlaced_2="bowl2", BowlPlaced_3="bowl3", BowlPlaced_4="bowl4", BowlInHand="bowlInHand",
    Breakfast_Tray_1="bTray1", Breakfast_Tray_2="bTray2", TrayInHand="trayInHand", Husband_sit="husbandSit8", Husband_Ready="husbandReady8",
    Level_Checkpoints=["c8_1", "c8_2", "c8_3", "c8_4", "c8_5", "c8_6", "c8_7", "c8_8", "c8_9"], VF_checkpoint="vf8")]))
level(8, l8, (0, 2))

# 9: soup for the husband, then the office
l9 = [cube("c9_0", "C0", 7, 11, 0, active=True), cube("c9_1", "C1", -10, 5, 270), cube("c9_2", "C2", 0, 3.4, 0),
      cube("c9_3", "C3", 4, 6, 90), cube("c9_4", "C4", 16, 5, 180, "driveBtn"), cube("c9_5", "C5", -60, -17, 180, "leaveBtn")]
l9 += [obj("VF", id="vf9", pos=(7, G, 11)),
       model("SoupTrayStove", "tray", (-11.2, G + 1.05, 5), id="soupTray1"), model("SoupTrayTable", "tray", (0, G + 0.8, 5.2), id="soupTray2", active=False),
       still("HusbandSitting", "husband", (5.5, G, 6), 270, "husbandSit9", "Sit"),
       still("HusbandReady", "husband", (5.5, G, 6), 270, "husbandReady9", "Ready", active=False),
       model("GarageCar", "car", (16, G, 5), 180, id="garageCar9"), arrow("c9_0")]
l9.insert(0, obj("Script", comps=[comp("Level10_script", Soup_tray_1="soupTray1", Soup_tray_2="soupTray2", TrayInHand="trayInHand",
    Husband_sit="husbandSit9", Husband_Ready="husbandReady9", GarageCar="garageCar9",
    Level_Checkpoints=["c9_1", "c9_2", "c9_3", "c9_4", "c9_5"], VF_checkpoint="vf9")]))
level(9, l9, (7, 13))

objectives = [
    "Carry both boxes from the car into the garage storeroom.",
    "Drive to the market, fill the cart and drive home.",
    "Wake the children and take their school bags out to them.",
    "Take your husband to the car.",
    "Give the children their bags and drive them to school.",
    "Cook soup and serve it at the table.",
    "Welcome the children home, put their bags away and serve lunch.",
    "Bedtime: send the children to bed and close their door.",
    "Put the shopping away, lay the table, serve breakfast, see your husband off.",
    "Serve your husband his soup, then drive him to work.",
]
objects.append(obj("LevelHandler", id="lh", comps=[comp("LevelHandler", top="MomTopPink", blueTop="MomTopBlue", bottom="MomSkirt",
    Player="mother", Spawnpoints="spawns", levelTimings=[120, 240, 120, 180, 240, 150, 240, 150, 180, 240], timebar="timer",
    objectives=objectives, ObjectiveText="objectiveText", LevelFail="failedPanel", ConnectInternet="connectPanel",
    skybox="SkyNight", light="sun", MainObjectiveText="mainObjective", MainObjectiveText2="mainObjective2")], children=levels))
objects.append(obj("Spawnpoints", id="spawns", children=spawns))

scene = {"comment": "The household gameplay scene (build position 3), written by Gameplay.gen.py: the house, yard, street, market, school and office; the family and the car; the ten household levels as the children of the level handler (child k is level index k) with their checkpoint cubes in task order; the panels and buttons.",
         "objects": objects}
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "Gameplay.json"), "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
