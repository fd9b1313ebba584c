#!/usr/bin/env python3
"""Writes the selection screens: assets/scenes/LevelSelection.json (the household level
grid), PlayerSelection.json, BikeSelection.json, TruckSelection.json (the vehicle
carousels and the cash), "Mode Selection Menu.json" (the forest, train and helicopter
level lists) and Shop.json (the mother's outfit). Run it after changing a screen; the
JSON is what the game loads. The canvas is 1920 x 1080 reference pixels, y up from the
bottom; the 3D models stand on a turntable in front of the camera."""
import json, os
from scenegen import comp, obj, call

HERE = os.path.dirname(os.path.abspath(__file__))

# --- building blocks ---------------------------------------------------------------------

def rect(x, y, w, h):
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0.5, 0.5], position=[x, y], size=[w, h])

def fill_rect():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0])

def label(text, size=52, colour=(1, 1, 1, 1), name="Label", id=None):
    return obj(name, id=id, comps=[fill_rect(), comp("Text", text=text, fontSize=size, color=list(colour), bold=True, alignment=1)])

def text(name, x, y, w, h, t, size=48, colour=(1, 1, 1, 1), id=None, bold=True):
    return obj(name, id=id, comps=[rect(x, y, w, h), comp("Text", text=t, fontSize=size, color=list(colour), bold=bold, alignment=1)])

GREEN, BLUE, ORANGE, GREY, RED, PURPLE = (0.3, 0.7, 0.45, 1), (0.25, 0.55, 0.9, 1), (0.95, 0.6, 0.2, 1), (0.5, 0.52, 0.6, 1), (0.85, 0.3, 0.3, 1), (0.55, 0.35, 0.85, 1)

def button(name, caption, x, y, clicks, id=None, active=None, w=360, h=130, colour=GREEN, size=52, kids=None, interactable=True, image=True):
    image_comp = comp("Image", color=list(colour), cornerRadius=h / 2)
    if not image: image_comp["enabled"] = False
    return obj(name, id=id, active=active, comps=[rect(x, y, w, h), image_comp, comp("Button", interactable=interactable, onClick=clicks)],
               children=[label(caption, size)] + (kids or []))

def panel(name, id, title, kids, active=False, colour=(0.08, 0.1, 0.18, 0.94), box=(960, 540, 1920, 1080)):
    """A dialog: a dim backdrop over the whole screen (it takes every press) and a
    rounded card of `box` (centre x, y, width, height) behind the title and `kids`, which
    are placed in canvas pixels."""
    x, y, w, h = box
    card = obj("Card", comps=[rect(x, y, w, h), comp("Image", color=list(colour), cornerRadius=48)])
    t = text("Title", x, y + h / 2 - 90, w - 80, 120, title, 72)
    return obj(name, id=id, active=active, comps=[fill_rect(), comp("Image", color=[0, 0, 0, 0.45]), comp("ShowHide")],
               children=[card, t] + kids)

def sounds():
    return obj("SoundManager", id="sounds", comps=[comp("SoundManager", button="click", MainMenu="menu_music", GamePlay="gameplay_music",
               LevelComplete="level_complete", LevelFail="level_fail", soundSource="sfx", musicSource="music")], children=[
        obj("SoundSource", id="sfx", comps=[comp("AudioSource")]),
        obj("MusicSource", id="music", comps=[comp("AudioSource", music=True, clip="menu_music", loop=True, playOnAwake=True)])])

def stage(floor=(0.72, 0.86, 0.62, 1), camera=(0, 1.7, -5.2), pitch=10, disc=True):
    """Camera, light, sky, the floor and the turntable's disc."""
    return [obj("Main Camera", camera, (pitch, 0, 0), [comp("Camera", fieldOfView=50)]),
            obj("Sun", rot=(50, -35, 0), comps=[comp("Light", intensity=1.0)]),
            obj("Sky", comps=[comp("RenderSettings", skybox="SkyDay")]),
            obj("Floor", (0, -0.05, 0), comps=[comp("MeshRenderer", mesh="box", size=[40, 0.1, 40], color=list(floor))]),
            obj("Disc", (0, 0.02, 0), comps=[comp("MeshRenderer", mesh="cylinder", size=[3.2, 0.08, 3.2], color=[0.95, 0.95, 0.97, 1])])][:5 if disc else 4]

