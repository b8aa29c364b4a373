#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds/ as 16-bit mono WAV files.

Usage: scripts/make-sounds.py [output-dir]   (default: assets/sounds next to this script)
       scripts/make-sounds.py --list         (the clips' file names, in the sound manager's order)

The clips are made from sine tones with soft envelopes and a little seeded noise, so
running the script again produces byte-identical files. Every clip stays under 0.8 s.

The pop is the loudest sound of the game: it plays at every press. Every other clip is
scaled so that neither its peak nor its loudest 50 ms (RMS) passes the pop's; each clip's
gain (in `clips()`) lowers it further (the refused tick and the button click are soft).

The power colours' clips take their file names from the colours' rows in
game/power_colors.h (each row's two ".wav" names: its meter filled, its power used); the
sounds themselves are the colour's entries in READY_PITCH and POWER_SOUNDS below.
"""
import math
import os
import random
import re
import struct
import sys
import wave

RATE = 44100  # samples per second
PEAK = 0.7    # head-room below full scale, so several clips sounding at once do not clip


def envelope(t, length, attack, release):
    """Linear attack, then an exponential decay that reaches silence at `length`."""
    if t < attack:
        return t / attack
    tail = max(length - attack, 1e-6)
    fall = math.exp(-(t - attack) / release)
    fade = max(0.0, 1.0 - (t - attack) / tail)  # forces exact silence at the end
    return fall * fade


def tone(freq_start, freq_end, length, attack=0.004, release=0.08, harmonics=(1.0,)):
    """A gliding tone (frequency moves exponentially from start to end, in Hz)."""
    n = int(length * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        freq = freq_start * (freq_end / freq_start) ** (t / length)
        phase += 2 * math.pi * freq / RATE
        s = sum(a * math.sin(phase * (k + 1)) for k, a in enumerate(harmonics))
        out.append(s / sum(harmonics) * envelope(t, length, attack, release))
    return out


def noise_burst(length, seed, release=0.015):
    rng = random.Random(seed)
    n = int(length * RATE)
    out = []
    low = 0.0
    for i in range(n):
        t = i / RATE
        low += 0.35 * (rng.uniform(-1, 1) - low)  # one-pole low-pass: a soft puff, not a hiss
        out.append(low * envelope(t, length, 0.001, release))
    return out


def mix(*parts):
    """Sums (offset seconds, gain, samples) parts into one clip."""
    length = max(int(off * RATE) + len(s) for off, _, s in parts)
    out = [0.0] * length
    for off, gain, samples in parts:
        start = int(off * RATE)
        for i, v in enumerate(samples):
            out[start + i] += gain * v
    return out


def pop():
    return mix((0.0, 0.9, noise_burst(0.05, seed=7)),
               (0.0, 0.8, tone(900, 320, 0.09, attack=0.002, release=0.025, harmonics=(1.0, 0.3))))


def correct():
    # A rising major arpeggio with a bell-like overtone.
    bell = (1.0, 0.0, 0.25)
    return mix((0.00, 0.55, tone(1046.5, 1046.5, 0.16, release=0.06, harmonics=bell)),
               (0.08, 0.55, tone(1318.5, 1318.5, 0.16, release=0.06, harmonics=bell)),
               (0.16, 0.65, tone(1568.0, 1568.0, 0.26, release=0.09, harmonics=bell)))


def wrong():
    # Two low falling notes, slightly detuned against each other for a gentle buzz.
    body = (1.0, 0.45, 0.2)
    return mix((0.00, 0.5, tone(330, 300, 0.15, release=0.07, harmonics=body)),
               (0.00, 0.3, tone(333, 303, 0.15, release=0.07, harmonics=body)),
               (0.15, 0.5, tone(262, 220, 0.24, release=0.09, harmonics=body)),
               (0.15, 0.3, tone(264, 222, 0.24, release=0.09, harmonics=body)))


def remove():
    return mix((0.0, 0.8, tone(700, 420, 0.11, attack=0.003, release=0.035, harmonics=(1.0, 0.2))))


def short_rms(samples, window=0.05):
    """The RMS of the loudest `window` seconds of the clip (full scale 1)."""
    n = max(1, int(window * RATE))
    squares = [v * v for v in samples] + [0.0] * n
    run = sum(squares[:n])
    best = run
    for i in range(n, len(squares)):
        run += squares[i] - squares[i - n]
        best = max(best, run)
    return math.sqrt(max(best, 0.0) / n)


def scaled(samples, gain, ceiling=None):
    """The clip at `gain` x PEAK at its peak; with a ceiling (the pop's peak and RMS),
    lowered until neither passes `gain` x the pop's."""
    top = max(abs(s) for s in samples) or 1.0
    out = [s / top * PEAK * gain for s in samples]
    if ceiling:
        peak, rms = ceiling
        loud = short_rms(out)
        factor = min(1.0, peak * gain / (max(abs(s) for s in out) or 1.0),
                     rms * gain / loud if loud else 1.0)
        out = [s * factor for s in out]
    return out


def win():
    # A little fanfare: a rising arpeggio that lands on a held, brighter chord.
    bell = (1.0, 0.0, 0.3, 0.0, 0.1)
    notes = ((0.00, 784.0), (0.09, 988.0), (0.18, 1175.0))
    parts = [(off, 0.5, tone(f, f, 0.14, release=0.05, harmonics=bell)) for off, f in notes]
    parts += [(0.27, 0.45, tone(f, f, 0.45, release=0.16, harmonics=bell)) for f in (1568.0, 1976.0, 2349.0)]
    return mix(*parts)


def game_over():
    # Three slow falling notes, the last one sinking.
    body = (1.0, 0.35, 0.15)
    return mix((0.00, 0.5, tone(392, 388, 0.18, release=0.08, harmonics=body)),
               (0.18, 0.5, tone(330, 326, 0.18, release=0.08, harmonics=body)),
               (0.36, 0.55, tone(262, 196, 0.38, release=0.14, harmonics=body)))


# A meter filled up: two quick notes of the colour's own pitch and a third above (Hz, by
# the colour's name in its row).
READY_PITCH = {"Red": 523.3, "Orange": 587.3, "Purple": 659.3, "Blue": 784.0}


def ready(f):
    bell = (1.0, 0.0, 0.3)
    return mix((0.00, 0.6, tone(f, f, 0.10, release=0.04, harmonics=bell)),
               (0.08, 0.7, tone(f * 1.5, f * 1.5, 0.18, release=0.07, harmonics=bell)))


def use_red():
    # The thorn goes down: a soft sweep downwards over a low body.
    return mix((0.0, 0.6, tone(900, 300, 0.32, attack=0.01, release=0.12, harmonics=(1.0, 0.25))),
               (0.0, 0.3, tone(450, 150, 0.32, attack=0.01, release=0.12)))


def use_orange():
    # The skip button arrives: a quick upward swish.
    return mix((0.0, 0.5, noise_burst(0.12, seed=11, release=0.05)),
               (0.0, 0.6, tone(500, 1400, 0.2, attack=0.01, release=0.07, harmonics=(1.0, 0.2))))


def slow_start():
    # Time slows: a long glide down with a slow wobble.
    return mix((0.0, 0.6, tone(1200, 220, 0.6, attack=0.02, release=0.25, harmonics=(1.0, 0.4))),
               (0.0, 0.3, tone(1212, 225, 0.6, attack=0.02, release=0.25)))


def slow_end():
    # Time comes back: the same glide, upwards and shorter.
    return mix((0.0, 0.6, tone(260, 1100, 0.4, attack=0.02, release=0.16, harmonics=(1.0, 0.4))),
               (0.0, 0.3, tone(263, 1112, 0.4, attack=0.02, release=0.16)))


def use_blue():
    # Every balloon turns to points: a sparkle of quick high notes.
    bell = (1.0, 0.0, 0.2)
    notes = (1568.0, 2093.0, 1760.0, 2349.0, 2637.0)
    return mix(*[(i * 0.06, 0.5, tone(f, f, 0.12, release=0.04, harmonics=bell)) for i, f in enumerate(notes)])


def button():
    # A short, dry click.
    return mix((0.0, 0.7, tone(1500, 1100, 0.035, attack=0.001, release=0.01, harmonics=(1.0, 0.3))),
               (0.0, 0.3, noise_burst(0.02, seed=5, release=0.005)))


def refused():
    # "Not now": a soft, low double tick, short enough not to read as a wrong word.
    return mix((0.00, 0.7, tone(420, 380, 0.03, attack=0.001, release=0.01)),
               (0.06, 0.6, tone(360, 330, 0.03, attack=0.001, release=0.01)))


# A power used (maker, gain against the pop's peak), by the colour's name in its row.
POWER_SOUNDS = {"Red": (use_red, 0.8), "Orange": (use_orange, 0.8), "Purple": (slow_start, 0.8),
                "Blue": (use_blue, 0.75)}

HERE = os.path.dirname(os.path.abspath(__file__))
COLOUR_TABLE = os.path.join(HERE, "..", "game", "power_colors.h")


def power_colours(path=COLOUR_TABLE):
    """(name, meter-filled clip, power clip) of each row of the colour table, in its order."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    table = re.search(r"kPowerColors\{\{(.*?)\n\}\};", text, re.S)
    rows = table.group(1).split("{BallonColor::")[1:] if table else []
    if not rows:
        sys.exit(f"{path}: no colour rows found in kPowerColors")
    out = []
    for row in rows:
        name = re.search(r'"(\w+)"', row).group(1)  # the row's name follows its colour
        clips = re.findall(r'"([^"]+\.wav)"', row)
        if len(clips) != 2:
            sys.exit(f"{path}: the row of {name} names {len(clips)} .wav clips, not 2")
        if name not in READY_PITCH or name not in POWER_SOUNDS:
            sys.exit(f"the colour {name} has no sound here: give it a READY_PITCH and a POWER_SOUNDS entry")
        out.append((name, clips[0], clips[1]))
    return out


def clips():
    """(file name, maker, gain against the pop's peak) of every clip, in the sound manager's
    order: the events, each colour's meter filled, each colour's power, the later events."""
    colours = power_colours()
    return ([("pop.wav", pop, 1.0),
             ("correct.wav", correct, 0.85),
             ("wrong.wav", wrong, 0.85),
             ("remove.wav", remove, 0.8),
             ("win.wav", win, 0.9),
             ("game-over.wav", game_over, 0.85)] +
            [(ready_clip, (lambda f=READY_PITCH[name]: ready(f)), 0.7) for name, ready_clip, _ in colours] +
            [(power_clip,) + POWER_SOUNDS[name] for name, _, power_clip in colours] +
            [("slow-end.wav", slow_end, 0.7),
             ("button.wav", button, 0.45),
             ("refused.wav", refused, 0.4)])


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    if sys.argv[1:] == ["--list"]:
        for name, _, _ in clips():
            print(name)
        return
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(HERE, "..", "assets", "sounds"))
    os.makedirs(out_dir, exist_ok=True)
    ceiling = None
    for name, make, gain in clips():
        samples = scaled(make(), gain, ceiling)
        assert len(samples) < RATE * 8 // 10, f"{name} is longer than 0.8 s"
        peak, rms = max(abs(v) for v in samples), short_rms(samples)
        if ceiling is None:
            ceiling = (peak, rms)  # the pop comes first
        path = os.path.join(out_dir, name)
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:.3f} s, peak {peak:.3f}, loudest 50 ms RMS {rms:.3f}")


if __name__ == "__main__":
    main()
