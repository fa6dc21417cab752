"""Writes content/scenes/MainMenu.json: every menu panel of the game in one scene.

Run from the repository root after bikes.py: python3 tools/content/menu.py

Panels are full-screen layers that slide in and out with tweeners; a request on the menu's
transition bus names a panel and reverses its tweeners. Everything is laid out in a column no
wider than 700 units around the centre, so the same scene reads on a 1280x720 landscape screen
and on a 720x1280 phone held upright.
"""
import json

import content_dir
from bikes import BIKES, read_bike_0, stats, values
from builder import COINS, GARAGE_COINS, Objects, ad_overlay, calls, comp, developer_tools, image, rect, ref, text, wallet_icon

NIGHT = (0.05, 0.07, 0.13, 1)
PANEL = (0.08, 0.11, 0.2, 0.96)
DIM = (0, 0, 0, 0.6)
BLUE = (0.16, 0.48, 0.86, 1)
GREEN = (0.22, 0.66, 0.32, 1)
RED = (0.82, 0.25, 0.22, 1)
ORANGE = (0.95, 0.58, 0.12, 1)
GREY = (0.3, 0.33, 0.38, 1)
GOLD = (1, 0.84, 0.3, 1)
PALE = (0.75, 0.82, 0.95, 1)
FULL = dict(stretch=((0, 0), (1, 1)), size=(0, 0))
# On the smallest phone screen (667 x 375 CSS px) a canvas unit is 0.52 CSS px: a touch target of
# 44 px is 85 units on its short side and a text of 12 px is 23 units.
THUMB = 86
SMALLEST_TEXT = 24
# Rounded corners: buttons, and the boxes and cards they sit on; a button darkens while pressed.
ROUND = 16
BOX_ROUND = 24
PRESSED = [0.7, 0.7, 0.7, 1]
SLIDE = 0.35

o = Objects()
# Expanding: the whole 1280 x 720 always fits, so a wide phone (844 x 390) keeps the menu's full
# height and gets more room at the sides.
root = o.add("MenuCanvas", components=[{"type": "Canvas", "referenceResolution": [1280, 720],
                                        "matchWidthOrHeight": 0.5, "expand": True}])
o.add("Backdrop", root, components=[rect(**FULL), image(NIGHT, catches=False)])
records = []


def tween(oid, out=(0, 0)):
    """A slide of a full-screen layer from `out` hundreds of units away to where it is authored."""
    o.component(oid, {"type": "BrioTweener", "selectedType": "Position", "ScriptName": o.objects[oid - 1]["name"],
                      "OutX": out[0], "OutY": out[1], "timetoFinishTween": SLIDE, "ease": "EaseOutCubic",
                      "rect": comp(oid, "RectTransform")})
    return comp(oid, "BrioTweener")


def layer(name, menu_name, active=False, out=(20, 0), color=None):
    parts = [rect(**FULL)]
    if color:
        parts.append(image(color))
    oid = o.add(name, root, active=active, components=parts)
    records.append({"MenuName": menu_name, "tweens": [tween(oid, out)]})
    return oid


def label(parent, value, pos, size, font=28, color=(1, 1, 1, 1), anchor=(0.5, 0.5), name="Label", align="MiddleCenter"):
    return o.add(name, parent, components=[rect(anchor=anchor, pos=pos, size=size), text(value, font, align, color)])


def button(name, parent, caption, pos, size=(320, THUMB), color=BLUE, anchor=(0.5, 0.5), on_click=None, font=30,
           active=True):
    """A button heard by its object name (its id) and, with on_click, a scene-configured call."""
    parts = [rect(anchor=anchor, pos=pos, size=size), image(color, cornerRadius=ROUND),
             {"type": "BrioButton", "SelectedButtonType": "EventGenerator"},
             {"type": "Button", "onClick": on_click or [], "pressedColor": PRESSED}]
    b = o.add(name, parent, active=active, components=parts)
    caption_id = label(b, caption, (0, 0), size, font, name=name + "Caption")
    return b, caption_id


def back(name, parent):
    button(name, parent, "< Back", (20, -20), size=(170, THUMB), color=GREY, anchor=(0, 1), font=28)


def title(parent, value):
    # Between the back button and the coin display, also on a screen 720 units wide.
    label(parent, value, (0, -50), (340, 60), font=38, color=GOLD, anchor=(0.5, 1), name="Title")


def bar(parent, name, pos, size, color=GOLD, method="Horizontal"):
    back_id = o.add(name + "Back", parent, components=[rect(pos=pos, size=size), image((1, 1, 1, 0.15), catches=False)])
    return o.add(name, back_id, components=[rect(**FULL), image(color, catches=False, imageType="Filled",
                                                                 fillMethod=method, fillAmount=1)])


# What a bike's model in a menu card leaves out of its template: the rider, the ragdoll and the
# effects; everything else keeps its meshes and nothing but its meshes.
NOT_SHOWN = ("Rider", "Ragdoll", "Dust", "Sparks")


def bike_model(parent, index, at):
    """Bike_N's meshes, without its physics or rider, turning slowly about its upright axis at `at`."""
    with open(content_dir.path("templates/Bike_%d.json" % index)) as f:
        parts = json.load(f)["objects"]
    ids, skipped = {}, set()
    root = parts[0]
    model = o.add("Model", parent, position=at, euler=(0, 90, 0),
                  components=[{"type": "ObjectRotate", "speedVector": [0, 24, 0], "space": "World"}])
    ids[root["id"]] = model
    for part in parts[1:]:
        if part["name"] in NOT_SHOWN or part.get("parent") in skipped:
            skipped.add(part["id"])
            continue
        t = part.get("transform", {})
        ids[part["id"]] = o.add(part["name"], ids[part["parent"]], position=t.get("position"), euler=t.get("euler"),
                                scale=t.get("scale"),
                                components=[c for c in part["components"] if c["type"] == "MeshRenderer"])
    return model


