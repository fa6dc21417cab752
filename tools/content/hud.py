"""Writes content/templates/HUD.json: the level's user interface and the riding controls.

Run from the repository root: python3 tools/content/hud.py
"""
from builder import Objects, calls, comp, image, rect, ref, text

PANEL = (0.05, 0.08, 0.14, 0.82)
DIM = (0, 0, 0, 0.55)
BLUE = (0.16, 0.48, 0.86, 1)
GREEN = (0.22, 0.66, 0.32, 1)
RED = (0.82, 0.25, 0.22, 1)
ORANGE = (0.95, 0.58, 0.12, 1)
GREY = (0.3, 0.33, 0.38, 0.9)
CONTROL = (1, 1, 1, 0.22)
GOLD = (1, 0.84, 0.3, 1)

o = Objects()
root = o.add("HUD", components=[
    {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}])
FULL = dict(stretch=((0, 0), (1, 1)), size=(0, 0))


def panel(name, parent, active=False, color=None):
    parts = [rect(**FULL)]
    if color:
        parts.append(image(color))
    return o.add(name, parent=parent, active=active, components=parts)


def label(parent, value, anchor, pos, size, font=28, align="MiddleCenter", color=(1, 1, 1, 1), name="Label"):
    return o.add(name, parent=parent, components=[rect(anchor=anchor, pos=pos, size=size), text(value, font, align, color)])


def button(name, parent, caption, anchor, pos, size=(240, 70), color=BLUE, on_click=None, font=30):
    """A button the HUD hears by its object name; on_click adds a scene-configured call."""
    parts = [rect(anchor=anchor, pos=pos, size=size), image(color),
             {"type": "BrioButton", "SelectedButtonType": "EventGenerator"}]
    if on_click:
        parts.append({"type": "Button", "onClick": on_click})
    b = o.add(name, parent=parent, components=parts)
    label(b, caption, (0.5, 0.5), (0, 0), size, font)
    return b


def dialog(name, title, active=False, height=420):
    shade = panel(name, root, active=active, color=DIM)
    box = o.add(name + "Box", parent=shade, components=[rect(pos=(0, 0), size=(640, height)), image(PANEL)])
    label(box, title, (0.5, 1), (0, -50), (600, 70), font=46, color=GOLD, name="Title")
    return shade, box


# In-ride overlay: timer, retries, pause and sound, and the touch controls.
hud = panel("HUDPanel", root)
level_time = label(hud, "0 : 0", (0.5, 1), (0, -105), (240, 60), font=40, name="LevelTime")
retries = label(hud, "0 / 5", (0, 1), (30, -40), (200, 50), font=30, align="MiddleLeft", name="RetryCount")
button("Pause", hud, "II", (1, 1), (-30, -30), size=(70, 70), color=GREY)
speaker_off = button("SoundOFF", hud, "Mute", (1, 1), (-120, -30), size=(150, 70), color=GREY, font=22)
speaker_on = button("SoundON", hud, "Unmute", (1, 1), (-120, -30), size=(150, 70), color=GREY, font=22)
o.objects[speaker_on - 1]["active"] = False


def control(name, caption, anchor, pos, press, release):
    c = o.add(name, parent=hud, components=[
        rect(anchor=anchor, pos=pos, size=(170, 170)), image(CONTROL),
        {"type": "Button", "onPress": calls(root, "InputController", press),
         "onRelease": calls(root, "InputController", release)}])
    label(c, caption, (0.5, 0.5), (0, 0), (170, 170), font=30)


control("Accelerate", "GO", (1, 0), (-40, 40), "OnUpwardKeyPress", "OnUpwardAndDownwardKeyRelease")
control("Brake", "BRAKE", (1, 0), (-230, 40), "OnDownwardKeyPress", "OnUpwardAndDownwardKeyRelease")
control("LeanBack", "<", (0, 0), (40, 40), "OnBackWardKeyPress", "OnForwardOrBackwardKeyRelease")
control("LeanForward", ">", (0, 0), (230, 40), "OnForwardKeyPress", "OnForwardOrBackwardKeyRelease")

# Tutorial: instructions for the first starts, and a tap-to-start bar.
tutorial = panel("TutorialMenu", root, active=True)
instructions = o.add("Instructions", parent=tutorial, active=False, components=[
    rect(anchor=(0.5, 0.5), pos=(0, 40), size=(760, 300)), image(PANEL, catches=False)])
