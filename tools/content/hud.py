"""Writes content/templates/HUD.json: the level's user interface and the riding controls.

Run from the repository root: python3 tools/content/hud.py
"""
import content_dir
from builder import COINS, GARAGE_COINS, Objects, ad_overlay, calls, comp, developer_tools, image, rect, ref, text, wallet_icon

PANEL = (0.05, 0.08, 0.14, 0.82)
DIM = (0, 0, 0, 0.55)
BLUE = (0.16, 0.48, 0.86, 1)
GREEN = (0.22, 0.66, 0.32, 1)
RED = (0.82, 0.25, 0.22, 1)
ORANGE = (0.95, 0.58, 0.12, 1)
GREY = (0.3, 0.33, 0.38, 0.9)
GOLD = (1, 0.84, 0.3, 1)

o = Objects()
root = o.add("HUD", components=[
    {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}])
FULL = dict(stretch=((0, 0), (1, 1)), size=(0, 0))
# Announces its releases by object name to the screens that listen for button names.
EVENT_BUTTON = {"type": "BrioButton", "SelectedButtonType": "EventGenerator"}


def panel(name, parent, active=False, color=None):
    parts = [rect(**FULL)]
    if color:
        parts.append(image(color))
    return o.add(name, parent=parent, active=active, components=parts)


def label(parent, value, anchor, pos, size, font=28, align="MiddleCenter", color=(1, 1, 1, 1), name="Label"):
    return o.add(name, parent=parent, components=[rect(anchor=anchor, pos=pos, size=size), text(value, font, align, color)])


# Touch targets at least 86 units tall: 44 CSS pixels on a 667 x 375 phone, where a unit is 0.52
# of a pixel. Texts at least 24 units: 12 CSS pixels there.
TARGET = 86


def button(name, parent, caption, anchor, pos, size=(240, TARGET), color=BLUE, on_click=None, font=30, announce=True):
    """A button the screens hear by its object name (unless announce is off); on_click adds a
    scene-configured call."""
    parts = [rect(anchor=anchor, pos=pos, size=size), image(color)]
    if announce:
        parts.append(EVENT_BUTTON)
    if on_click:
        parts.append({"type": "Button", "onClick": on_click})
    b = o.add(name, parent=parent, components=parts)
    label(b, caption, (0.5, 0.5), (0, 0), size, font)
    return b


def dialog(name, title, active=False, height=420):
    shade = panel(name, root, active=active, color=DIM)
    box = o.add(name + "Box", parent=shade, components=[rect(pos=(0, 0), size=(640, height)), image(PANEL)])
    label(box, title, (0.5, 1), (0, -20), (600, 70), font=46, color=GOLD, name="Title")
    return shade, box


ICON = (1, 1, 1, 1)
# The pad's sprite carries its see-through face, its solid rim and line and its shadow; a lit or
# pressed colour's alpha above 1 makes the face nearly solid.
PAD = (1, 1, 1, 1)
# A pressed pad lights up orange: its face takes the tint, the dark rim stays.
PRESSED = {"type": "Button", "pressedColor": [1, 0.62, 0.2, 2]}
BADGE = (0, 0, 0, 0.35)


def sprite(name):
    return {"asset": "texture/" + name}


def icon_button(name, parent, icon, anchor, pos, size, pad_color=PAD, components=(), caption=None):
    """A translucent pad with an icon (and a small caption below it); the pad takes the touches."""
    b = o.add(name, parent=parent, components=[rect(anchor=anchor, pos=pos, size=size),
                                               image(pad_color, sprite=sprite("ControlPad")), *components])
    w, h = size
    icon_size = h * (0.5 if caption else 0.62)
    o.add(name + "Icon", parent=b, components=[rect(pos=(0, h * 0.1 if caption else 0), size=(icon_size, icon_size)),
                                               image(ICON, catches=False, sprite=sprite(icon))])
    if caption:
        # Inside the rim and its white line, on the see-through face.
        label(b, caption, (0.5, 0), (0, 12), (w - 32, 32), font=24, color=ICON, name=name + "Caption")
    return b


