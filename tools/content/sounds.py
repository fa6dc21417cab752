"""Writes content/sounds/NAME.json: the recipes of every sound the game plays.

Run from the repository root: python3 tools/content/sounds.py

Each file is complete in itself (a song carries the instruments it plays), so an author reads a
song's tempo, key, instruments and patterns in one place; the instruments several songs share
are written once here. content/sounds/README.md describes the format.
"""
import json
import os

import content_dir

OUT = content_dir.path("sounds")


def instrument(wave, adsr, **rest):
    """An instrument: its wave, its envelope [attack, decay, sustain, release] and the rest."""
    return {"wave": wave, "adsr": list(adsr), **rest}


def lp(cutoff, env=None, decay=None, resonance=None):
    f = {"cutoff": cutoff}
    for k, v in (("env", env), ("decay", decay), ("resonance", resonance)):
        if v is not None:
            f[k] = v
    return f


def vib(cents, rate=None, delay=None):
    v = {"cents": cents}
    if rate is not None:
        v["rate"] = rate
    if delay is not None:
        v["delay"] = delay
    return v


BASS = instrument("saw", (0.003, 0.18, 0.5, 0.06), sub=0.6, filter=lp(450, 1400, 0.08, 0.3))
ROUND_BASS = instrument("triangle", (0.004, 0.3, 0.6, 0.08), sub=0.5, filter=lp(900))
PAD = instrument("saw", (0.3, 0.8, 0.7, 0.6), detune=14, filter=lp(1300, resonance=0.1))
PLUCK = instrument("pulse", (0.004, 0.18, 0.35, 0.1), pulseWidth=0.3, filter=lp(2200, 3000, 0.12, 0.2),
                   vibrato=vib(10))
BRASS = instrument("saw", (0.025, 0.25, 0.75, 0.15), detune=8, filter=lp(1500, 2200, 0.18, 0.15),
                   vibrato=vib(15, delay=0.25))
CHIP = instrument("pulse", (0.002, 0.1, 0.6, 0.05), pulseWidth=0.25, filter=lp(9000), vibrato=vib(20, 6.5, 0.12))
FLUTE = instrument("sine", (0.05, 0.2, 0.8, 0.12), noise=0.04, filter=lp(5000), vibrato=vib(22, 5, 0.18),
                   slide={"from": -0.6, "time": 0.03})
MARIMBA = instrument("sine", (0.001, 0.3, 0.0, 0.2), fm={"ratio": 4.0, "index": 1.8, "decay": 0.06})
EPIANO = instrument("sine", (0.002, 1.2, 0.3, 0.35), fm={"ratio": 1.0, "index": 2.0, "decay": 0.5})
ORGAN = instrument("square", (0.002, 0.08, 0.4, 0.04), filter=lp(2200))
STRUM = instrument("saw", (0.002, 0.25, 0.15, 0.15), detune=7, filter=lp(1800, 2500, 0.06))
GUITAR = instrument("saw", (0.003, 0.3, 0.7, 0.06), detune=10, filter=lp(2400, resonance=0.2), drive=2.5)
LEAD_GUITAR = instrument("saw", (0.005, 0.3, 0.8, 0.12), filter=lp(3000, resonance=0.25), vibrato=vib(30, 6, 0.2),
                         slide={"from": -1.0, "time": 0.04}, drive=1.8)
BELL = instrument("sine", (0.002, 0.8, 0.0, 0.6), fm={"ratio": 3.5, "index": 2.0, "decay": 0.3})
ARP = instrument("saw", (0.002, 0.12, 0.3, 0.08), filter=lp(1100, 3200, 0.09, 0.35))
STRINGS = instrument("saw", (0.01, 0.2, 0.6, 0.08), detune=10, filter=lp(2600))
SQUARE_ARP = instrument("square", (0.001, 0.05, 0.3, 0.03), filter=lp(8000))


def drum(kind, pattern, gain, tune=None, steps=None):
    p = {"part": "drum", "drum": kind}
    if steps is not None:
        p["steps"] = steps
    p["gain"] = gain
    if tune is not None:
        p["tune"] = tune
    p["pattern"] = pattern
    return p