def loading_panel(id="loading", scene_index=3, name="Loading"):
    """The loading screen; it loads build position scene_index when its bar is full (the
    grid and the lists load their scene themselves and show it only as a cover)."""
    return {"id": id, "template": "LoadingScreen", "name": name, "active": False,
            "overrides": {"": {"components": {"TheLoadingScript": {"SceneIndex": scene_index}}}}}

def write(name, comment, objects):
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        json.dump({"comment": comment, "objects": objects}, f, indent=1)
        f.write("\n")

# --- the household level grid ------------------------------------------------------------
def level_grid():
    buttons, refs = [], []
    for i in range(10):
        x, y = 480 + (i % 5) * 240, 640 - (i // 5) * 250
        first = i == 0
        lock = obj("Lock", active=not first, comps=[fill_rect(), comp("Image", color=[0.42, 0.44, 0.52, 1], cornerRadius=40, raycastTarget=False)],
                   children=[label("Locked", 34, (0.85, 0.86, 0.9, 1))])
        b = button("Level%d" % (i + 1), str(i + 1), x, y, [call("ls", "LevelSelection", "selectlevel", i)], id="level%d" % (i + 1),
                   w=200, h=200, size=96, colour=ORANGE, kids=[lock], interactable=first, image=first)
        b["components"][1]["fields"]["cornerRadius"] = 40
        buttons.append(b)
        refs.append("level%d" % (i + 1))
    canvas = obj("Canvas", comps=[comp("Canvas", sortingOrder=0)], children=[
        text("Title", 960, 940, 1600, 140, "Choose a level", 96, (0.15, 0.2, 0.35, 1)),
        *buttons,
        button("Back", "Main Menu", 960, 150, [call("ls", "LevelSelection", "backtoMainMenu")], colour=BLUE, w=420),
        loading_panel(),
    ])
    family = [obj("Mother", (-5.0, 0, 1.5), (0, 160, 0), [comp("ModelRenderer", model="mother")]),
              obj("Child", (5.0, 0, 1.5), (0, 200, 0), [comp("ModelRenderer", model="child")])]
    write("LevelSelection", "The household level grid: one button per level; a completed level opens the next.",
          [obj("LevelSelection", id="ls", comps=[comp("LevelSelection", LevelButtons=refs[1:], Loading="loading")])]
          + stage(camera=(0, 1.6, -6), pitch=6, disc=False) + family + [sounds(), canvas])

# --- the vehicle carousels ----------------------------------------------------------------
RIDERS = [("Mom", "mother", 0), ("Dad", "husband", 400), ("Kid", "child", 800)]
BIKES = [("City bike", "bike_city", 0), ("Mountain bike", "bike_mountain", 600), ("Racer", "bike_racer", 1000), ("Chopper", "bike_chopper", 1600)]
RATINGS = {"rider": ([0.5, 0.7, 0.9], [0.6, 0.7, 0.8], [0.5, 0.6, 0.9], [0.9, 0.7, 0.5]),
           "bike": ([0.4, 0.6, 0.85, 0.95], [0.7, 0.8, 0.6, 0.75], [0.5, 0.65, 0.9, 0.7], [0.9, 0.8, 0.5, 0.6])}

def bar(name, id, y, caption):
    return obj(name, comps=[rect(250, y, 370, 90)], children=[
        text("Caption", 0, 0, 0, 0, caption, 38, (0.15, 0.2, 0.35, 1))
        | {"components": [comp("RectTransform", anchorMin=[0, 0.55], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
                          comp("Text", text=caption, fontSize=36, color=[0.15, 0.2, 0.35, 1], bold=True, alignment=0)]},
        obj("Back", comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 0.45], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
                           comp("Image", color=[1, 1, 1, 0.8], cornerRadius=18)]),
        obj("Fill", id=id, comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 0.45], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0]),
                                  comp("Image", color=[0.95, 0.55, 0.15, 1], cornerRadius=18, fillAmount=1.0)])])