def studio(parent, name, at):
    """The camera that films the bike models placed at `at` into the picture `name`, far from
    anything else in the menu's world, lit by the menu's sun."""
    o.add(name + "Camera", parent, position=(at[0], at[1] + 0.66, at[2] - 2.7), euler=(2, 0, 0), components=[
        {"type": "Camera", "fieldOfView": 30, "nearClipPlane": 0.5, "farClipPlane": 12, "clearToSky": False,
         "backgroundColor": [0, 0, 0, 0], "targetTexture": name, "targetSize": [640, 320]}])
    return {"name": name, "at": at}


def bike_card(parent, name, index, pos, active, place):
    """A bike's card: its real model, lit and turning, filmed by the studio `place`; its name."""
    card = o.add(name, parent, active=active, components=[rect(pos=pos, size=(400, 200)),
                                                          image((1, 1, 1, 0.06), catches=False, cornerRadius=BOX_ROUND)])
    o.add("BikeView", card, components=[rect(pos=(0, -10), size=(360, 180)), image((1, 1, 1, 1), catches=False,
                                                            sprite={"asset": "texture/" + place["name"]})])
    label(card, BIKES[index]["name"], (0, 82), (380, 36), font=28, name="BikeName")
    bike_model(card, index, place["at"])
    return card


base = values(read_bike_0())
bike_stats = [stats(base, b) for b in BIKES]

# Main menu.
main = layer("MainMenuPanel", "MainMenu", active=True, out=(-20, 0))
label(main, "BRIO TRIALS", (0, 225), (700, 110), font=84, color=GOLD, name="GameTitle")
button("Play", main, "Play", (0, 95), color=GREEN)
button("Themes", main, "Ride a theme", (-120, 5), size=(230, THUMB))
# The endless ride: the spawned course, through the control mode and the loading screen.
button("EndlessRide", main, "Endless ride", (120, 5), size=(230, THUMB), color=(0.55, 0.45, 0.85, 1))
button("Store", main, "Store", (0, -85))
button("Credit", main, "Credits", (0, -175), color=GREY)
button("Exit", main, "Exit", (0, -265), color=RED)

# Bike selection: the ring of bikes, their stats and the buy-or-select button.
select_panel = layer("PlayerSelection", "PlayerSelection")
selection = o.add("SelectionContent", select_panel, components=[rect(**FULL)])
title(selection, "Choose your bike")
back("PlayerSelectionBack", selection)
picker = studio(selection, "PickerBike", (0, -100, 0))
cards = [bike_card(selection, "BikeModel%d" % i, i, (0, 130), False, picker) for i in range(len(BIKES))]
button("Previous", selection, "<", (-270, 130), size=(90, 120), color=GREY, font=44)
button("Next", selection, ">", (270, 130), size=(90, 120), color=GREY, font=44)
info_texts, fills = [], []
for i, caption in enumerate(("Speed", "Pull", "Springs")):
    y = -10 - i * 55
    label(selection, caption, (-270, y), (120, 40), font=24, color=PALE, name=caption + "Caption", align="MiddleLeft")
    fills.append(bar(selection, caption + "Bar", (-90, y), (200, 22)))
    info_texts.append(label(selection, "", (185, y), (300, 40), font=SMALLEST_TEXT, name=caption + "Info",
                            align="MiddleLeft"))
price = label(selection, "", (0, -185), (400, 44), font=32, color=COINS["color"], name="Price")
wallet_icon(o, selection, COINS, (-130, -185), 30, "PriceCoin")
o.component(price, {"type": "BrioTweener", "selectedType": "Scale", "ScriptName": "PricePopUp", "PlayTweenOnStart": False,
                    "ScaleAmount": 1.25, "timetoFinishTween": 0.25, "ease": "EaseOutBack"})
select_button, select_caption = button("Select", selection, "Select", (0, -255), color=GREEN)
o.component(select_button, {"type": "BrioTweener", "selectedType": "Scale", "ScriptName": "SelectPoPUp",
                            "PlayTweenOnStart": False, "ScaleAmount": 1.15, "timetoFinishTween": 0.25,
                            "ease": "EaseOutBack"})

buy_popup = layer("PurchacePopUp", "PlayerSelectBuy", out=(0, 15), color=DIM)
buy_box = o.add("BuyBox", buy_popup, components=[rect(size=(600, 300)), image(PANEL, cornerRadius=BOX_ROUND)])
question = label(buy_box, "", (0, 60), (560, 90), font=30, name="Question")
button("PYes", buy_box, "Buy", (-130, -70), size=(220, THUMB), color=GREEN)
button("PNo", buy_box, "Not now", (130, -70), size=(220, THUMB), color=GREY)

poor_popup = layer("InsufficientFundPopUp", "PlayerSelectInfficient", out=(0, 15), color=DIM)
poor_box = o.add("PoorBox", poor_popup, components=[rect(size=(680, 320)), image(PANEL, cornerRadius=BOX_ROUND)])
label(poor_box, "Not enough Coins", (0, 95), (640, 60), font=38, color=RED, name="PoorTitle")
label(poor_box, "Finish levels or watch videos for Coins,\nor buy this bike with garage coins\nin the Store.", (0, 15),
      (640, 100), font=SMALLEST_TEXT, name="PoorText")
button("backToplayerMenu", poor_box, "OK", (0, -95), size=(220, THUMB))

# Area menu: four areas, each with a panel of level buttons made from one authored button.
areas = layer("LevelSelection", "LevelSelection")
title(areas, "Choose an area")
back("LevelSelectionBack", areas)
for (name, caption, color, pos) in (("Airport", "Airport", BLUE, (-155, 70)), ("Jungle", "Jungle", GREEN, (155, 70)),
                                    ("Water", "Water", (0.1, 0.55, 0.7, 1), (-155, -120)),
                                    ("Sky", "Sky", (0.55, 0.45, 0.85, 1), (155, -120))):
    button(name, areas, caption, pos, size=(290, 170), color=color, font=38)