def pitched(kind, pattern, instrument_name, gain, steps=None, octave=None, gate=None, echo=None):
    p = {"part": kind, "instrument": instrument_name}
    for k, v in (("steps", steps), ("octave", octave), ("gain", gain), ("gate", gate), ("echo", echo)):
        if v is not None:
            p[k] = v
    p["pattern"] = pattern
    return p


def melody(lines, instrument_name, gain, echo=0.2):
    return pitched("melody", lines, instrument_name, gain, echo=echo)


def tones(pattern, steps, octave, instrument_name, gain, gate=0.85):
    return pitched("chordTones", pattern, instrument_name, gain, steps=steps, octave=octave, gate=gate)


def chords(pattern, steps, octave, instrument_name, gain, gate=0.85):
    return pitched("chords", pattern, instrument_name, gain, steps=steps, octave=octave, gate=gate)


def crash_every(bars, gain):
    """One accented crash at the start of every `bars` bars: a pattern of one step a bar."""
    return drum("crash", "X" + "." * (bars - 1), gain, steps=1)


def song(key, tempo, bars, progression, instruments, parts, seed, echo_beats=0.75, echo_feedback=0.35):
    return {"kind": "song", "key": key, "tempo": tempo, "beatsPerBar": 4, "bars": bars, "seed": seed,
            "echo": {"beats": echo_beats, "feedback": echo_feedback}, "progression": progression,
            "instruments": instruments, "parts": parts}