def carousel(scene, title, kind, vehicles, player):
    ts = "ts"
    def ts_call(op, arg=None): return [call(ts, "truckSelection", op, arg)]
    models = []
    for i, (name, model, _) in enumerate(vehicles):
        models.append(obj(name, (0, 0.06, 0), (0, 200, 0), [comp("ModelRenderer", model=model), comp("Turntable", degreesPerSecond=35)],
                          id="vehicle%d" % (i + 1), active=i == 0))
    speed, brake, accel, stab = RATINGS[kind]
    kids = [
        text("Title", 960, 990, 1200, 120, title, 84, (0.15, 0.2, 0.35, 1)),
        obj("CashBar", comps=[rect(1700, 990, 340, 100), comp("Image", color=[0.1, 0.12, 0.2, 0.85], cornerRadius=50)],
            children=[label("0$", 56, (1, 0.85, 0.3, 1), "Cash", id="cashText")]),
        button("Left", "<", 640, 520, ts_call("LeftButtonClicked"), w=160, h=160, size=96, colour=BLUE),
        button("Right", ">", 1280, 520, ts_call("RightButtonClicked"), w=160, h=160, size=96, colour=BLUE),
        obj("Ratings", comps=[rect(250, 560, 440, 520), comp("Image", color=[1, 1, 1, 0.55], cornerRadius=40)]),
        bar("Speed", "speedBar", 720, "Speed"), bar("Acceleration", "accelBar", 610, "Acceleration"),
        bar("Brake", "brakeBar", 500, "Brake"), bar("Stability", "stabilityBar", 390, "Stability"),
        button("Select", "Select", 960, 130, ts_call("SelectButtonClicked"), id="playButton", w=420, h=140, size=60),
        obj("PricePanel", id="buyDialogue", comps=[rect(960, 290, 460, 110), comp("Image", color=[0.1, 0.12, 0.2, 0.85], cornerRadius=55)],
            children=[label("", 60, (1, 0.85, 0.3, 1), "Price", id="costText")]),
        button("Buy", "Buy", 960, 130, ts_call("BuyButtonClicked"), id="buyButton", w=420, h=140, size=60, colour=ORANGE),
        button("UnlockAll", "Unlock all 10000$", 1620, 300, ts_call("UnlockAllbutton"), id="unlockAll", w=500, h=120, size=44, colour=PURPLE),
        button("FreeCash", "Watch video +200$", 1620, 150, ts_call("WatchVideoClicked") + ts_call("ShowRewardedVideo"), w=500, h=120, size=44, colour=GREEN),
        button("Back", "Main Menu", 250, 95, ts_call("Back"), w=380, h=120, size=48, colour=GREY),
    ]
    if player:
        kids.append(button("Bikes", "Bikes", 250, 235, ts_call("Back2"), w=380, h=120, size=48, colour=GREY))
    kids += [
        panel("NotEnoughCash", "buyCash", "Not enough cash", [
            text("Note", 960, 560, 1000, 100, "Watch a video to earn 200$.", 52),
            button("Watch", "Watch video", 780, 380, ts_call("WatchVideoClicked") + ts_call("ShowRewardedVideo"), w=400),
            button("No", "No", 1180, 380, ts_call("NoButtonClicked"), colour=GREY, w=300),
        ], box=(960, 520, 1200, 600)),
        panel("NoVideo", "noVideo", "No video", [
            text("Note", 960, 540, 1000, 120, "No video right now. Please try again later.", 44),
            button("OK", "OK", 960, 380, ts_call("NoVideoOkClicked"), w=300),
        ], box=(960, 520, 1200, 560)),
        panel("CashAdded", "cashAdded", "Thank you!", [text("Message", 960, 520, 1000, 120, "", 56, (1, 0.85, 0.3, 1), id="storeCash")],
              box=(960, 520, 1100, 420)),
    ]
    canvas = obj("Canvas", comps=[comp("Canvas", sortingOrder=0)], children=kids)
    fields = dict(trucks=["vehicle%d" % (i + 1) for i in range(len(vehicles))], selectedTruck=0,
                  speedBar="speedBar", brakeBar="brakeBar", AccelerationBar="accelBar", stabilityBar="stabilityBar",
                  speed=speed, brake=brake, acceleration=accel, stability=stab, unlockbutton="unlockAll", CashText="cashText",
                  StoreCash="storeCash", addedCashDialogue="cashAdded", BuyDialogue="buyDialogue", BuyButton="buyButton",
                  PlayButton="playButton", BuyCashDialogue="buyCash", CostText="costText", cost=[v[2] for v in vehicles],
                  IsPlayerSelection=player, noVideoDialogue="noVideo")
    write(scene, "The %s carousel: browse, buy with cash, earn cash from a rewarded video, select." % kind,
          [obj("truckSelection", id=ts, comps=[comp("truckSelection", **fields)])] + stage(camera=(0, 1.45, -4.3), pitch=12) + models + [sounds(), canvas])