def practice_button(level):
    """Over an open level's button while the grid is in its practice mode: starts a practice run
    of the level; the lock names it after the level."""
    layer_id = o.add("PracticeLayer", level, active=False, components=[rect(**FULL)])
    strip = o.add("Practice", layer_id, active=False, components=[
        rect(**FULL), image((0.95, 0.58, 0.12, 0.8), cornerRadius=ROUND),
        {"type": "BrioButton", "SelectedButtonType": "EventGenerator"}, {"type": "Button", "pressedColor": PRESSED}])
    label(strip, "Practice", (0, -40), (120, 28), font=SMALLEST_TEXT, name="PracticeText")
    return strip


def level_button(parent, name, note):
    """The authored level button: the clickable image (renamed to the level by its lock), its
    number, a lock that says which level opens it, three stars, the time for the next star and a
    note for a level not built yet."""
    b = o.add(name, parent, components=[rect(pos=(-264, 185), size=(120, 118))])
    click = o.add("Click", b, components=[rect(**FULL), image(BLUE, cornerRadius=ROUND),
                                         {"type": "BrioButton", "SelectedButtonType": "EventGenerator"},
                                         {"type": "Button", "pressedColor": PRESSED}])
    number = label(b, "", (0, 28), (120, 50), font=36, name="Number")
    stars = []
    for k in range(3):
        stars.append(o.add("Star%d" % (k + 1), b, active=False, components=[
            rect(pos=(-32 + 32 * k, -8), size=(28, 28)), image(GOLD, catches=False, sprite={"asset": "texture/IconStar"})]))
    # The time that wins the next star, under the stars.
    targets = label(b, "", (0, -40), (120, 28), font=SMALLEST_TEXT, color=GOLD, name="Targets")
    lock = o.add("Lock", b, components=[rect(**FULL), image((0.05, 0.05, 0.08, 0.78), cornerRadius=ROUND),
                                        {"type": "Button", "onClick": calls(b, "LevelUnLocker", "TellLocked"),
                                         "pressedColor": PRESSED}])
    label(lock, "locked", (0, -40), (120, 28), font=SMALLEST_TEXT, color=PALE, name="LockText")
    # Over the lock's own caption when the level's scene is missing.
    missing = o.add("NotBuilt", b, active=False, components=[rect(pos=(0, -40), size=(116, 30)),
                                                             image((0.07, 0.09, 0.16, 1), catches=False)])
    label(missing, "to come", (0, 0), (116, 30), font=SMALLEST_TEXT, color=ORANGE, name="NotBuiltText")
    practice = practice_button(b)
    o.component(b, {"type": "LevelUnLocker", "lockButton": ref(lock), "levelCount": comp(number, "Text"),
                    "buttonImage": comp(click, "Image"), "Stars": [ref(s) for s in stars],
                    "notBuilt": ref(missing), "practiceButton": comp(practice, "Image"),
                    "targets": comp(targets, "Text"), "lockNote": comp(note, "Text")})
    level_replay_button(b)
    return b


def level_replay_button(b):
    """Over the level's button while the grid shows the kept runs and the level has a best run:
    opens the level in the replay viewer."""
    layer_id = o.add("ReplayLayer", b, active=False, components=[rect(**FULL)])
    replay = o.add("ReplayBest", layer_id, active=False, components=[
        rect(**FULL), image((0.22, 0.66, 0.32, 0.8), cornerRadius=ROUND),
        {"type": "Button", "onClick": calls(b, "LevelReplayButton", "Watch"), "pressedColor": PRESSED}])
    label(replay, "Watch", (0, -40), (120, 28), font=SMALLEST_TEXT, name="ReplayBestText")
    o.component(b, {"type": "LevelReplayButton", "replay": ref(replay)})


GRID_MODES = (("RideMode", "Ride", BLUE), ("PracticeMode", "Practice", ORANGE), ("ReplayMode", "Best runs", GREEN))


def grid_modes(panel):
    """What a tap on a level does, chosen under the grid: ride it, practise it or watch its best run."""
    tabs = []
    for k, (name, caption, color) in enumerate(GRID_MODES):
        highlight = o.add(name + "Highlight", panel, components=[rect(pos=(-216 + 216 * k, -305), size=(212, THUMB + 8)),
                                                                 image(GOLD, catches=False, cornerRadius=ROUND + 4)])
        button(name, panel, caption, (-216 + 216 * k, -305), size=(200, THUMB), color=color, font=28,
               on_click=calls(panel, "LevelGridMode", "show", k))
        tabs.append(ref(highlight))
    o.component(panel, {"type": "LevelGridMode", "highlights": tabs})


def lock_note(panel):
    """The line a locked level's tap writes: which level opens it; it goes after a few seconds."""
    note = o.add("LockNote", panel, active=False, components=[
        rect(anchor=(0.5, 1), pos=(0, -20), size=(420, THUMB)), image(PANEL, catches=False, cornerRadius=BOX_ROUND),
        {"type": "BrioAction", "SelectionState": "Enabled", "selectedTask": "Deactivate", "DelayInAction": 3,
         "findMethod": "thisObject"}])
    return label(note, "", (0, 0), (400, 44), font=26, color=GOLD, name="LockNoteText")


area_panels = {}
for (panel_name, menu_name, heading, first, back_id) in (
        ("AirportMenu", "AirportMenu", "Airport", "AirportLevel_1", "PortBack"),
        ("JungleMenu", "JungleMenu", "Jungle", "ForestLevel_21", "ForestBack"),
        ("WaterLevels", "WaterLevelMenu", "Water", "WaterLevel_41", "WaterBack"),
        ("SkyLevels", "SkyLevelMenu", "Sky", "SkyLevel_61", "SkyLevelBack")):
    p = layer(panel_name, menu_name)
    title(p, heading)
    back(back_id, p)
    grid = o.add("Levels", p, components=[rect(**FULL)])
    first_button = level_button(grid, first, lock_note(p))
    o.component(grid, {"type": "LevelButtonCreator", "FirstButton": ref(first_button), "ObjToCreateCount": 20,
                       "columns": 5, "spacing": [132, 126]})
    grid_modes(p)
    area_panels[panel_name] = p

