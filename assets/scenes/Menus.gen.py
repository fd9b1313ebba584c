#!/usr/bin/env python3
"""Writes the front end's scenes and the loading screen: assets/scenes/Splash.json (the
splash with the privacy-policy panel), assets/scenes/MainMenu.json (the household main
menu with its exit dialog, the vehicle-mode menu, the settings panel and the rate-us
dialog) and assets/templates/LoadingScreen.json. Run it after changing a menu; the JSON
is what the game loads. The UI is laid out on the 1920 x 1080 reference canvas."""
import json, os
from scenegen import comp, obj, call

HERE = os.path.dirname(os.path.abspath(__file__))
SHOP_BUILD_INDEX = 11  # the shop's place in the build order (game/state/SceneCatalogue.cpp)

CLICK = call("sounds", "SoundManager", "PlaySound", 0)

# --- UI pieces ----------------------------------------------------------------------------
def rect(x, y, w, h, anchor=(0, 0)):
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0.5], position=[x, y], size=[w, h])

def fill():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0], size=[0, 0])

def text(name, t, x, y, w, h, size=52, colour=(1, 1, 1, 1), bold=True, id=None, anchor=(0, 0)):
    return obj(name, id=id, comps=[rect(x, y, w, h, anchor), comp("Text", text=t, fontSize=size, color=list(colour), bold=bold, alignment=1)])

def label(t, size=58, id=None):
    return obj("Label", id=id, comps=[fill(), comp("Text", text=t, fontSize=size, color=[1, 1, 1, 1], bold=True, alignment=1)])

GREEN, BLUE, ORANGE, RED, GREY, PURPLE = (0.27, 0.72, 0.42, 1), (0.25, 0.52, 0.9, 1), (0.96, 0.6, 0.2, 1), (0.88, 0.3, 0.3, 1), (0.45, 0.48, 0.56, 1), (0.6, 0.4, 0.85, 1)

def button(name, t, x, y, clicks, w=520, h=130, colour=GREEN, size=58, id=None, anchor=(0, 0), sound=True, label_id=None):
    return obj(name, id=id, comps=[rect(x, y, w, h, anchor), comp("Image", color=list(colour), cornerRadius=h / 2),
               comp("Button", onClick=([CLICK] if sound else []) + clicks)], children=[label(t, size, label_id)])

def card(name, x, y, w, h, colour=(0.13, 0.15, 0.24, 0.94), children=None):
    return obj(name, comps=[rect(x, y, w, h), comp("Image", color=list(colour), cornerRadius=48)], children=children)

def dialog(name, id, title, body, buttons, comps=None, w=1100, h=640, active=False):
    """A full-screen dim layer with a rounded card in the middle: title, body, buttons."""
    kids = [text("Title", title, w / 2, h - 90, w - 80, 110, size=76),
            text("Body", body, w / 2, h - 230, w - 120, 140, size=44, bold=False, colour=(0.92, 0.94, 1, 1))] + buttons
    return obj(name, id=id, active=active, comps=[fill(), comp("Image", color=[0.02, 0.03, 0.08, 0.6]), comp("ShowHide")] + (comps or []),
               children=[card("Card", 960, 540, w, h, children=kids)])

def hide(id): return call(id, "ShowHide", "Hide")
def show(id): return call(id, "ShowHide", "Show")

def canvas(name, children, order=0):
    return obj(name, comps=[comp("Canvas", sortingOrder=order)], children=children)

# --- the 3D background: the family in the garden -------------------------------------------
def model(name, m, pos, yaw):
    return obj(name, pos=pos, rot=(0, yaw, 0), comps=[comp("ModelRenderer", model=m)])

def backdrop(family_x=0.0):
    return [
        obj("Main Camera", tag="MainCamera", pos=(0, 1.6, -5.5), rot=(8, 0, 0), comps=[comp("Camera", fieldOfView=55)]),
        obj("Sun", rot=(50, -35, 0), comps=[comp("Light", intensity=1.0)]),
        obj("Sky", comps=[comp("RenderSettings", skybox="SkyDay")]),
        obj("Floor", pos=(0, -0.05, 0), comps=[comp("MeshRenderer", mesh="box", size=[30, 0.1, 30], color=[0.72, 0.86, 0.62, 1])]),
        model("Mother", "mother", (family_x, 0, 0), 180),
        model("Husband", "husband", (family_x + 1.1, 0, 0.3), 200),
        model("Child", "child", (family_x - 0.9, 0, -0.2), 160),
    ]