# In-ride overlay: timer, retries, pause and sound, and the touch controls. The advert banner
# takes the top centre (320 x 50), so everything at the top keeps clear of it down to 720 units
# of width.
hud = panel("HUDPanel", root)
timer_back = o.add("TimerBack", parent=hud, components=[rect(anchor=(0.5, 1), pos=(0, -64), size=(220, 56)),
                                                         image(BADGE, catches=False)])
level_time = label(timer_back, "0:00.0", (0.5, 0.5), (0, 0), (220, 56), font=40, name="LevelTime")
retry_badge = o.add("RetryBadge", parent=hud, components=[rect(anchor=(0, 1), pos=(20, -16), size=(176, 60)),
                                                           image(BADGE, catches=False)])
label(retry_badge, "Retries", (0, 0.5), (8, 0), (88, 40), font=24, align="MiddleLeft", color=(0.8, 0.85, 0.95, 1),
      name="RetryCaption")
retries = label(retry_badge, "4 / 4", (1, 0.5), (-8, 0), (68, 48), font=28, align="MiddleRight", name="RetryCount")
CORNER = 88
icon_button("Pause", hud, "IconPause", (1, 1), (-12, -12), (CORNER, CORNER), components=[EVENT_BUTTON, PRESSED])
speaker_off = icon_button("SoundOFF", hud, "IconSoundOn", (1, 1), (-12 - CORNER - 8, -12), (CORNER, CORNER),
                          components=[EVENT_BUTTON, PRESSED])
speaker_on = icon_button("SoundON", hud, "IconSoundOff", (1, 1), (-12 - CORNER - 8, -12), (CORNER, CORNER),
                         components=[EVENT_BUTTON, PRESSED])
o.objects[speaker_on - 1]["active"] = False

# Thumb-sized pads in the bottom corners, the middle of the screen left free.
CONTROL = 132
MARGIN = 24
GAP = 16


def control(name, caption, icon, anchor, x, press, release):
    return icon_button(name, hud, icon, anchor, (x, MARGIN), (CONTROL, CONTROL), caption=caption, components=[
        {"type": "Button", "onPress": calls(root, "InputController", press),
         "onRelease": calls(root, "InputController", release), "pressedColor": PRESSED["pressedColor"],
         "takesSlidingFingers": True}])


# Each pad's release ends only its own press, so a second finger on the other pad of an axis keeps it;
# a thumb rolled from one pad onto another lets the first go and presses the second.
pads = {
    "Accelerate": control("Accelerate", "GO", "IconGo", (1, 0), -MARGIN, "OnUpwardKeyPress", "OnUpwardKeyRelease"),
    "Brake": control("Brake", "BRAKE", "IconBrake", (1, 0), -(MARGIN + CONTROL + GAP), "OnDownwardKeyPress",
                     "OnDownwardKeyRelease"),
    "LeanBack": control("LeanBack", "BACK", "IconLeanBack", (0, 0), MARGIN, "OnBackWardKeyPress",
                        "OnBackWardKeyRelease"),
    "LeanForward": control("LeanForward", "FWD", "IconLeanForward", (0, 0), MARGIN + CONTROL + GAP,
                           "OnForwardKeyPress", "OnForwardKeyRelease"),
}

# Texts that name controls: (label, on a touch screen, on a keyboard); ControlHints shows the one
# for the way the player plays.
hints = []


def hinted(label_id, touch, keys):
    hints.append((label_id, touch, keys))
    return label_id


# Practice: drop a marker and rewind to it, in place of the retry counter, which does not count
# there; a crash offers the rewind instead of the revive video.
# Left of the advert banner, which takes the top centre from 480 units in.
practice_bar = o.add("PracticeBar", parent=hud, active=False, components=[
    rect(anchor=(0, 1), pos=(16, -12), size=(460, 130))])