# Control mode, then the loading screen.
control = layer("ControllerSelection", "ControllerSelection")
title(control, "How do you steer?")
back("ControlSelectionBack", control)
button("TiltMode", control, "Tilt", (-165, 40), size=(300, 160), color=ORANGE, font=40)
button("TouchMode", control, "Touch", (165, 40), size=(300, 160), color=BLUE, font=40)
label(control, "Tilt the phone to lean", (-165, -75), (320, 40), font=SMALLEST_TEXT, color=PALE, name="TiltText")
label(control, "Lean with the < > buttons", (165, -75), (320, 40), font=SMALLEST_TEXT, color=PALE, name="TouchText")

loading = layer("LoadingPanel", "Loading", color=NIGHT)
header = label(loading, "Loading", (0, 90), (600, 70), font=48, color=GOLD, name="LoadingTitle")
progress = bar(loading, "LoadingFill", (0, 0), (520, 30))
o.objects[progress - 1]["components"][1]["fillAmount"] = 0
percent = label(loading, "1%", (0, -60), (300, 50), font=32, name="LoadingPercent")
o.component(loading, {"type": "Loading", "progressBallImage": comp(progress, "Image"),
                      "loadinTextCount": comp(percent, "Text"), "loadingHeader": comp(header, "Text")})

# Credits and the exit question.
credits = layer("Credits", "CreditMenu", color=PANEL)
o.component(credits, {"type": "CreditScene"})
title(credits, "Credits")
back("CreditsBack", credits)
label(credits, "Brio Trials\n\nGame, bikes and levels: the Brio Trials team\nMusic and sounds: made by the game "
      "itself\nFont: DejaVu Sans", (0, -20), (660, 300), font=26, name="CreditText")

exit_panel = layer("ExitMenu", "ExitMenu", out=(0, 15), color=DIM)
exit_box = o.add("ExitBox", exit_panel, components=[rect(size=(560, 280)), image(PANEL, cornerRadius=BOX_ROUND)])
label(exit_box, "Quit Brio Trials?", (0, 60), (520, 70), font=40, name="ExitQuestion")
button("Yes", exit_box, "Quit", (-120, -60), size=(200, THUMB), color=RED)
button("No", exit_box, "Stay", (120, -60), size=(200, THUMB), color=GREEN)

# The garage: six bikes bought with the garage coins, and the volume sliders.
garage = layer("Garage", "Store", color=NIGHT)
title(garage, "Store")
back("StoreBack", garage)
showroom = studio(garage, "GarageBikeView", (40, -100, 0))
garage_cards = [bike_card(garage, "GarageBike%d" % i, i, (0, 150), False, showroom) for i in range(len(BIKES))]
button("GarageLeft", garage, "<", (-270, 150), size=(90, 120), color=GREY, font=44,
       on_click=calls(garage, "GarageManager", "left"))
button("GarageRight", garage, ">", (270, 150), size=(90, 120), color=GREY, font=44,
       on_click=calls(garage, "GarageManager", "right"))
garage_bars, garage_texts = [], []
# The same three stats as the bike selection shows for the same bike.
for i, caption in enumerate(("Speed", "Pull", "Springs")):
    y = 36 - i * 36
    label(garage, caption, (-250, y), (130, 36), font=24, color=PALE, name="Garage" + caption, align="MiddleLeft")
    garage_bars.append(bar(garage, "Garage%sBar" % caption, (-50, y), (220, 20)))
    garage_texts.append(label(garage, "", (170, y), (140, 36), font=SMALLEST_TEXT, name="Garage%sText" % caption))
ride, _ = button("GarageRide", garage, "Ride this bike", (-80, -90), size=(300, THUMB), color=GREEN,
                 on_click=calls(garage, "GarageManager", "nextbutonclick"))
buy, _ = button("GarageBuy", garage, "Buy", (-80, -90), size=(300, THUMB), color=ORANGE,
                on_click=calls(garage, "GarageManager", "buy"))
garage_price = label(buy, "", (255, 0), (130, 40), font=SMALLEST_TEXT, color=GARAGE_COINS["color"], name="GaragePrice",
                     align="MiddleLeft")
wallet_icon(o, buy, GARAGE_COINS, (170, 0), 26, "GaragePriceIcon")
no_coins = label(garage, "Not enough garage coins", (-170, -155), (290, 34), font=SMALLEST_TEXT, color=RED,
                 name="NoCoins")
o.objects[no_coins - 1]["active"] = False
label(garage, GARAGE_COINS["name"], (60, -155), (180, 34), font=SMALLEST_TEXT, color=PALE, name="GarageCoinsCaption",
      align="MiddleRight")
wallet_icon(o, garage, GARAGE_COINS, (170, -155), 26, "GarageCoinsIcon")
coin_label = label(garage, "0", (250, -155), (110, 34), font=24, color=GARAGE_COINS["color"], name="GarageCoins",
                   align="MiddleLeft")
o.component(coin_label, {"type": "CoinManager", "cointext": comp(coin_label, "Text")})


def slider(name, caption, x, method):
    """A volume slider a thumb can take: a thin track in a touch area of a button's height."""
    y = -225
    label(garage, caption, (x - 120, y), (96, 40), font=24, color=PALE, name=name + "Caption", align="MiddleLeft")
    s = o.add(name, garage, components=[rect(pos=(x + 30, y), size=(190, THUMB)), image((1, 1, 1, 0))])
    track = o.add(name + "Track", s, components=[rect(size=(190, 22)), image((1, 1, 1, 0.15), catches=False)])
    fill = o.add(name + "Fill", track, components=[rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image(BLUE, catches=False)])
    handle = o.add(name + "Handle", track, components=[rect(stretch=((1, 0), (1, 1)), size=(24, 30)),
                                                        image((1, 1, 1, 1), catches=False)])
    o.component(s, {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "fillRect": comp(fill, "RectTransform"),
                    "handleRect": comp(handle, "RectTransform"), "onValueChanged": calls(garage, "GarageManager", method)})
    indicator = bar(garage, name + "Level", (x + 145, y), (18, 34), color=GREEN, method="Vertical")
    return s, indicator


