#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds/ as 16-bit mono WAV files.

Usage: scripts/make-sounds.py [output-dir]   (default: assets/sounds next to this script)

The clips are made from sine tones with soft envelopes and a little seeded noise, so
running the script again produces byte-identical files. Every clip stays under 0.5 s.
"""
import math
import os
import random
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


def write(path, samples):
    top = max(abs(s) for s in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(round(s / top * PEAK * 32767))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "assets", "sounds"))
    os.makedirs(out_dir, exist_ok=True)
    for name, make in (("pop", pop), ("correct", correct), ("wrong", wrong), ("remove", remove)):
        samples = make()
        assert len(samples) < RATE // 2, f"{name} is longer than 0.5 s"
        path = os.path.join(out_dir, name + ".wav")
        write(path, samples)
        print(f"{path}: {len(samples) / RATE:.3f} s")


if __name__ == "__main__":
    main()