# --- the vehicle modes' level lists -------------------------------------------------------
def level_list(key, kind, title, x, game_mode, colour):
    lid = key
    def lc(op, arg=None): return [call(lid, kind, op, arg)]
    covers, marks, cover_objs, kids = [], [], [], [text("Title", x, 870, 560, 100, title, 64)]
    for n in range(1, 6):
        bx, by = x - 220 + (n - 1) * 110, 725
        # the cover lies over the button as its sibling, so that it takes the clicks
        cover = obj("Cover%d" % n, id="%sCover%d" % (key, n), active=False,
                    comps=[rect(bx, by, 96, 96), comp("Image", color=[0.35, 0.37, 0.45, 1], cornerRadius=24)], children=[label("X", 40, (0.8, 0.8, 0.85, 1))])
        mark = obj("Mark", id="%sMark%d" % (key, n), active=False,
                   comps=[comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0.5], position=[0, -18], size=[0, 12]),
                          comp("Image", color=[1, 0.85, 0.3, 1], cornerRadius=6, raycastTarget=False)])
        b = button("Level%d" % n, str(n), bx, by, lc("forestLevelClicked", n), w=96, h=96, size=48, colour=colour, kids=[mark])
        b["components"][1]["fields"]["cornerRadius"] = 24
        kids.append(b)
        cover_objs.append(cover)
        covers.append("%sCover%d" % (key, n)); marks.append("%sMark%d" % (key, n))
    kids += cover_objs
    kids += [button("Play", "Play", x, 565, lc("playuttonlicked"), w=420, h=120, size=52),
             button("Free", "Free ride", x, 420, lc("FreeMode"), w=420, h=120, size=48, colour=BLUE),
             button("Unlock", "Unlock all", x, 275, lc("UnlockButtonClicked"), id=key + "Unlock", w=420, h=120, size=48, colour=PURPLE)]
    panel_obj = obj(title, id=key + "Panel", comps=[rect(x, 560, 600, 780), comp("Image", color=[0.08, 0.1, 0.18, 0.82], cornerRadius=48)], children=kids)
    # the panel's children sit in canvas pixels: give them the panel's frame
    for k in panel_obj["children"]:
        r = k["components"][0]["fields"]
        r["position"] = [r["position"][0] - x + 300, r["position"][1] - 560 + 390]
    owner = obj(kind + " " + title, id=lid, comps=[comp(kind, forestLevels=covers, forestSelectedLevel=marks, forestLevel=key + "Panel",
                                                          Loading="loading", GameMode=game_mode, unlockbutton=key + "Unlock")])
    return owner, panel_obj