PRACTICE_BUTTON = (136, TARGET)
marker_button = button("DropMarker", practice_bar, "Marker\n(M)", (0, 1), (0, 0), size=PRACTICE_BUTTON, color=GREEN,
                       font=24)
hinted(marker_button + 1, "Marker", "Marker\n(M)")
rewind_button = button("Rewind", practice_bar, "Rewind\n(B)", (0, 1), (142, 0), size=PRACTICE_BUTTON, color=ORANGE,
                       font=24)
hinted(rewind_button + 1, "Rewind", "Rewind\n(B)")
show_me_how = button("ShowMeHow", practice_bar, "Show me how\n(N)", (0, 1), (284, 0), size=(176, TARGET), color=BLUE,
                     font=24)
hinted(show_me_how + 1, "Show me how", "Show me how\n(N)")
# Right of the frame-rate plate that small builds show under the retry counter.
marker_note = label(practice_bar, "PRACTICE", (0, 1), (176, -92), (284, 34), font=24, align="MiddleLeft", color=GOLD,
                    name="MarkerNote")
# Between the thumb pads at the bottom, clear of the timer and the pads it lights.
show_banner = o.add("ShowMeHowBanner", parent=root, active=False, components=[
    rect(anchor=(0.5, 0), pos=(0, 24), size=(620, 92)), image(BADGE, catches=False)])
label(show_banner, "SHOW ME HOW", (0.5, 1), (0, -2), (600, 50), font=36, color=GOLD, name="ShowMeHowTitle")
hinted(label(show_banner, "Watch the pads light up. N: ride on", (0.5, 0), (0, 4), (600, 36), font=24,
             name="ShowMeHowHint"), "Watch the pads light up", "Watch the pads light up. N: ride on")
practice_crash, practice_crash_box = dialog("PracticeCrash", "Crashed!", height=360)
label(practice_crash_box, "Practice: back to your marker?", (0.5, 0.5), (0, 70), (600, 60), font=28)
crash_rewind = button("Rewind", practice_crash_box, "Rewind (B)", (0.5, 0.5), (0, -25), color=ORANGE)
hinted(crash_rewind + 1, "Rewind", "Rewind (B)")
button("Mainmenu", practice_crash_box, "Main menu", (0.5, 0.5), (0, -120), color=GREY)

# Tutorial: instructions for the first starts, and a tap-to-start bar. The tutorial's own object
# hides itself as the run starts, so the instructions sit in the ride's overlay instead, where they
# stay until the player's first input or a few seconds.
instructions = o.add("Instructions", parent=hud, active=False, components=[
    rect(anchor=(0.5, 1), pos=(0, -136), size=(560, 170)), image((0.05, 0.08, 0.14, 0.72), catches=False),
    {"type": "TutorialOverlay"}])
hinted(label(instructions, "Up or W: go, down or S: brake\nLeft or A: lean back, right or D: forward\n"
             "Land on both wheels!", (0.5, 0.5), (0, 0), (530, 150), font=24, name="InstructionsText"),
       "Right thumb: GO and BRAKE\nLeft thumb: BACK and FWD, to lean\nLand on both wheels!",
       "Up or W: go, down or S: brake\nLeft or A: lean back, right or D: forward\nLand on both wheels!")
# The move the first kicker needs, over the ride where it is needed (above the thumb pads, clear
# of the sky the bike rises into).
prompt = o.add("RidePrompt", parent=hud, active=False, components=[
    rect(anchor=(0.5, 0), pos=(0, MARGIN + CONTROL + GAP), size=(560, 56)), image(BADGE, catches=False)])
prompt_text = label(prompt, "In the air, hold LEAN BACK", (0.5, 0.5), (0, 0), (540, 50), font=30, color=GOLD,
                    name="RidePromptText")