sound_slider, sound_level = slider("SoundSlider", "Sound", -200, "valuechangesound")
music_slider, music_level = slider("MusicSlider", "Music", 170, "valuechangemusic")
music_source = o.add("MenuMusic", garage, components=[{"type": "AudioSource"}])
o.component(garage, {"type": "GarageManager", "bikes": [ref(c) for c in garage_cards],
                     "speed": [st["percentage"][0] for st in bike_stats],
                     "agility": [st["percentage"][1] for st in bike_stats],
                     "score": [st["percentage"][2] for st in bike_stats],
                     "price": comp(garage_price, "Text"), "next": ref(ride), "prbtn": ref(buy), "nocoins": ref(no_coins),
                     "garagebars": [comp(b, "Image") for b in garage_bars],
                     "garagetexts": [comp(t, "Text") for t in garage_texts],
                     "slidersound": comp(sound_slider, "Slider"), "slidermusic": comp(music_slider, "Slider"),
                     "soundimg": comp(sound_level, "Image"), "musicimg": comp(music_level, "Image"),
                     "audiosc": comp(music_source, "AudioSource")})

# The store, on the same "Store" panel as the garage: its page covers the garage below the top
# bar, opened and closed by a tab button at the bottom of each. Upgrade costs and bar fills are
# authored here; riding/BikeUpgrades.h holds what each step does, so items and steps match it.
UPGRADES = [  # (item key, buy button, caption, what a step does, icon, costs)
    ("UpgradeEngine", "BuyEngine", "Engine", "Top speed and pull", "IconEngine", [150, 300, 600, 1000]),
    ("UpgradeTyres", "BuyTyres", "Tyres", "Grip when braking", "IconTyre", [100, 200, 400, 800]),
    ("UpgradeSuspension", "BuySuspension", "Suspension", "Softer landings", "IconSpring", [120, 250, 500, 900]),
]
# Every video pays the same (game/progress/Rewards.h): a pack pays its videos' worth.
VIDEO_COINS = 50
COIN_PACKS = [  # (heading, price, coins shown, coins paid, videos to watch)
    ("Pocket", "1 video", "+%d" % VIDEO_COINS, VIDEO_COINS, 1),
    ("Pouch", "3 videos", "+%d" % (3 * VIDEO_COINS), 3 * VIDEO_COINS, 3),
    ("Chest", "5 videos", "+%d" % (5 * VIDEO_COINS), 5 * VIDEO_COINS, 5),
]
CARD = (0.11, 0.15, 0.27, 1)
SHADE = (0.07, 0.09, 0.17, 1)


def store_sprite(name):
    return {"asset": "texture/" + name}


def store_icon(parent, name, icon, pos, size, color):
    return o.add(name, parent, components=[rect(pos=pos, size=(size, size)),
                                           image(color, catches=False, sprite=store_sprite(icon))])


def store_page(panel, poor_popup):
    page = o.add("StorePage", panel, active=False, components=[
        rect(stretch=((0, 0), (1, 1)), pos=(0, -54), size=(0, -108)), image(NIGHT)])
    # The page's own heading is its tab's caption, "Upgrades & coins".
    for i, (key, buy_id, caption, note, icon, costs) in enumerate(UPGRADES):
        y = 262 - i * 90
        row = o.add(key, page, components=[rect(pos=(0, y), size=(680, 88)), image(CARD, catches=False, cornerRadius=ROUND)])
        store_icon(row, key + "Icon", icon, (-305, 0), 46, GOLD)
        label(row, caption, (-160, 16), (200, 32), font=26, name=key + "Caption", align="MiddleLeft")
        label(row, note, (-160, -18), (200, 30), font=SMALLEST_TEXT, color=PALE, name=key + "Note", align="MiddleLeft")
        # Four segments under one filled bar: each step fills one.
        fill = bar(row, key + "Bar", (55, 0), (160, 18), color=GREEN)
        o.objects[fill - 1]["components"][1]["fillAmount"] = 0
        for k in range(1, len(costs)):
            o.add(key + "Notch%d" % k, row, components=[rect(pos=(-25 + 160 * k / len(costs), 0), size=(3, 18)),
                                                        image(CARD, catches=False)])
        buy_button = o.add(buy_id, row, components=[rect(pos=(250, 0), size=(150, THUMB)),
                                                    image(ORANGE, cornerRadius=ROUND),
                                                    {"type": "BrioButton", "SelectedButtonType": "EventGenerator"},
                                                    {"type": "Button", "pressedColor": PRESSED}])
        store_icon(buy_button, buy_id + "Coin", "IconCoin", (-45, 0), 26, GOLD)
        cost = label(buy_button, "", (14, 0), (90, 44), font=26, name=buy_id + "Cost", align="MiddleLeft")
        done = label(row, "", (250, 0), (150, THUMB), font=28, color=GOLD, name=key + "Done")
        fills = [0] + [round((k + 1) / len(costs), 3) for k in range(len(costs))]
        o.component(row, {"type": "StoreUpgradeHandler", "purchaseCurrency": costs, "ProgressFillAmount": fills,
                          "ProgressFill": comp(fill, "Image"), "CurrentUpgradeCurrency": comp(cost, "Text"),
                          "BuyButtonName": buy_id, "NoCurrenPopUp": ref(poor_popup),
                          "OnCompleteDisableObject": ref(buy_button),
                          "onCompleteStringText": comp(done, "Text"), "stringToWriteOnComplete": "MAX"})

    label(page, "Coin packs: watch videos, get Coins", (0, 22), (660, 36), font=24, color=PALE, name="PacksHeading")
    packs = o.add("CoinPacks", page, components=[rect(pos=(0, -109), size=(680, 218))])
    card = o.add("PackLayout", packs, components=[rect(pos=(-225, 0), size=(210, 218)),
                                                  image(CARD, catches=False, cornerRadius=ROUND)])
    o.add("PackTop", card, components=[rect(anchor=(0.5, 1), pos=(0, 0), size=(210, 34)), image(SHADE, catches=False)])
    label(card, "", (0, 92), (200, 30), font=24, color=GOLD, name="PackHeading")
    store_icon(card, "PackCoin", "IconCoin", (-48, 56), 36, GOLD)
    label(card, "", (42, 56), (120, 40), font=34, name="PackCurrency", align="MiddleLeft")
    store_icon(card, "PackVideo", "IconVideo", (-48, 22), 26, PALE)
    label(card, "", (32, 22), (120, 28), font=SMALLEST_TEXT, color=PALE, name="PackPrice", align="MiddleLeft")
    watch = o.add("PackWatch", card, components=[rect(pos=(0, -33), size=(180, THUMB)), image(GREEN, cornerRadius=ROUND),
                                                 {"type": "Button", "onClick": calls(card, "CoinPackOffer", "Watch"),
                                                  "pressedColor": PRESSED}])
    label(watch, "Watch", (0, 0), (180, THUMB), font=28, name="PackWatchCaption")
    unavailable = o.add("PackNotAvailable", card, components=[rect(pos=(0, -33), size=(180, THUMB)),
                                                              image(GREY, catches=False, cornerRadius=ROUND)])
    label(unavailable, "Not available", (0, 0), (180, THUMB), font=SMALLEST_TEXT, color=PALE,
          name="PackNotAvailableCaption")
    progress = label(card, "", (0, -92), (206, 26), font=SMALLEST_TEXT, color=PALE, name="PackProgress")
    o.component(card, {"type": "CoinPackOffer", "VideoAvailable": ref(watch), "NoAvailable": ref(unavailable),
                       "progressText": comp(progress, "Text")})
    o.component(packs, {"type": "InAppDesigner", "Layout": ref(card), "spacing": [225, 0], "Layouts": [
        {"Heading": h, "Price": p, "CurrencyToGain": c, "coins": n, "videos": v} for h, p, c, n, v in COIN_PACKS]})
    return page