SONGS = {
    "MainMenuBG": song("C major", 118, 16, "C G Am F", {"bass": BASS, "pluck": PLUCK, "pad": PAD}, [
        drum("kick", "X.....x.X.......", 0.9),
        drum("snare", "....X.......X...", 0.6),
        drum("closedHat", "x.x.x.x.x.x.x.xg", 0.3),
        crash_every(8, 0.3),
        tones("1 . 1 8 . 1 5 8", 8, 2, "bass", 0.55, 0.7),
        chords(". x . x . x . x", 8, 4, "pluck", 0.25, 0.4),
        chords("x", 1, 3, "pad", 0.18, 0.95),
        melody(["E5 - G5 - C6 - B5 A5 | G5 - - - D5 - . . | C6 - B5 - A5 - G5 E5 | F5 - - - . . C5 D5",
                "E5 - G5 - C6 - D6 E6 | D6 - B5 - G5 - . G5 | A5 - C6 - B5 - G5 A5 | F5 - A5 - G5 - E5 D5"],
               "pluck", 0.4),
    ], seed=11),
    "AirportLevel": song("A minor", 128, 16, "Am F C G", {"bass": BASS, "arp": ARP, "pad": PAD, "brass": BRASS}, [
        drum("kick", "X...X...X...X...", 0.95),
        drum("clap", "....X.......X...", 0.55),
        drum("openHat", "..x...x...x...x.", 0.25),
        drum("closedHat", "gxgxgxgxgxgxgxgx", 0.18),
        crash_every(4, 0.25),
        tones("1 8 1 8 1 8 1 8 1 8 1 8 1 8 5 8", 16, 1, "bass", 0.55, 0.5),
        tones("1 3 5 8 3 5 8 10 5 8 10 12 8 10 5 3", 16, 4, "arp", 0.2, 0.6),
        chords("x", 1, 3, "pad", 0.2, 0.95),
        melody(["A5 - - C6 B5 - A5 - | C6 - - - A5 - . . | G5 - - E5 G5 - C6 - | B5 - - - D6 - B5 G5",
                ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . ."], "brass", 0.35, 0.3),
    ], seed=23),
    "ForestLevel": song("D major", 104, 12, "D A Bm G", {"bass": ROUND_BASS, "strum": STRUM, "flute": FLUTE}, [
        drum("kick", "X.......X.....x.", 0.7),
        drum("tom", "......x.......x.", 0.4, tune=1.2),
        drum("rim", "....x.......x...", 0.4),
        drum("shaker", "gxgxgxgxgxgxgxgx", 0.3),
        tones("1 - 5 - 8 - 5 -", 8, 2, "bass", 0.5),
        chords("x . x x . x x .", 8, 3, "strum", 0.28, 0.6),
        melody(["F#5 - A5 - D6 - C#6 B5 | A5 - - - E5 - F#5 G5 | F#5 - D5 - B4 - D5 F#5 | G5 - - - A5 - B5 -",
                "A5 - F#5 - D6 - E6 D6 | C#6 - - - A5 - E5 - | D6 - C#6 - B5 - A5 F#5 | G5 - - - A5 - - -"],
               "flute", 0.45, 0.25),
    ], seed=37, echo_beats=1.5, echo_feedback=0.3),
    "WaterLevel": song("F major", 92, 12, "F C Dm Bb", {"bass": ROUND_BASS, "organ": ORGAN, "pad": PAD,
                                                       "marimba": MARIMBA}, [
        drum("kick", "........X.......", 0.9),
        drum("rim", "........x.......", 0.45),
        drum("closedHat", "x.xgx.xgx.xgx.xg", 0.22),
        drum("shaker", "..x...x...x...x.", 0.25),
        tones("1 - . 1 5 - 3 .", 8, 2, "bass", 0.6),
        chords(". . x . . . x .", 8, 4, "organ", 0.25, 0.35),
        chords("x", 1, 3, "pad", 0.12, 0.95),
        melody("A5 - C6 - A5 G5 F5 - | G5 - - - E5 - C5 - | D5 F5 A5 - G5 F5 E5 D5 | F5 - - - . . . .", "marimba",
               0.55, 0.45),
    ], seed=41, echo_feedback=0.4),
    # Floating over the clouds: wide open chords, a shimmer of bells and a flute, a light groove.
    "SkyLevel": song("E major", 112, 16, "Eadd9 B C#m7 Aadd9", {"bass": ROUND_BASS, "pad": PAD, "bell": BELL,
                                                               "flute": FLUTE}, [
        drum("kick", "X.......X.......", 0.7),
        drum("clap", "....x.......x...", 0.3),
        drum("shaker", "xgxgxgxgxgxgxgxg", 0.22),
        drum("openHat", "......x.......x.", 0.14),
        crash_every(8, 0.2),
        tones("1 - 5 - 8 - 5 -", 8, 2, "bass", 0.5),
        chords("x", 1, 3, "pad", 0.2, 0.95),
        tones("1 5 8 12 8 5 10 8", 8, 5, "bell", 0.16, 0.5),
        melody(["B5 - G#5 - E5 - F#5 G#5 | F#5 - - - D#5 - B4 - | C#5 - E5 - G#5 - B5 C#6 | A5 - - - G#5 - F#5 -",
                "G#5 - B5 - E6 - D#6 E6 | F#6 - D#6 - B5 - . . | C#6 - B5 - G#5 - E5 F#5 | E5 - - - - - . ."],
               "flute", 0.42, 0.3),
    ], seed=59, echo_beats=1.5, echo_feedback=0.4),
    # Funk.
    "BG_Music1": song("E minor", 108, 16, "Em7 A7 Em7 A7 Cmaj7 Bm7 Em7 Em7", {"bass": BASS, "organ": ORGAN,
                                                                              "brass": BRASS}, [
        drum("kick", "X..x..X...x..X..", 0.9),
        drum("snare", "....X..g.g..X...", 0.6),
        drum("closedHat", "xgxgxgxgxgxgxgxg", 0.25),
        tones("1 . 8 1 . . 7 . 5 . 1 8 . 7 5 3", 16, 1, "bass", 0.6, 0.6),
        chords(". . x . . . . x . . x . . . . .", 16, 4, "organ", 0.3, 0.5),
        melody(["B4 D5 E5 - . G5 E5 D5 | E5 - - - C#5 - . . | B4 D5 E5 - G5 A5 B5 - | A5 G5 E5 - . . . .",
                "G5 - E5 - B4 - C5 - | B4 - F#5 - D5 - . . | E5 - - - . . . . | . . . . . . . ."], "brass", 0.4),
    ], seed=53),
    # Chiptune.
    "BG_Music2": song("G major", 150, 16, "G Em C D", {"bass": ROUND_BASS, "square": SQUARE_ARP, "chip": CHIP}, [
        drum("kick", "X.......X.x.....", 0.8),
        drum("snare", "....X.......X...", 0.5, tune=1.3),
        drum("closedHat", "x.x.x.x.x.x.x.x.", 0.25),
        tones("1 8 1 8 5 8 5 8", 8, 2, "bass", 0.55, 0.6),
        tones("1 3 5 8 1 3 5 8 1 3 5 8 1 3 5 8", 16, 4, "square", 0.13, 0.5),
        melody(["D5 - G5 - B5 - A5 G5 | E5 - - - B4 - E5 G5 | C6 - B5 - A5 - G5 E5 | F#5 - - - A5 - D5 -",
                "B5 - D6 - B5 - G5 A5 | B5 - G5 - E5 - G5 B5 | C6 - E6 - D6 - C6 A5 | D6 - - - F#5 - A5 -"],
               "chip", 0.35, 0.15),
    ], seed=67, echo_beats=0.5, echo_feedback=0.25),
    # Rock.
    "BG_Music3": song("E minor", 140, 16, "E5 G5 D5 A5", {"guitar": GUITAR, "bass": BASS, "lead": LEAD_GUITAR}, [
        drum("kick", "X.x.....X.x.x...", 0.9),
        drum("snare", "....X.......X...", 0.7),
        drum("closedHat", "x.x.x.x.x.x.x.x.", 0.3),
        crash_every(4, 0.35),
        chords("x x x x x x x x", 8, 2, "guitar", 0.35, 0.6),
        tones("1 1 1 1 1 1 1 1", 8, 1, "bass", 0.5, 0.7),
        melody(["B4 - E5 - G5 - F#5 E5 | D5 - - - B4 - . . | A4 - D5 - F#5 - E5 D5 | E5 - - - - - . .",
                "G5 - A5 - B5 - D6 B5 | A5 - G5 - F#5 - D5 - | F#5 - A5 - B5 - A5 F#5 | E5 - - - - - - -"],
               "lead", 0.35, 0.2),
    ], seed=71),
    # Lo-fi.
    "BG_Music4": song("C major", 82, 8, "Dm7 G7 Cmaj7 Am7", {"epiano": EPIANO, "bass": ROUND_BASS, "bell": BELL}, [
        drum("kick", "X......x..X.....", 0.75),
        drum("snare", "....x.......x...", 0.4),
        drum("closedHat", "g.x.g.x.g.x.g.xg", 0.2),
        chords("x - - . . x - .", 8, 3, "epiano", 0.35, 0.95),
        tones("1 - - - 5 - 7 -", 8, 2, "bass", 0.5),
        melody(["A5 - F5 - E5 - D5 - | F5 - - - . . B4 D5 | E5 - G5 - B5 - A5 G5 | E5 - - - - - . .",
                "C6 - A5 - F5 - A5 C6 | B5 - - - G5 - F5 - | E5 - D5 - C5 - B4 C5 | A4 - - - - - . ."],
               "bell", 0.4, 0.4),
    ], seed=83, echo_beats=1.5, echo_feedback=0.4),
    # Action.
    "BG_Music5": song("C minor", 132, 16, "Cm Ab Eb Bb", {"strings": STRINGS, "pad": PAD, "bass": BASS,
                                                          "brass": BRASS}, [
        drum("kick", "X..X..X...X..X..", 0.9),
        drum("snare", "....X.......X..x", 0.6),
        drum("tom", "................|................|................|....x.x.x.xXxXxX", 0.5),
        drum("closedHat", "xxxxxxxxxxxxxxxx", 0.15),
        crash_every(4, 0.3),
        tones("1 5 8 5 1 5 8 5 1 5 8 5 1 5 8 5", 16, 3, "strings", 0.22, 0.5),
        chords("x", 1, 3, "pad", 0.15, 0.95),
        tones("1 - 1 - 1 - 8 -", 8, 1, "bass", 0.55, 0.8),
        melody(["G5 - - - C6 - Bb5 C6 | Ab5 - - - G5 - F5 Eb5 | G5 - - - Bb5 - Eb6 - | D6 - - - - - . .",
                "Eb6 - D6 - C6 - G5 - | Ab5 - C6 - Eb6 - D6 C6 | Bb5 - G5 - Eb5 - G5 Bb5 | D6 - - - F5 - D5 -"],
               "brass", 0.4),
    ], seed=97),
}


def effect(seconds, peak, instruments, score):
    e = {"kind": "effect", "seconds": seconds, "peak": peak}
    if instruments:
        e["instruments"] = instruments
    e["score"] = score
    return e


def notes(at, play, hold, gain, instrument_name, every=None):
    n = {"at": at, "notes": play}
    if every is not None:
        n["every"] = every
    n.update({"hold": hold, "gain": gain, "instrument": instrument_name})
    return n


def hit(at, kind, gain, seed, tune=None):
    h = {"at": at, "drum": kind, "gain": gain}
    if tune is not None:
        h["tune"] = tune
    h["seed"] = seed
    return h


EFFECTS = {
    # A short wooden tick with a bright top: a button press.
    "Click": effect(0.09, 0.7, {
        "tick": instrument("sine", (0.0005, 0.02, 0.0, 0.01)),
        "body": instrument("triangle", (0.0005, 0.03, 0.0, 0.015), filter=lp(3000)),
    }, [
        notes(0, "1950Hz", 0.02, 0.8, "tick"),
        notes(0, "780Hz", 0.03, 0.6, "body"),
        hit(0, "rim", 0.25, 7, tune=1.3),
    ]),
    # Two quick rising square notes with a sparkle: the classic pick-up.
    "Coin": effect(0.6, 0.7, {
        "chip": instrument("square", (0.002, 0.25, 0.35, 0.12), filter=lp(7000)),
        "bell": instrument("sine", (0.001, 0.3, 0.0, 0.2), fm={"ratio": 3.5, "index": 1.5, "decay": 0.15}),
    }, [
        notes(0, "B5", 0.07, 0.7, "chip"),
        notes(0.075, "E6", 0.28, 0.8, "chip"),
        notes(0.075, "E7", 0.3, 0.25, "bell"),
    ]),
    # A brass fanfare up a major chord, landing on a held chord with a cymbal.
    "GameComplete": effect(2.1, 0.8, {
        "brass": instrument("saw", (0.02, 0.2, 0.75, 0.25), detune=9, filter=lp(1600, 2600, 0.25, 0.2),
                            vibrato=vib(18, delay=0.3)),
        "bass": instrument("triangle", (0.01, 0.3, 0.6, 0.3), sub=0.5),
    }, [
        notes(0, "G4 C5 E5 G5", 0.1, 0.7, "brass", every=0.12),
        notes(0.5, "C5 E5 G5 C6", 1.1, 0.55, "brass"),
        notes(0.5, "C3", 1.1, 0.8, "bass"),
        hit(0, "snare", 0.35, 3),
        hit(0.12, "snare", 0.35, 4),
        hit(0.24, "snare", 0.45, 5),
        hit(0.36, "snare", 0.55, 6),
        hit(0.5, "kick", 0.9, 8),
        hit(0.5, "crash", 0.22, 9),
    ]),
    # A heavy thud with a metallic clank and a rumble: the bike hits something.
    "ObstacleHit": effect(0.55, 0.85, {
        "clank": instrument("sine", (0.0005, 0.12, 0.0, 0.1), fm={"ratio": 1.41, "index": 5.0, "decay": 0.08}),
    }, [
        hit(0, "kick", 1.0, 11, tune=0.8),
        hit(0, "snare", 0.7, 12, tune=0.7),
        notes(0.005, "430Hz", 0.12, 0.45, "clank"),
        notes(0.02, "910Hz", 0.1, 0.25, "clank"),
        {"at": 0, "noise": {"seconds": 0.35, "cutoff": 500, "resonance": 0.3, "decay": 0.09}, "gain": 0.6, "seed": 13},
    ]),
    # A falling, wobbling groan over a low hit: the rider is thrown off.
    "PlayerDeath": effect(1.4, 0.8, {
        "groan": instrument("saw", (0.01, 0.4, 0.6, 0.25), filter=lp(900, 1800, 0.5, 0.45), vibrato=vib(60, 7, 0.05),
                            slide={"from": 24, "time": 0.35}, drive=0.5),
    }, [
        notes(0, "A2", 0.9, 0.8, "groan"),
        hit(0, "tom", 0.8, 21, tune=0.7),
        hit(0.05, "kick", 0.6, 22, tune=0.7),
    ]),
    # Four sad falling notes, the last one held and shaking.
    "GameOver": effect(2.7, 0.8, {
        "horn": instrument("saw", (0.03, 0.2, 0.8, 0.2), detune=6, filter=lp(1100, 900, 0.2, 0.25),
                           vibrato=vib(35, 5, 0.2)),
        "pad": instrument("triangle", (0.2, 0.5, 0.6, 0.5), filter=lp(1200)),
    }, [
        notes(0, "G4 F#4 F4", 0.38, 0.7, "horn", every=0.45),
        notes(1.35, "E4", 1.1, 0.75, "horn"),
        notes(1.35, "C3 G3", 1.0, 0.35, "pad"),
    ]),
    # Bells climbing to the octave with a shimmer: the results screen opens.
    "GameEnd": effect(1.9, 0.8, {
        "bell": instrument("sine", (0.001, 0.6, 0.0, 0.5), fm={"ratio": 3.5, "index": 3.0, "decay": 0.4}),
        "pad": instrument("saw", (0.15, 0.5, 0.5, 0.5), detune=12, filter=lp(2200)),
    }, [
        notes(0, "E5 G#5 B5 E6", 0.5, 0.6, "bell", every=0.14),
        notes(0.56, "E4 G#4 B4", 0.7, 0.25, "pad"),
        hit(0.56, "crash", 0.12, 31),
    ]),
}

# A single-cylinder four-stroke at 60 firings a second at pitch 1 (a fast idle; a working rev at
# pitch 1.2): each firing rings the pipe, a valve ticks half a cycle later, a muffler rounds it.
ENGINE = {
    "kind": "engine", "firingHz": 60, "cycles": 120, "seed": 41,
    "firing": {"strength": 0.8, "variation": 0.2, "cycles": 2,
               "pipe": [{"hz": 180, "gain": 1, "decay": 0.005}, {"hz": 60, "gain": 0.8, "decay": 0.012}],
               "noise": 0.5, "noiseDecay": 0.0015},
    "valve": {"at": 0.5, "seconds": 0.00277, "gain": 0.06, "decay": 0.0008},
    "muffler": {"cutoff": 1100, "resonance": 0.35},
    "drive": 1.6, "peak": 0.6,
}

WIDTH = 150


def dump(value, indent=0, lead=0):
    """JSON that keeps what fits on a line on one line and opens the rest a member a line;
    `lead` is how much of the line the key before the value takes."""
    flat = json.dumps(value)
    if not isinstance(value, (dict, list)) or (indent > 0 and indent + lead + len(flat) <= WIDTH):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            key = json.dumps(k) + ": "
            items.append(pad + key + dump(v, indent + 2, len(key)))
    else:
        items = [pad + dump(v, indent + 2) for v in value]
    opening, closing = ("{", "}") if isinstance(value, dict) else ("[", "]")
    return opening + "\n" + ",\n".join(items) + "\n" + " " * indent + closing


def main():
    os.makedirs(OUT, exist_ok=True)
    recipes = {**EFFECTS, "EngineSound": ENGINE, **SONGS}
    for name in os.listdir(OUT):
        if name.endswith(".json") and name[:-5] not in recipes:
            os.remove(os.path.join(OUT, name))
    for name, recipe in recipes.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write(dump(recipe) + "\n")


if __name__ == "__main__":
    main()