def sound_manager():
    """The scene's sound manager; its music source starts the menu music."""
    return obj("SoundManager", id="sounds", comps=[comp("SoundManager", button="click", MainMenu="menu_music", GamePlay="gameplay_music",
               LevelComplete="level_complete", LevelFail="level_fail", soundSource="sfx", musicSource="music")],
               children=[obj("SoundSource", id="sfx", comps=[comp("AudioSource")]),
                         obj("MusicSource", id="music", comps=[comp("AudioSource", music=True, clip="menu_music", loop=True, playOnAwake=True)])])

def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")

# --- the loading screen ----------------------------------------------------------------------
loading = {"root": obj("LoadingScreen", comps=[fill(), comp("Image", color=[0.16, 0.2, 0.34, 1]),
    comp("TheLoadingScript", loadingslider="bar", SceneIndex=1), comp("ShowHide")], children=[
    text("Title", "Family Day", 960, 640, 1600, 170, size=130),
    text("Loading", "Loading...", 960, 470, 1200, 90, size=60, bold=False),
    obj("Bar", id="bar", comps=[rect(960, 360, 1100, 70), comp("Slider", value=0, interactable=False)])])}
write(os.path.join(HERE, "..", "templates", "LoadingScreen.json"), loading)

# --- the splash: the title, then the privacy-policy panel on a first launch -------------------
policy = dialog("PrivacyPolicy", "policy", "Before you play",
    "Family Day keeps your progress on this computer. Please read our privacy policy and accept it to play.",
    [button("Accept", "Accept and play", 380, 170, [call("policy", "PrivacyPolicyController", "OnClickContinueButton")], w=620, h=140, colour=GREEN),
     button("Read", "Read the policy", 940, 170, [call("policy", "PrivacyPolicyController", "OnClickPrivayButton")], w=440, h=140, colour=BLUE, size=50),
     button("Quit", "Quit", 1320, 170, [call("policy", "PrivacyPolicyController", "OnClickQuitButton")], w=260, h=140, colour=RED, size=50)],
    comps=[comp("PrivacyPolicyController")], w=1500, h=560)
splash = {"comment": "The first scene: the splash, which moves on to the main menu after 2.5 s. On a launch where the privacy policy was never accepted, the splash shows the policy panel instead and the panel moves on once the player accepts (written by Menus.gen.py).",
  "objects": [obj("Splash", id="splash", comps=[comp("Splash", policyPanel="policy")])] + backdrop() + [sound_manager(),
    canvas("SplashCanvas", [
        obj("Band", comps=[rect(960, 940, 1920, 280), comp("Image", color=[0.98, 0.62, 0.45, 0.92], cornerRadius=0)]),
        text("Title", "Family Day", 960, 965, 1920, 170, size=140),
        text("Subtitle", "a day with the family", 960, 850, 1920, 70, size=48, bold=False),
        policy])]}
write(os.path.join(HERE, "Splash.json"), splash)

# --- the household main menu -------------------------------------------------------------------
MM = lambda op: [call("menu", "MainMenu", op)]
VM = lambda op: [call("vehicles", "mainMenuScript", op)]
SP = lambda op, arg=None: [call("settings", "SettingsPanel", op, arg)]
col = 330  # the centre of the left column of buttons
main_buttons = [
    button("Play", "Play", col, 720, MM("ToLevelSelection"), w=540, h=160, colour=GREEN, size=76),
    # The shop is reached through its own loading screen, as the shop itself leaves.
    button("Outfit", "Outfit", col, 565, [show("shopLoading")], colour=PURPLE),
    button("Vehicles", "Vehicles", col, 425, [show("vehicles")], colour=ORANGE),
    button("Settings", "Settings", col, 285, [show("settings")], colour=BLUE),
    button("Exit", "Exit", col, 145, MM("ExitPopUp"), colour=RED),
]
links = [
    button("Rate", "Rate us", -800, 90, MM("RateUS"), w=280, h=110, colour=PURPLE, size=46, anchor=(1, 0)),
    button("More", "More games", -490, 90, MM("More"), w=310, h=110, colour=PURPLE, size=46, anchor=(1, 0)),
    button("Facebook", "Facebook", -180, 90, MM("Face_book"), w=280, h=110, colour=PURPLE, size=46, anchor=(1, 0)),
]
exit_dialog = dialog("ExitDialog", "exitDialog", "Leave the game?", "Your progress is saved.",
    # "No" comes first, so the keyboard and gamepad focus starts on staying.
    [button("No", "No, stay", 800, 150, [hide("exitDialog")], w=420, colour=GREEN),
     button("Yes", "Yes, quit", 300, 150, MM("exit"), w=420, colour=RED)], w=1100, h=560)