# The store's not-enough-coins pop-up, over the whole panel.
store_popup = layer("StorePoorPopUp", "InsufficientPopUp", out=(0, 15), color=DIM)
store_poor_box = o.add("StorePoorBox", store_popup,
                       components=[rect(size=(600, 300)), image(PANEL, cornerRadius=BOX_ROUND)])
label(store_poor_box, "Not enough Coins", (0, 80), (560, 60), font=38, color=RED, name="StorePoorTitle")
label(store_poor_box, "Finish levels or watch videos for Coins.", (0, 20), (560, 50), font=24, name="StorePoorText")
button("ok", store_poor_box, "OK", (0, -80), size=(220, THUMB))
# On the store panel, which is open whenever its pop-ups and pages are.
o.component(garage, {"type": "StoreMenuScript"})
# The tab comes before the page, so that the open page covers it.
upgrades_tab, _ = button("StoreUpgradesTab", garage, "Upgrades & coins", (0, -315), size=(300, THUMB), color=BLUE,
                        font=26)
store = store_page(garage, store_popup)
o.objects[upgrades_tab - 1]["components"][2].update(SelectedButtonType="TargetActiveOnly", ObjectToActivate=ref(store))
button("StoreBikesTab", store, "Bikes", (0, -261), size=(300, THUMB), color=BLUE, font=26)
o.objects[o.find("StoreBikesTab") - 1]["components"][2].update(
    SelectedButtonType="TargetActiveDeactiveParent", ObjectToActivate=ref(garage), ObjectToDeActivate=ref(store))


# The theme scheme: three themes, the second and third opened by progress, a level list each.
# Each theme's list loads by build index from its area's first level, looked up by name.
# On screen an area has one name everywhere: the forest theme rides the Jungle's levels.
AREA_NAMES = {"Forest": "Jungle"}
THEMES = [("Airport", "AirportTheme", 8, BLUE, "AirportLevel_1"), ("Forest", "ForestTheme", 9, GREEN, "ForestLevel_21"),
          ("Water", "WaterTheme", 9, (0.1, 0.55, 0.7, 1), "WaterLevel_41")]
with open(content_dir.path("build.json")) as f:
    BUILD_LIST = json.load(f)["scenes"]