o.component(root, {"type": "RidePrompt", "Panel": ref(prompt), "Label": comp(prompt_text, "Text")})
tutorial = panel("TutorialMenu", root, active=True)
bar_back = o.add("TapBar", parent=tutorial, components=[
    rect(anchor=(0.5, 0), pos=(0, 180), size=(320, 20)), image((1, 1, 1, 0.25), catches=False)])
tap_fill = o.add("TapFill", parent=bar_back, components=[
    rect(**FULL), image(GREEN, catches=False, imageType="Filled", fillMethod="Horizontal", fillAmount=0)])
# The level's star times over the tap bar, before the start.
targets = label(tutorial, "", (0.5, 0), (0, 225), (640, 40), font=24, color=GOLD, name="StarTargets")
o.component(targets, {"type": "StarTargets", "label": comp(targets, "Text")})
o.component(tutorial, {"type": "Tutorial", "HudMenu": ref(hud), "TutorialContainer": ref(instructions),
                       "progressFill": comp(tap_fill, "Image")})

# Level complete: the results screen, its plain and gift parts. Every number has its caption on
# its row; the box sits a little low so that it keeps clear of the banner on a 1280 x 576 screen.
complete_menu = panel("LevelCompleteMenu", root, color=DIM)
complete_box = o.add("LevelCompleteMenuBox", parent=complete_menu,
                     components=[rect(pos=(0, -25), size=(660, 560)), image(PANEL)])
label(complete_box, "Level complete!", (0.5, 0.5), (-45, 235), (400, 60), font=44, color=GOLD, name="Title")
# Each credit names the wallet it went into, with that wallet's icon.
rows = [("Time", "LevelTimeValue", None), ("Retries used", "RetryValue", None), ("Score", "ScoreValue", None),
        ("Best score", "BestValue", None), ("Speed bonus, to " + COINS["name"], "CurrencyValue", COINS),
        (GARAGE_COINS["name"] + " earned", "EarnedCoins", GARAGE_COINS),
        ("Your " + GARAGE_COINS["name"].lower(), "CoinBalance", GARAGE_COINS)]
values = {}


def row_y(i):
    """The results' rows from the top, close enough to leave room for the next target below."""
    return 185 - i * 38


for i, (caption, name, wallet) in enumerate(rows):
    y = row_y(i)
    label(complete_box, caption, (0.5, 0.5), (-175, y), (250, 36), font=24 if wallet else 26, align="MiddleLeft",
          name=name + "Caption")
    values[name] = label(complete_box, "", (0.5, 0.5), (190, y), (200, 36), font=26, align="MiddleRight",
                         color=wallet["color"] if wallet else GOLD, name=name)
    if wallet:
        wallet_icon(o, complete_box, wallet, (308, y), 24, name + "Icon")
# The coin counter's punch between the balance and its caption: "+1", "+2"... as the results pay
# the coins in.
punch = label(complete_box, " ", (0.5, 0.5), (20, row_y(6)), (120, 36), font=28, align="MiddleRight", color=GREEN,
              name="CoinPunch")
o.component(punch, {"type": "BrioTweener", "selectedType": "Scale", "ScriptName": "CoinPunchKick",
                    "PlayTweenOnStart": False, "ScaleAmount": 1.35, "timetoFinishTween": 0.15, "ease": "EaseOutBack"})
o.component(punch, {"type": "CoinsUiPunch", "ui": comp(punch, "Text")})
new_best = label(complete_box, "New best!", (0.5, 0.5), (25, row_y(3)), (130, 34), font=24, color=ORANGE,
                 name="NewBest")