def mode_menu():
    lists = [level_list("forest", "levelSelectionScript", "Forest", 330, "GamePlayForest", GREEN),
             level_list("train", "TrainlevelSelectionScript", "Train", 960, "Train_Mode", ORANGE),
             level_list("heli", "TrainlevelSelectionScript", "Helicopter", 1590, "HeliCopterMode", BLUE)]
    canvas = obj("Canvas", comps=[comp("Canvas", sortingOrder=0)], children=[
        text("Title", 960, 1010, 1400, 110, "Choose a ride", 84, (0.15, 0.2, 0.35, 1)),
        *[p for _, p in lists],
        button("Home", "Main Menu", 960, 80, [call("forest", "levelSelectionScript", "Home")], w=420, h=110, size=48, colour=GREY),
        loading_panel()])
    write("Mode Selection Menu", "The vehicle modes' level lists: forest, train and helicopter.",
          [o for o, _ in lists] + stage(camera=(0, 1.8, -7), pitch=8, disc=False) + [sounds(), canvas])

# --- the shop -----------------------------------------------------------------------------
def shop_scene():
    def sc(op): return [call("shop", "shop", op)]
    def outfit(name, id, top, active):
        return obj(name, (0, 0.06, 0), (0, 180, 0), [comp("ModelRenderer", model="mother"), comp("Turntable", degreesPerSecond=35), comp("ShowHide")],
                   children=[obj("Top", comps=[comp("SkinMaterial", material=top, parts=["body", "armL", "armR"])])], id=id, active=active)
    show_red = [call("momRed", "ShowHide", "Show"), call("momBlue", "ShowHide", "Hide")]
    show_blue = [call("momBlue", "ShowHide", "Show"), call("momRed", "ShowHide", "Hide")]
    canvas = obj("Canvas", comps=[comp("Canvas", sortingOrder=0)], children=[
        text("Title", 960, 990, 1200, 120, "Shop", 96, (0.15, 0.2, 0.35, 1)),
        button("Red", "Red outfit", 330, 640, sc("redmom") + show_red, id="redButton", w=440, colour=RED, interactable=True),
        button("Blue", "Blue outfit", 330, 470, sc("bluemom") + show_blue, id="blueButton", w=440, colour=BLUE),
        button("WatchAds", "Watch ad", 1590, 640, sc("WatchAds"), id="watchAds", w=440, colour=PURPLE,
               kids=[obj("Count", comps=[comp("RectTransform", anchorMin=[1, 1], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[-10, -10], size=[80, 80]),
                                         comp("Image", color=[1, 0.85, 0.3, 1], cornerRadius=40, raycastTarget=False)],
                         children=[label("", 44, (0.15, 0.2, 0.35, 1), "Number", id="adsCount")])]),
        button("Next", "Next", 1590, 640, show_blue, id="nextButton", w=440, colour=ORANGE),
        button("Play", "Play", 1100, 130, sc("play"), w=420, h=140, size=60),
        button("Levels", "Levels", 620, 130, sc("levels"), w=420, h=140, size=60, colour=BLUE),
        button("Back", "Main Menu", 250, 990, [call("back", "LevelSelection", "backtoMainMenu")], w=380, h=110, size=46, colour=GREY),
        loading_panel("loading1", 3, "LoadingPlay"),
        loading_panel("loading2", 2, "LoadingLevels"),
    ])
    write("Shop", "The shop: the mother's outfit before playing, on a turntable.",
          [obj("Shop", id="shop", comps=[comp("shop", mom=["momRed", "momBlue"], button=["redButton", "blueButton"], loading1="loading1",
                                              loading2="loading2", WatchAdsBtn="watchAds", AdsCountText="adsCount", Mom2="momBlue", Nextbtn="nextButton")]),
           obj("Back", id="back", comps=[comp("LevelSelection")])]
          + stage() + [outfit("RedOutfit", "momRed", "MomTopPink", True), outfit("BlueOutfit", "momBlue", "MomTopBlue", False), sounds(), canvas])