themes = layer("ThemeMenu", "ThemeMenu", color=NIGHT)
title(themes, "Ride a theme")
back("ThemeBack", themes)
theme_buttons, highlights, lists = [], [], []
theme_loading = o.add("ThemeLoading", themes, active=False, components=[rect(**FULL), image(NIGHT)])
for t, (name, key, count, color, first_level) in enumerate(THEMES):
    scene_index = BUILD_LIST.index(first_level)
    x = -220 + 220 * t
    highlight = o.add(name + "Highlight", themes, components=[rect(pos=(x, 150), size=(212, 122)),
                                                             image(GOLD, catches=False, cornerRadius=ROUND + 4)])
    b, _ = button(name + "Theme", themes, AREA_NAMES.get(name, name), (x, 150), size=(200, 110), color=color, font=32,
                  on_click=calls(themes, "ThemeManager", "select", t))
    highlights.append(highlight)
    theme_buttons.append(b)
    # Below the "Show levels" button, clear of it.
    level_list = o.add(name + "Levels", themes, active=False, components=[rect(pos=(0, -140), size=(660, 240)),
                                                                          image(PANEL, cornerRadius=BOX_ROUND)])
    level_buttons = []
    for i in range(count):
        lb, _ = button("%s%dTheme" % (name, i + 1), level_list, str(i + 1), (-250 + 100 * (i % 6), 70 - 110 * (i // 6)),
                       size=(THUMB, THUMB), color=color, on_click=calls(level_list, "LevelHandler", "loadlevel", i),
                       font=32)
        level_buttons.append(lb)
    o.component(level_list, {"type": "LevelHandler", "key": key, "levels": [comp(lb, "Button") for lb in level_buttons],
                             "sceneIndex": scene_index, "loading": ref(theme_loading)})
    lists.append(level_list)
button("ThemeContinue", themes, "Show levels", (0, 45), size=(300, THUMB), color=GREEN,
       on_click=calls(themes, "ThemeManager", "continuenext"))
theme_fill = bar(theme_loading, "ThemeLoadingFill", (0, 0), (520, 30))
label(theme_loading, "Loading", (0, 80), (600, 70), font=48, color=GOLD, name="ThemeLoadingTitle")
for l in lists:
    o.objects[l - 1]["components"][-1]["loadingbike"] = comp(theme_fill, "Image")
o.component(themes, {"type": "ThemeManager", "ist": [comp(theme_buttons[1], "Button")],
                     "snd": [comp(theme_buttons[2], "Button")], "selectionImage": [ref(h) for h in highlights],
                     "themelevels": [ref(l) for l in lists]})

FREE_COINS = VIDEO_COINS


def free_coins_offer():
    """The main menu's "FreeCoins" button with its blinking prompt, the bike selection's "FreeCoin"
    beside its buy button, and the "FreeCurrency" panel: a video for coins, or a note that no video
    is there now (tapping it goes back)."""
    for name, parent, pos, size, anchor, font, icon in (
            ("FreeCoins", main, (20, -20), (240, THUMB), (0, 1), 28, 46),
            ("FreeCoin", selection, (265, -255), (190, THUMB), (0.5, 0.5), SMALLEST_TEXT, 38)):
        b, caption = button(name, parent, "Free coins", pos, size=size, color=ORANGE, anchor=anchor, font=font)
        # The icon at the left, the caption beside it.
        o.add(name + "Badge", b, components=[rect(anchor=(0, 0.5), pivot=(0.5, 0.5), pos=(10 + icon / 2, 0),
                                                 size=(icon, icon)),
                                            image((0.32, 0.16, 0.02, 1), catches=False,
                                                  sprite={"asset": "texture/IconFreeCoins"})])
        o.objects[caption - 1]["components"][0].update(anchoredPosition=[(icon + 10) / 2, 0],
                                                        sizeDelta=[size[0] - icon - 14, size[1]])
    prompt = label(main, "Watch & earn!", (20, -112), (220, 34), font=SMALLEST_TEXT, color=GOLD, anchor=(0, 1),
                   name="FreeCoinsPrompt")
    panel = layer("FreeCurrency", "FreeCurrency", color=NIGHT)
    title(panel, "Free coins")
    back("WatchVideoBack", panel)
    box = o.add("FreeCoinsBox", panel,
                components=[rect(pos=(0, 10), size=(620, 330)), image(PANEL, cornerRadius=BOX_ROUND)])
    wallet_icon(o, box, COINS, (-150, 80), 80, "FreeCoinsIcon")
    label(box, "+%d %s" % (FREE_COINS, COINS["name"]), (60, 80), (340, 90), font=56, color=COINS["color"],
          name="FreeCoinsAmount")
    label(box, "Watch a short video and the Coins\ngo straight into your Coins wallet.", (0, -10), (580, 80), font=26,
          name="FreeCoinsText")
    watch_state = o.add("VideoAvailable", box, components=[rect(**FULL)])
    button("Watch", watch_state, "Watch video", (0, -110), size=(320, THUMB), color=GREEN)
    none_state = o.add("NoAvailableState", box, active=False, components=[rect(**FULL)])
    button("NoAvailable", none_state, "No video right now - back", (0, -110), size=(420, THUMB), color=GREY, font=26)
    o.component(panel, {"type": "WatchVideoToGetCoins", "FreeCoinAmount": FREE_COINS, "VideoAvailable": ref(watch_state),
                        "NoAvailable": ref(none_state)})
    return panel, prompt


def level_video_offer():
    """A button on the area menu opens, over it, the offer to open the first locked level for a
    video."""
    opener, _ = button("VideoUnlock", areas, "Open the next level with a video", (0, -262), size=(480, THUMB),
                       color=ORANGE, font=SMALLEST_TEXT)
    badge = label(opener, "NEW", (205, 28), (70, 30), font=SMALLEST_TEXT, color=NIGHT, name="VideoUnlockPrompt")
    shade = o.add("VideoUnlockLevel", areas, active=False, components=[rect(**FULL), image(DIM)])
    box = o.add("VideoUnlockBox", shade, components=[rect(size=(620, 330)), image(PANEL, cornerRadius=BOX_ROUND)])
    label(box, "Open a level", (0, 120), (580, 60), font=38, color=GOLD, name="VideoUnlockTitle")
    info = label(box, "Watch a short video to pass #####\nand open the level after it.", (0, 35), (580, 90),
                 font=26, name="VideoUnlockInfo")
    _, watch_caption = button("watchVideoForLevel", box, "Watch Video ", (-130, -90), size=(260, THUMB), color=GREEN,
                              font=26)
    button("backToLevelSelection", box, "Not now", (150, -90), size=(200, THUMB), color=GREY, font=26)
    o.component(shade, {"type": "videoUnlockLevel", "infoText": comp(info, "Text"),
                        "buttonText": comp(watch_caption, "Text"), "LevelSelMenu": ref(areas)})
    for c in o.objects[opener - 1]["components"]:
        if c["type"] == "BrioButton":
            c.update({"SelectedButtonType": "TargetActiveOnly", "ObjectToActivate": ref(shade)})
    return badge


def menu_adverts():
    """The ads controller that answers the offers, its "no video" notice, and the video over
    everything; the menu keeps no room for the banner."""
    notice = o.add("NoAdsAvailable", root, active=False, components=[
        rect(anchor=(0.5, 0), pos=(0, 40), size=(620, 50)), image(PANEL, catches=False, cornerRadius=ROUND),
        {"type": "BrioAction", "SelectionState": "Enabled", "selectedTask": "Deactivate", "DelayInAction": 3,
         "findMethod": "thisObject"}])
    label(notice, "No video available right now", (0, 0), (600, 40), font=SMALLEST_TEXT, color=RED, name="NoAdsText")
    o.add("Adverts", root, components=[{"type": "AdsController", "noadsavail": ref(notice)}])
    ad_overlay(o, root, banner=False)


free_coins, free_coins_prompt = free_coins_offer()
level_offer_prompt = level_video_offer()

# The coin display, over every panel.
coins = o.add("TotalCurrency", root, components=[rect(anchor=(1, 1), pos=(-20, -20), size=(210, 76)),
                                                 image((0, 0, 0, 0.45), catches=False, cornerRadius=ROUND)])
wallet_icon(o, coins, COINS, (-62, 14), 30, "CoinIcon")
label(coins, COINS["name"], (-62, -20), (80, 28), font=SMALLEST_TEXT, color=PALE, name="CoinName")
coin_text = label(coins, "0", (42, 0), (116, 50), font=30, color=COINS["color"], name="CoinCount", align="MiddleLeft")
o.component(coins, {"type": "TotalCurrency", "TotalCurrencytext": comp(coin_text, "Text")})
# It drops in when the menu opens; no transition request moves it.
tween(coins, (1, -3))

bike_list = []
for i, (card, st) in enumerate(zip(cards, bike_stats)):
    bike_list.append({"playerObject": ref(card), "price": BIKES[i]["price"], "percentage": st["percentage"],
                      "info": st["info"]})
o.component(select_panel, {"type": "PlayerSelectionMenu", "AllPlayers": bike_list, "priceText": comp(price, "Text"),
                           "popUpPriceText": comp(question, "Text"), "infoTexts": [comp(t, "Text") for t in info_texts],
                           "FillImages": [comp(f, "Image") for f in fills], "selectButtonText": comp(select_caption, "Text"),
                           "SelectionMenu": ref(selection), "PurchacePopUp": ref(buy_popup),
                           "InsufficientFundPopUp": ref(poor_popup), "LevelSelect": ref(areas),
                           "WatchVideoObj": ref(free_coins)})

o.component(root, {"type": "MenusTweenHolder", "MenuTweens": records})
# Opens every area level in a build whose product name says "allLevels"; nothing otherwise.
o.component(root, {"type": "AllLevelsUnlock"})
o.component(root, {"type": "MenuBackButton"})
o.component(root, {"type": "MainMenu", "PlayerSelection": ref(select_panel), "Store": ref(garage),
                   "Credit": ref(credits), "ExitMenu": ref(exit_panel), "ThemeMenu": ref(themes),
                   "FreeCoinObj": ref(free_coins),
                   "PlayerSelectionScript": comp(select_panel, "PlayerSelectionMenu")})
# The menu's prompts blink.
o.component(root, {"type": "blinkingText", "targettext": [comp(free_coins_prompt, "Text"), comp(level_offer_prompt, "Text")]})
o.component(root, {"type": "MainLevelSelect", "AirportMenu": ref(area_panels["AirportMenu"]),
                   "JungleMenu": ref(area_panels["JungleMenu"]), "WaterLevels": ref(area_panels["WaterLevels"]),
                   "SkyLevels": ref(area_panels["SkyLevels"])})
o.component(root, {"type": "LevelSelectScript", "LoadingScene": ref(control)})
o.component(root, {"type": "ControllerSelection", "LoadingScreen": ref(loading)})
o.component(exit_panel, {"type": "ExitScript", "TotalCoin": ref(coins)})


def music_controls():
    """The background music, one of the sound controller's five tracks, and its two controls on
    the main menu."""
    # What the two controls did: the track now playing, "Music off", or the wait for a change.
    playing = label(main, "", (-20, 208), (300, 34), font=SMALLEST_TEXT, color=PALE, anchor=(1, 0), name="NowPlaying",
                    align="MiddleRight")
    music = o.add("BgMusic", root, components=[{"type": "BgMusicHandler", "nowPlaying": comp(playing, "Text")}])
    button("NextTrack", main, "Next track", (-20, 116), size=(200, THUMB), color=GREY, anchor=(1, 0), font=SMALLEST_TEXT,
           on_click=calls(music, "BgMusicHandler", "PlayOneBg"))
    button("MusicOff", main, "Music off", (-20, 20), size=(200, THUMB), color=GREY, anchor=(1, 0), font=SMALLEST_TEXT,
           on_click=calls(music, "BgMusicHandler", "StopAllBG"))


def level_targets():
    """Every level's star times, copied from its description, for the level buttons."""
    names, times = [], []
    for name in BUILD_LIST:
        try:
            with open("content/levels/%s.level" % name) as f:
                line = next((l for l in f if l.split()[:1] == ["stars"]), None)
        except FileNotFoundError:
            continue
        if line:
            names.append(name)
            times += [float(t) for t in line.split("#")[0].split()[1:4]]
    o.add("LevelTargets", root, components=[{"type": "LevelTargets", "Levels": names, "Times": times}])


music_controls()
level_targets()
# The menus name no controls, but how the player taps them tells the ride's texts which to name.
o.component(root, {"type": "ControlHints"})
# Over every panel.
developer_tools(o, root, (0, 0), (12, 12), PALE)
menu_adverts()
# Clicks and volumes: the game's sound controller, as the levels have it.
o.objects.append({"id": len(o.objects) + 1, "name": "SoundController", "template": "SoundController"})

# The menus' pace (30 frames a second), set again whenever the menu comes back.
o.add("ResolutionManager", components=[{"type": "BrioResolutionManager"}])
o.write(content_dir.path("scenes/MainMenu.json"))