label(instructions, "Right: GO and BRAKE.  Left: lean back < and forward >.\n"
      "Keys: arrows or W A S D.\nLand on both wheels!", (0.5, 0.5), (0, 0), (720, 260), font=28)
bar_back = o.add("TapBar", parent=tutorial, components=[
    rect(anchor=(0.5, 0), pos=(0, 60), size=(500, 24)), image((1, 1, 1, 0.25), catches=False)])
tap_fill = o.add("TapFill", parent=bar_back, components=[
    rect(**FULL), image(GREEN, catches=False, imageType="Filled", fillMethod="Horizontal", fillAmount=0)])
o.component(tutorial, {"type": "Tutorial", "HudMenu": ref(hud), "TutorialContainer": ref(instructions),
                       "progressFill": comp(tap_fill, "Image")})

# Pause menu.
resume, resume_box = dialog("ResumeMenu", "Paused")
button("Resume", resume_box, "Resume", (0.5, 0.5), (0, 60), color=GREEN)
button("Restart", resume_box, "Restart", (0.5, 0.5), (0, -30))
button("Mainmenu", resume_box, "Main menu", (0.5, 0.5), (0, -120), color=GREY)

# Level complete: the results screen, its plain and gift parts.
complete_menu, complete_box = dialog("LevelCompleteMenu", "Level complete!", height=560)
o.objects[complete_box - 1]["components"][0]["sizeDelta"] = [720, 560]
rows = [("Time", "LevelTimeValue"), ("Retries", "RetryValue"), ("Score", "ScoreValue"), ("Best", "BestValue"),
        ("Coins", "CurrencyValue")]
values = {}
for i, (caption, name) in enumerate(rows):
    y = 150 - i * 55
    label(complete_box, caption, (0.5, 0.5), (-120, y), (220, 50), font=30, align="MiddleLeft", name=name + "Caption")
    values[name] = label(complete_box, "", (0.5, 0.5), (130, y), (220, 50), font=30, align="MiddleRight", color=GOLD,
                         name=name)
earned = label(complete_box, "", (0.5, 0.5), (0, -130), (400, 40), font=24, color=(0.8, 0.9, 1, 1), name="EarnedCoins")
buttons = o.add("ResultButtons", parent=complete_box, active=False, components=[rect(**FULL)])
button("PlayAgain", buttons, "Play again", (0.5, 0), (-130, 50), color=GREEN)
button("MainMenu", buttons, "Main menu", (0.5, 0), (130, 50), color=GREY)
plain = o.add("Complete", parent=complete_box, components=[rect(**FULL)])
gift = o.add("Gift", parent=complete_box, active=False, components=[rect(**FULL)])
button("WatchGift", gift, "Watch video: +10 coins", (0.5, 0), (0, 140), size=(420, 60), color=ORANGE,
       on_click=calls(root, "AdsController", "ShowDemandVideoAd", 1), font=24)
button("NoThanks", gift, "No thanks", (1, 0), (-20, 140), size=(150, 50), color=GREY,
       on_click=calls(root, "INGameUI", "giftsnothanks"), font=22)
new_best = label(complete_box, "New best!", (1, 1), (-30, -30), (200, 50), font=30, color=GOLD, name="NewBest")
o.objects[new_best - 1]["active"] = False
o.component(complete_menu, {"type": "GameEnd", "finalScore": comp(values["ScoreValue"], "Text"),
                            "bestScore": comp(values["BestValue"], "Text"),
                            "ErnedCurrencyText": comp(values["CurrencyValue"], "Text"),
                            "LevelTime": comp(values["LevelTimeValue"], "Text"),
                            "Retrytext": comp(values["RetryValue"], "Text"), "buttonGroup": ref(buttons),
                            "newSticker": ref(new_best)})

# Game over.
game_over, game_over_box = dialog("GameOverMenu", "Game over")
o.component(game_over, {"type": "GameOverScript"})
button("PlayAgain", game_over_box, "Play again", (0.5, 0.5), (0, 20), color=GREEN)
button("MainMenu", game_over_box, "Main menu", (0.5, 0.5), (0, -70), color=GREY)

# Revive offer after a crash: a rewarded video continues from the checkpoint.
revive, revive_box = dialog("RevivePanel", "Crashed!")
label(revive_box, "Watch a short video to continue\nfrom the last checkpoint?", (0.5, 0.5), (0, 50), (600, 100),
      font=28)