rate_dialog = dialog("RateDialog", "rateDialog", "Enjoying Family Day?", "Tell other families: rate the game in the store.",
    [button("RateNow", "Rate now", 250, 150, [call("rateus", "RateUsScript", "RateNow")], w=380, colour=GREEN, sound=False),
     button("Later", "Later", 650, 150, [call("rateus", "RateUsScript", "RateLater")], w=340, colour=BLUE, sound=False),
     button("Never", "Never", 1010, 150, [call("rateus", "RateUsScript", "RateNever")], w=300, colour=GREY, sound=False)], w=1300, h=560)
vehicle_menu = dialog("VehicleMenu", "vehicles", "Vehicles", "Ride a bike or drive a truck through the town.",
    [button("Ride", "Ride", 300, 170, VM("play"), w=400, colour=GREEN, sound=False),
     button("Trucks", "Trucks", 750, 170, VM("Trucks"), w=400, colour=ORANGE, sound=False),
     button("MoreApps", "More apps", 1200, 170, VM("moreApps"), w=400, colour=PURPLE, sound=False),
     button("Back", "Back", 1330, 570, [hide("vehicles")], w=240, h=100, colour=GREY, size=46)],
    comps=[comp("mainMenuScript", Loading="loading")], w=1500, h=660)
def setting_row(y, name, t, control):
    return [text(name + "Label", t, 330, y, 460, 100, size=52)] + control
# The settings, with the controls page inside: a template of its own, so that the main
# menu and the pause panels carry the same one. Template ids are its own, so its buttons
# play no click through a scene's sound manager.
settings_panel = dialog("SettingsPanel", "settings", "Settings", "", 
    setting_row(520, "Music", "Music", [obj("MusicSlider", id="musicSlider", comps=[rect(900, 520, 700, 70), comp("Slider", value=1, onValueChanged=SP("MusicChanged"))])]) +
    setting_row(400, "Effects", "Effects", [obj("EffectsSlider", id="effectsSlider", comps=[rect(900, 400, 700, 70), comp("Slider", value=1, onValueChanged=SP("EffectsChanged"))])]) +
    setting_row(280, "Fullscreen", "Fullscreen", [button("FullscreenToggle", "Off", 900, 280, SP("ToggleFullscreen"), w=300, h=110, colour=BLUE, label_id="fullscreenLabel", sound=False)]) +
    setting_row(160, "UiScale", "Text size", [button("Smaller", "-", 720, 160, SP("UiScaleStep", -10), w=130, h=110, colour=BLUE, size=70, sound=False),
        text("UiScaleValue", "100%", 900, 160, 220, 100, size=56, id="uiScaleText"),
        button("Larger", "+", 1080, 160, SP("UiScaleStep", 10), w=130, h=110, colour=BLUE, size=70, sound=False)]) +
    [button("Controls", "Controls", 1300, 160, [show("controls")], w=260, h=110, colour=ORANGE, size=50, sound=False),
     button("Back", "Back", 1330, 670, [hide("settings")], w=240, h=100, colour=GREY, size=46, sound=False)],
    comps=[comp("SettingsPanel", musicSlider="musicSlider", effectsSlider="effectsSlider", fullscreenLabel="fullscreenLabel", uiScaleLabel="uiScaleText")], w=1500, h=760)
def promo_icon():
    """The promo icon of the promo test scene, at the top right of the menu: it stays
    hidden until the promo feed has a game to show."""
    with open(os.path.join(HERE, "PromoTest.json")) as f:
        scene = json.load(f)
    canvas_ = next(o for o in scene["objects"] if o["name"] == "MenuCanvas")
    icon = next(o for o in canvas_["children"] if o["name"] == "PromoIcon")
    rt = next(c for c in icon["components"] if c["type"] == "RectTransform")["fields"]
    rt.update(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], position=[-40, -40])
    return icon