o.objects[new_best - 1]["active"] = False
buttons = o.add("ResultButtons", parent=complete_box, active=False, components=[rect(**FULL)])
# Three in a row: the replay viewer's "Replay" (added with the viewer below) takes the middle.
button("PlayAgain", buttons, "Play again", (0.5, 0.5), (-215, -232), size=(200, TARGET), color=GREEN)
button("MainMenu", buttons, "Main menu", (0.5, 0.5), (215, -232), size=(200, TARGET), color=GREY)
plain = o.add("Complete", parent=complete_box, components=[rect(**FULL)])
# The gift's controls are bound to the ads controller and the HUD; as plain buttons they send no
# button event, which the results screen would log as one it does not know.
gift = o.add("Gift", parent=complete_box, active=False, components=[rect(**FULL)])
click = calls(root, "INGameUI", "PlayerSingleShotSound", "Click")
# What one rewarded video pays wherever it is offered (game/progress/Rewards.h).
VIDEO_COINS = 50
button("WatchGift", gift, "Watch video: +%d %s" % (VIDEO_COINS, GARAGE_COINS["name"].lower()), (0.5, 0.5), (-110, -140),
       size=(400, TARGET), color=ORANGE, on_click=click + calls(root, "AdsController", "ShowDemandVideoAd", 1), font=24,
       announce=False)
button("NoThanks", gift, "No thanks", (0.5, 0.5), (215, -140), size=(180, TARGET), color=GREY,
       on_click=click + calls(root, "INGameUI", "giftsnothanks"), font=26, announce=False)
# The stars the finish earned, under the title, and the next target beside them.
result_stars = [o.add("ResultStar%d" % (k + 1), parent=complete_box, active=False, components=[
    rect(pos=(190 + 44 * k, 235), size=(40, 40)), image(GOLD, catches=False, sprite=sprite("IconStar"))])
    for k in range(3)]
next_target = label(complete_box, "", (0.5, 0.5), (0, -76), (600, 28), font=24, color=(0.8, 0.85, 0.95, 1),
                    name="NextTarget")
o.component(complete_menu, {"type": "GameEnd", "finalScore": comp(values["ScoreValue"], "Text"),
                            "bestScore": comp(values["BestValue"], "Text"),
                            "ErnedCurrencyText": comp(values["CurrencyValue"], "Text"),
                            "LevelTime": comp(values["LevelTimeValue"], "Text"),
                            "Retrytext": comp(values["RetryValue"], "Text"), "buttonGroup": ref(buttons),
                            "newSticker": ref(new_best), "Stars": [ref(s) for s in result_stars],
                            "NextTarget": comp(next_target, "Text")})
earned = values["EarnedCoins"]

# Game over.
game_over, game_over_box = dialog("GameOverMenu", "Game over")
o.component(game_over, {"type": "GameOverScript"})
button("PlayAgain", game_over_box, "Play again", (0.5, 0.5), (0, 20), color=GREEN)
button("MainMenu", game_over_box, "Main menu", (0.5, 0.5), (0, -70), color=GREY)

# Revive offer after a crash: a rewarded video continues from the checkpoint. Its continue
# countdown asks for that video and, when the player does not answer, gives way to game over.
revive, revive_box = dialog("RevivePanel", "Crashed!", height=520)
revive_text = label(revive_box, "Watch a short video to continue\nfrom the last checkpoint?", (0.5, 0.5), (0, 118),
                    (600, 100), font=28)
cont = o.add("ContinuePanel", parent=revive_box, components=[rect(**FULL)])
# The countdown's ring empties: the time spent covers the orange track in the box's own dark.
track = o.add("RingTrack", parent=cont, components=[rect(pos=(0, 10), size=(110, 110)),
                                                     image(ORANGE, catches=False, sprite=sprite("IconRing"))])
ring = o.add("Ring", parent=track, components=[
    rect(**FULL), image((0.18, 0.2, 0.26, 1), catches=False, sprite=sprite("IconRing"),
                                             imageType="Filled", fillMethod="Radial360", fillOrigin=2)])
count = label(ring, "10", (0.5, 0.5), (0, 0), (110, 110), font=44, name="Counter")
button("WatchVideo", cont, "Watch and continue", (0.5, 0.5), (0, -92), size=(360, TARGET), color=ORANGE)
o.component(cont, {"type": "WatchVideoToContinueGame", "fillmage": comp(ring, "Image"), "counter": comp(count, "Text"),
                   "gameEnd": ref(game_over), "Watchvediomenu": ref(revive), "HUD": ref(hud),
                   "fromCounter": 10})  # the seconds left of the ten