button("ReviveWatch", revive_box, "Watch and continue", (0.5, 0.5), (0, -60), size=(360, 70), color=ORANGE,
       on_click=calls(root, "AdsController", "ShowDemandVideoAd", 8))
button("GiveUp", revive_box, "Give up", (0.5, 0.5), (0, -150), color=GREY,
       on_click=calls(root, "INGameUI", "gameover"))
no_ads = label(revive_box, "No video available right now", (0.5, 0), (0, 20), (600, 40), font=22, color=RED,
               name="NoAdsAvailable")
o.objects[no_ads - 1]["active"] = False

# Continue countdown: a ring that runs out into the game-over panel.
cont, cont_box = dialog("ContinuePanel", "Continue?")
ring = o.add("Ring", parent=cont_box, components=[
    rect(pos=(0, 0), size=(160, 160)), image(ORANGE, catches=False, imageType="Filled", fillMethod="Radial360")])
count = label(cont_box, "20", (0.5, 0.5), (0, 0), (160, 160), font=56, name="Counter")
button("WatchVideo", cont_box, "Watch video", (0.5, 0), (0, 50), color=ORANGE)
o.component(cont, {"type": "WatchVideoToContinueGame", "fillmage": comp(ring, "Image"), "counter": comp(count, "Text"),
                   "gameEnd": ref(game_over), "Watchvediomenu": ref(cont), "HUD": ref(hud)})

o.component(root, {"type": "INGameUI", "HUD": ref(hud), "Playersprefab": [{"template": "Bike_%d" % i} for i in range(6)],
                   "TutorialMenu": ref(tutorial), "ResumeMenu": ref(resume), "LevelCompleteMenu": ref(complete_menu),
                   "GameOverMenu": ref(game_over), "SpeakerOn": ref(speaker_on), "SpeakerOff": ref(speaker_off),
                   "RetryCountText": comp(retries, "Text"), "earnedcoins": comp(earned, "Text"),
                   "LevelTime": comp(level_time, "Text"), "revivepanel": ref(revive), "complete": ref(plain),
                   "gift": ref(gift)})
o.component(root, {"type": "InputController"})
o.component(root, {"type": "AdsController", "noadsavail": ref(no_ads)})
coins = o.add("Coins", parent=root, components=[{"type": "CoinManager"}])

# Adverts over everything: the banner at the top and the full-screen house advert.
ads = o.add("AdsOverlay", parent=root, components=[{"type": "Canvas", "referenceResolution": [1280, 720],
                                                     "matchWidthOrHeight": 0.5, "sortOrder": 100},
                                                    rect(**FULL)])
banner = o.add("Banner", parent=ads, active=False, components=[
    rect(anchor=(0.5, 1), pos=(0, 0), size=(320, 50)), image((0.98, 0.95, 0.85, 1))])
banner_text = label(banner, "", (0.5, 0.5), (0, 0), (310, 46), font=14, color=(0.15, 0.15, 0.2, 1), name="BannerText")
cover = o.add("Cover", parent=ads, active=False, components=[rect(**FULL), image((0.04, 0.05, 0.09, 0.97))])
cover_title = label(cover, "", (0.5, 1), (0, -80), (900, 70), font=44, color=GOLD, name="CoverTitle")
cover_text = label(cover, "", (0.5, 0.5), (0, 30), (1100, 120), font=40, name="CoverText")
countdown = label(cover, "", (0.5, 0.5), (0, -90), (600, 60), font=30, color=(0.8, 0.85, 1, 1), name="Countdown")
close = o.add("AdClose", parent=cover, active=False, components=[
    rect(anchor=(1, 1), pos=(-30, -30), size=(260, 64)), image(GREY),
    {"type": "Button", "onClick": calls(ads, "AdOverlay", "Close")}])
close_caption = label(close, "Close", (0.5, 0.5), (0, 0), (260, 64), font=24, name="AdCloseCaption")
o.component(ads, {"type": "AdOverlay", "banner": ref(banner), "bannerText": comp(banner_text, "Text"),
                  "cover": ref(cover), "coverTitle": comp(cover_title, "Text"), "coverText": comp(cover_text, "Text"),
                  "countdown": comp(countdown, "Text"), "closeButton": ref(close),
                  "closeCaption": comp(close_caption, "Text")})

o.write("content/templates/HUD.json")