# The controls page: one row per game key; its button shows the key and rebinds it. The
# left column moves the mother (and steers a vehicle); the right one is for the vehicles.
BINDINGS = [("Interact", "Action"), ("Pause", "Pause"), ("LeftShift", "Run"), ("W", "Forward"),
            ("S", "Backward"), ("A", "Left"), ("D", "Right"),
            ("Brake", "Brake"), ("Reset", "Back on wheels"), ("Ascend", "Climb"), ("Descend", "Sink"),
            ("HeadLight", "Head light"), ("IndicatorLeft", "Left signal"), ("IndicatorRight", "Right signal")]
CONTROLS_W, CONTROLS_H, CONTROLS_ROWS = 1500, 940, 7
def binding_rows():
    rows = [text("MovingHeading", "Moving", 400, 760, 600, 70, size=44, colour=(0.7, 0.78, 0.95, 1)),
            text("VehiclesHeading", "Vehicles", 1130, 760, 600, 70, size=44, colour=(0.7, 0.78, 0.95, 1))]
    for i, (key, title) in enumerate(BINDINGS):
        x = 400 if i < CONTROLS_ROWS else 1130
        y = 670 - 85 * (i % CONTROLS_ROWS)
        rows.append(text(title.replace(" ", "") + "Label", title, x - 180, y, 340, 76, size=40))
        rows.append(button("Bind" + key, "", x + 170, y, [call("controls", "KeyBindingsPanel", "Rebind", i)],
                           w=300, h=76, colour=BLUE, size=38, label_id="bind" + key, sound=False))
    return rows
controls_panel = dialog("ControlsPanel", "controls", "Controls", "", binding_rows() + [
    button("Defaults", "Defaults", 1130, 60, [call("controls", "KeyBindingsPanel", "ResetAll")], w=300, h=84, colour=GREY, size=44, sound=False),
    button("Back", "Back", 1330, CONTROLS_H - 90, [hide("controls")], w=240, h=100, colour=GREY, size=46, sound=False)],
    comps=[comp("KeyBindingsPanel", keys=[k for k, _ in BINDINGS], labels=["bind" + k for k, _ in BINDINGS])],
    w=CONTROLS_W, h=CONTROLS_H)

settings_panel["active"] = True
settings_panel["children"].append(controls_panel)
write(os.path.join(HERE, "..", "templates", "SettingsPanel.json"), {"root": settings_panel})

menu = {"comment": "The household main menu: play (the level grid), the vehicle-mode menu, settings, exit (with its dialog), the store and social links, the rate-us dialog and the loading screen. It makes the ad stack from its template when none exists (written by Menus.gen.py).",
  "objects": [obj("MainMenu", id="menu", comps=[comp("MainMenu", loading="loading", ExitDialog="exitDialog", adsManager="AdStack")]),
              obj("RateUs", id="rateus", comps=[comp("RateUsScript", rateDialogue="rateDialog", isMainMenu=True)])] + backdrop(2.2) + [
              model("Sofa", "sofa", (2.2, 0, 2.6), 180), model("Table", "table", (0.2, 0, 1.5), 0), sound_manager(),
              canvas("MenuCanvas", [
                  obj("TitlePlate", comps=[rect(col, 930, 620, 170), comp("Image", color=[0.98, 0.62, 0.45, 0.95], cornerRadius=60)],
                      children=[obj("Title", comps=[fill(), comp("Text", text="Family Day", fontSize=110, color=[1, 1, 1, 1], bold=True, alignment=1)])])]
                  + main_buttons + links + [promo_icon(), exit_dialog, vehicle_menu,
                  {"id": "settings", "template": "SettingsPanel", "active": False}, rate_dialog,
                  {"id": "loading", "template": "LoadingScreen", "active": False},
                  {"id": "shopLoading", "template": "LoadingScreen", "name": "ShopLoading", "active": False,
                   "overrides": {"": {"components": {"TheLoadingScript": {"SceneIndex": SHOP_BUILD_INDEX}}}}}])]}
write(os.path.join(HERE, "MainMenu.json"), menu)