# After a second crash at one place: the ghost of a run shows how it is ridden, beside the give-up.
crash_show = button("ShowMeHowCrash", revive_box, "Show me how (N)", (0.5, 0.5), (-135, -190), size=(260, TARGET),
                    color=BLUE, font=26)
o.objects[crash_show - 1]["active"] = False
hinted(crash_show + 1, "Show me how", "Show me how (N)")
button("GiveUp", revive_box, "Give up", (0.5, 0.5), (135, -190), size=(260, TARGET), color=GREY,
       on_click=calls(root, "INGameUI", "gameover"))

# "No video" notice over whichever panel asked (the revive offer or the results' gift); it
# hides itself after a few seconds.
no_ads = o.add("NoAdsAvailable", parent=root, active=False, components=[
    rect(anchor=(0.5, 0), pos=(0, 40), size=(620, 50)), image(PANEL, catches=False),
    {"type": "BrioAction", "SelectionState": "Enabled", "selectedTask": "Deactivate", "DelayInAction": 3,
     "findMethod": "thisObject"}])
label(no_ads, "No video available right now", (0.5, 0.5), (0, 0), (600, 40), font=24, color=RED, name="NoAdsText")

# Pause menu, over the revive offer that a pause can open on.
resume, resume_box = dialog("ResumeMenu", "Paused", height=500)
button("Resume", resume_box, "Resume", (0.5, 0.5), (0, 110), color=GREEN)
button("Restart", resume_box, "Restart", (0.5, 0.5), (0, 14))
button("Mainmenu", resume_box, "Main menu", (0.5, 0.5), (0, -82), color=GREY)

o.component(root, {"type": "INGameUI", "HUD": ref(hud), "Playersprefab": [{"template": "Bike_%d" % i} for i in range(6)],
                   "TutorialMenu": ref(tutorial), "ResumeMenu": ref(resume), "LevelCompleteMenu": ref(complete_menu),
                   "GameOverMenu": ref(game_over), "SpeakerOn": ref(speaker_on), "SpeakerOff": ref(speaker_off),
                   "RetryCountText": comp(retries, "Text"), "earnedcoins": comp(earned, "Text"),
                   "LevelTime": comp(level_time, "Text"), "revivepanel": ref(revive),
                   "reviveText": comp(revive_text, "Text"), "complete": ref(plain),
                   "gift": ref(gift)})
# The crash's instant replay plays under this banner; a tap anywhere skips it.
replay_banner = o.add("CrashReplayBanner", parent=root, active=False, components=[
    rect(anchor=(0.5, 1), pos=(0, -70), size=(520, 86)), image(BADGE, catches=False)])
label(replay_banner, "REPLAY", (0.5, 1), (0, -4), (500, 50), font=40, color=ORANGE, name="ReplayTitle")
hinted(label(replay_banner, "Tap to skip", (0.5, 0), (0, 4), (500, 32), font=24, name="ReplayHint"), "Tap to skip",
       "Space to skip")
# The whole screen takes the tap that skips it: a named button, so a kept run remembers the skip.
replay_skip = o.add("CrashReplaySkip", parent=root, active=False, components=[
    rect(**FULL), image((0, 0, 0, 0)), EVENT_BUTTON,
    {"type": "Button", "onClick": calls(root, "CrashReplay", "skip")}])
o.component(root, {"type": "CrashReplay", "Banner": ref(replay_banner), "SkipArea": ref(replay_skip), "HUD": ref(hud)})
o.component(root, {"type": "ShowMeHow", "Banner": ref(show_banner), "PlayButton": ref(show_me_how),
                   "CrashOffer": ref(crash_show), "lit": [1, 0.62, 0.1, 2],
                   **{name: comp(oid, "Image") for name, oid in pads.items()}})