# --- the bikes' models ---------------------------------------------------------------------
def bike_model(name, frame, seat=(0.15, 0.15, 0.18), wheel=0.68, tyre=0.08, rake=0.0, tank=None):
    """A bicycle of boxes and cylinders facing +z: two wheels, the frame, seat and bars."""
    r = wheel / 2
    parts = []
    for tag, z in (("Front", 0.55 + rake), ("Rear", -0.55)):
        parts.append({"name": "wheel" + tag, "shape": "cylinder", "size": [wheel, tyre, wheel], "position": [0, r, z], "rotation": [0, 0, 90], "material": "tyre"})
        parts.append({"name": "hub" + tag, "shape": "cylinder", "size": [wheel * 0.55, tyre + 0.02, wheel * 0.55], "position": [0, r, z], "rotation": [0, 0, 90], "material": "hub"})
    parts += [{"name": "downTube", "shape": "box", "size": [0.06, 0.06, 0.8], "position": [0, r + 0.22, 0.12], "rotation": [-28, 0, 0], "material": "frame"},
              {"name": "topTube", "shape": "box", "size": [0.06, 0.06, 0.75], "position": [0, r + 0.42, 0.05], "material": "frame"},
              {"name": "seatTube", "shape": "box", "size": [0.06, 0.5, 0.06], "position": [0, r + 0.2, -0.22], "rotation": [-15, 0, 0], "material": "frame"},
              {"name": "chainStay", "shape": "box", "size": [0.05, 0.05, 0.55], "position": [0, r, -0.3], "material": "frame"},
              {"name": "fork", "shape": "box", "size": [0.05, 0.55, 0.05], "position": [0, r + 0.25, 0.5 + rake * 0.8], "rotation": [18 + rake * 20, 0, 0], "material": "frame"},
              {"name": "seat", "shape": "box", "size": [0.16, 0.06, 0.28], "position": [0, r + 0.5, -0.3], "material": "seat"},
              {"name": "bars", "shape": "cylinder", "size": [0.04, 0.56, 0.04], "position": [0, r + 0.58, 0.42 + rake * 0.6], "rotation": [0, 0, 90], "material": "seat"}]
    if tank:
        parts.append({"name": "tank", "shape": "sphere", "size": [0.3, 0.24, 0.5], "position": [0, r + 0.45, 0.1], "material": "frame"})
    model = {"name": name, "materials": {"frame": {"colour": list(frame)}, "seat": {"colour": list(seat)},
                                         "tyre": {"colour": [0.16, 0.16, 0.18]}, "hub": {"colour": [0.85, 0.85, 0.88]}}, "parts": parts}
    with open(os.path.join(HERE, "..", "models", name + ".json"), "w") as f:
        json.dump(model, f, indent=1)
        f.write("\n")

bike_model("bike_city", (0.3, 0.65, 0.9))
bike_model("bike_mountain", (0.35, 0.7, 0.35), wheel=0.74, tyre=0.12)
bike_model("bike_racer", (0.9, 0.25, 0.25), wheel=0.72, tyre=0.05)
bike_model("bike_chopper", (0.2, 0.2, 0.25), seat=(0.6, 0.35, 0.15), rake=0.25, tank=True)

level_grid()
carousel("PlayerSelection", "Choose your rider", "rider", RIDERS, True)
carousel("BikeSelection", "Choose your bike", "bike", BIKES, False)
carousel("TruckSelection", "Choose your ride", "bike", BIKES, False)
mode_menu()
shop_scene()