o.component(root, {"type": "PracticeMode", "PracticeBar": ref(practice_bar), "CrashPanel": ref(practice_crash),
                   "HUD": ref(hud), "RetryBadge": ref(retry_badge), "markerNote": comp(marker_note, "Text")})
o.component(root, {"type": "ControlHints", "Labels": [comp(l, "Text") for l, _, _ in hints],
                   "TouchTexts": [t for _, t, _ in hints], "KeyTexts": [k for _, _, k in hints]})
# After the crash replay, whose keys then skip within the frame the run records them in.
o.component(root, {"type": "InputController"})
o.component(root, {"type": "AdsController", "noadsavail": ref(no_ads)})
coins = o.add("Coins", parent=root, components=[{"type": "CoinManager", "cointext": comp(values["CoinBalance"], "Text")}])

# Under the retry counter, over every panel but the adverts.
developer_tools(o, root, (0, 1), (20, -84), (0.85, 0.9, 1, 1), backing=BADGE)

# Adverts over everything: the banner at the top and the full-screen house advert.
ad_overlay(o, root)

# The ghost of the level's best run: its split at each checkpoint under the timer, its switch in
# the pause menu.
split = label(hud, "", (0.5, 1), (0, -128), (200, 44), font=34, color=GOLD, name="GhostSplit")
o.objects[split - 1]["active"] = False
button("GhostSwitch", resume_box, "Ghost: on", (0.5, 0.5), (0, -178), color=GREY, font=28)

# The replay viewer: a bar along the bottom over the level, as wide as the screen allows, with
# the scrub bar taking what its buttons leave; and the results' way into it.
viewer = o.add("ReplayViewer", parent=root, active=False, components=[
    rect(stretch=((0, 0), (1, 0)), pivot=(0.5, 0), pos=(0, 16), size=(-32, 104)), image(PANEL)])
viewer_play = button("ReplayPlay", viewer, "Pause", (0, 0.5), (10, 0), size=(120, TARGET), color=GREEN, font=26,
                     on_click=calls(root, "ReplayViewer", "TogglePlay"), announce=False)
viewer_slow = button("ReplaySlow", viewer, "Slow: off", (0, 0.5), (140, 0), size=(140, TARGET), color=BLUE, font=26,
                     on_click=calls(root, "ReplayViewer", "ToggleSlow"), announce=False)
# The bar is a touch target too: as tall as a button.
scrub = o.add("ReplayScrub", viewer, components=[rect(stretch=((0, 0.5), (1, 0.5)), pos=(-20, 0), size=(-640, TARGET)),
                                                  image((1, 1, 1, 0.15))])
scrub_fill = o.add("ReplayScrubFill", scrub, components=[rect(**FULL), image(ORANGE, catches=False)])
# The fill is the handle: a handle straddling its end would stick out of the bar.
o.component(scrub, {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0,
                    "fillRect": comp(scrub_fill, "RectTransform"),
                    "onValueChanged": calls(root, "ReplayViewer", "Scrub", 0.0)})
viewer_clock = label(viewer, "0.00 / 0.00 s", (1, 0.5), (-130, 0), (200, 50), font=24, color=GOLD, name="ReplayClock")
button("ReplayClose", viewer, "Close", (1, 0.5), (-10, 0), size=(110, TARGET), color=GREY, font=26,
       on_click=calls(root, "ReplayViewer", "Close"), announce=False)
o.component(root, {"type": "ReplayViewer", "panel": ref(viewer), "playCaption": comp(viewer_play + 1, "Text"),
                   "slowCaption": comp(viewer_slow + 1, "Text"), "clock": comp(viewer_clock, "Text"),
                   "scrub": comp(scrub, "Slider")})
button("Replay", buttons, "Replay", (0.5, 0.5), (0, -232), size=(200, TARGET), color=BLUE,
       on_click=calls(root, "ReplayViewer", "Show"), announce=False)

o.write(content_dir.path("templates/HUD.json"))
