#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop into assets/sounds/.

Standard library only; every sound has its own fixed seed, so a run always writes the same bytes
and changing one sound leaves the others untouched.

    python3 tools/make_sounds.py            # writes into assets/sounds next to this tool
    python3 tools/make_sounds.py --out DIR  # writes elsewhere

Looping sounds are built on a circle: every tone has a whole number of cycles in the loop, every
event that runs past the end wraps to the start, and filters run over the loop twice so their
state at the seam is the state they would have in an endless repeat. The loops therefore join
without a click.
"""

import argparse
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 22050
TAU = 2.0 * math.pi


# ----------------------------------------------------------------------------------------------
# Building blocks


def seeded(name):
    return random.Random(zlib.crc32(name.encode("ascii")))


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def noise(rng, count):
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


class Biquad:
    """Second-order filter after the well-known audio cookbook formulas."""

    def __init__(self, kind, freq, q=0.707):
        w = TAU * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * q)
        if kind == "lowpass":
            b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
        elif kind == "highpass":
            b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
        elif kind == "bandpass":  # 0 dB at the centre
            b = [alpha, 0.0, -alpha]
        else:
            raise ValueError(kind)
        a0 = 1 + alpha
        self.b0, self.b1, self.b2 = b[0] / a0, b[1] / a0, b[2] / a0
        self.a1, self.a2 = -2 * cw / a0, (1 - alpha) / a0

    def run(self, x):
        b0, b1, b2, a1, a2 = self.b0, self.b1, self.b2, self.a1, self.a2
        x1 = x2 = y1 = y2 = 0.0
        out = [0.0] * len(x)
        for i, v in enumerate(x):
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out[i] = y
        return out


def filt(x, kind, freq, q=0.707):
    return Biquad(kind, freq, q).run(x)


def filt_loop(x, kind, freq, q=0.707):
    """Filters a loop as if it repeated forever: the first pass only settles the filter."""
    return Biquad(kind, freq, q).run(x + x)[len(x):]


def onepole_loop(x, freq):
    k = 1.0 - math.exp(-TAU * freq / RATE)
    y = 0.0
    for v in x:  # settling pass
        y += k * (v - y)
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y += k * (v - y)
        out[i] = y
    return out


def mix(dst, src, at=0, gain=1.0, wrap=False):
    """Adds src into dst from sample `at`; with wrap the overhang continues at the start."""
    n = len(dst)
    for i, v in enumerate(src):
        j = at + i
        if wrap:
            j %= n
        elif j >= n:
            break
        dst[j] += gain * v
    return dst


def scale(x, gain):
    return [v * gain for v in x]


def normalise(x, peak):
    top = max(abs(v) for v in x) or 1.0
    return scale(x, peak / top)


def remove_mean(x):
    m = sum(x) / len(x)
    return [v - m for v in x]


def dc_block(x, freq=20.0):
    r = math.exp(-TAU * freq / RATE)
    out, px, py = [0.0] * len(x), 0.0, 0.0
    for i, v in enumerate(x):
        py = v - px + r * py
        px = v
        out[i] = py
    return out


def fade(x, fade_in, fade_out):
    """Raised-cosine fades (seconds) so one-shots start and end at rest."""
    n = len(x)
    a, b = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(a, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return x


def soft_clip(x, drive):
    norm = math.tanh(drive)
    return [math.tanh(drive * v) / norm for v in x]


def decay(seconds, tau, attack=0.001):
    """Envelope: a short linear attack, then an exponential fall with time constant tau."""
    n = int(seconds * RATE)
    a = max(1, int(attack * RATE))
    return [(i / a) if i < a else math.exp(-(i - a) / (tau * RATE)) for i in range(n)]


def tone(freq, env, partials=((1, 1.0),), phase=0.0, sweep_to=None):
    """Sum of harmonic partials under an envelope; sweep_to glides the pitch exponentially."""
    n = len(env)
    out = [0.0] * n
    ph = phase
    for i in range(n):
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (i / n)
        ph += TAU * f / RATE
        s = 0.0
        for mult, amp in partials:
            s += amp * math.sin(mult * ph)
        out[i] = s * env[i]
    return out


def loop_freq(freq, seconds):
    """Nearest frequency with a whole number of cycles in a loop of the given length."""
    return max(1, round(freq * seconds)) / seconds


def periodic_wobble(rng, seconds, count, lowest=1, depth=1.0):
    """A smooth random curve around 0 that repeats exactly every `seconds`."""
    terms = [(k, rng.uniform(0, TAU), depth * rng.uniform(0.5, 1.0) / k)
             for k in range(lowest, lowest + count)]
    n = int(round(seconds * RATE))
    return [sum(a * math.sin(TAU * k * i / n + p) for k, p, a in terms) for i in range(n)]


def burst(rng, seconds, tau, kind=None, freq=0.0, q=0.707, attack=0.0005):
    env = decay(seconds, tau, attack)
    x = [v * e for v, e in zip(noise(rng, len(env)), env)]
    return filt(x, kind, freq, q) if kind else x


# ----------------------------------------------------------------------------------------------
# Engines, tools and machines (loops)


def engine(name, seconds, firing_hz, body_hz, body_tau, knock_hz, rumble_hz, rumble, whine):
    rng = seeded(name)
    n = int(round(seconds * RATE))
    out = [0.0] * n
    firing_hz = loop_freq(firing_hz, seconds)
    events = int(round(firing_hz * seconds))
    # Four cylinders never fire quite alike; the pattern repeats every cycle, which gives the
    # uneven "chug" of a real diesel instead of a buzz.
    cylinders = [1.0, 0.82, 0.93, 0.76]
    knocks = [burst(rng, 0.03, 0.003, "bandpass", knock_hz * rng.uniform(0.85, 1.2), 1.4)
              for _ in range(6)]
    for k in range(events):
        at = int(k * n / events) + rng.randint(-8, 8)
        amp = cylinders[k % 4] * rng.uniform(0.9, 1.05)
        body = tone(body_hz * rng.uniform(0.97, 1.03), decay(6 * body_tau, body_tau, 0.0015),
                    ((1, 1.0), (2, 0.35), (3, 0.12)))
        mix(out, body, at % n, amp, wrap=True)
        mix(out, rng.choice(knocks), (at + 20) % n, 0.55 * amp, wrap=True)
    # Crankshaft and exhaust fundamentals, whole cycles in the loop.
    f1 = firing_hz
    f_half = loop_freq(firing_hz / 2, seconds)
    for i in range(n):
        t = i / RATE
        out[i] += 0.25 * math.sin(TAU * f1 * t) + 0.12 * math.sin(TAU * f_half * t + 1.0)
    bed = filt_loop(filt_loop(noise(rng, n), "lowpass", rumble_hz), "lowpass", rumble_hz)
    mix(out, normalise(bed, rumble))
    if whine:
        fw = loop_freq(whine[0], seconds)
        for i in range(n):
            ph = TAU * fw * i / RATE + 0.6 * math.sin(TAU * i / n)
            out[i] += whine[1] * math.sin(ph)
    out = onepole_loop(out, 3000.0)
    return normalise(remove_mean(out), 0.72)


def engine_idle():
    return engine("engine_idle", 2.0, firing_hz=25.0, body_hz=85.0, body_tau=0.011,
                  knock_hz=1900.0, rumble_hz=180.0, rumble=0.35, whine=None)


def engine_drive():
    return engine("engine_drive", 2.0, firing_hz=50.0, body_hz=140.0, body_tau=0.006,
                  knock_hz=2600.0, rumble_hz=420.0, rumble=0.5, whine=(1150.0, 0.025))


def drill():
    rng = seeded("drill")
    seconds = 2.0
    n = int(seconds * RATE)
    out = [0.0] * n
    hits = 56  # 28 blows a second
    ping_partials = [(1830.0, 0.009), (2710.0, 0.006), (3960.0, 0.004)]
    pings = []
    for _ in range(5):
        p = silence(0.03)
        for f, tau in ping_partials:
            mix(p, tone(f * rng.uniform(0.96, 1.04), decay(0.03, tau, 0.0003)), 0, rng.uniform(0.3, 0.6))
        mix(p, burst(rng, 0.01, 0.0015, "highpass", 900.0))
        pings.append(p)
    thud = tone(120.0, decay(0.05, 0.01, 0.001), ((1, 1.0), (2, 0.3)))
    for k in range(hits):
        at = int(k * n / hits) + rng.randint(-25, 25)
        amp = rng.uniform(0.7, 1.0)
        mix(out, rng.choice(pings), at % n, 0.8 * amp, wrap=True)
        mix(out, thud, at % n, 0.7 * amp, wrap=True)
    # The motor under the hammer, and the dust rattling in time with the blows.
    fm = loop_freq(175.0, seconds)
    rate = hits / seconds
    grit = filt_loop(noise(rng, n), "bandpass", 1200.0, 0.8)
    for i in range(n):
        t = i / RATE
        motor = sum(math.sin(TAU * fm * h * t) / h for h in range(1, 7))
        shake = abs(math.sin(math.pi * rate * t)) ** 3
        out[i] += 0.12 * motor + 0.35 * grit[i] * (0.3 + shake)
    out = filt_loop(out, "highpass", 60.0)
    return normalise(remove_mean(out), 0.7)


def blade():
    rng = seeded("blade")
    seconds = 2.0
    n = int(seconds * RATE)
    low = normalise(filt_loop(filt_loop(noise(rng, n), "lowpass", 260.0), "lowpass", 260.0), 1.0)
    mid = normalise(filt_loop(noise(rng, n), "bandpass", 850.0, 1.6), 1.0)
    high = normalise(filt_loop(noise(rng, n), "bandpass", 2300.0, 2.5), 1.0)
    # The load on the blade wanders slowly; the grit against steel flutters fast.
    load = periodic_wobble(rng, seconds, 10, depth=0.6)
    flutter_hz = loop_freq(17.0, seconds)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        g = 0.65 + 0.35 * load[i]
        flutter = 0.6 + 0.4 * math.sin(TAU * flutter_hz * t) ** 2
        out[i] = 0.55 * low[i] * (0.8 + 0.2 * load[i]) + g * flutter * (0.45 * mid[i] + 0.22 * high[i])
    for _ in range(90):  # stones scraping past
        tick = burst(rng, 0.012, 0.002, "bandpass", rng.uniform(1800.0, 4200.0), 2.0)
        mix(out, tick, rng.randrange(n), rng.uniform(0.3, 0.9), wrap=True)
    return normalise(remove_mean(out), 0.62)


# ----------------------------------------------------------------------------------------------
# One-shots


def explosion():
    rng = seeded("explosion")
    seconds = 2.6
    n = int(seconds * RATE)
    out = [0.0] * n
    crack = [v for v in noise(rng, int(0.4 * RATE))]
    crack = onepole_loop(crack, 6000.0)
    mix(out, [v * e for v, e in zip(crack, decay(0.4, 0.04, 0.0008))], 0, 1.0)
    mix(out, tone(95.0, decay(1.6, 0.35, 0.004), ((1, 1.0), (2, 0.25)), sweep_to=32.0), 0, 1.1)
    body = filt([v * e for v, e in zip(noise(rng, int(1.2 * RATE)), decay(1.2, 0.22, 0.003))],
                "bandpass", 420.0, 0.7)
    mix(out, normalise(body, 0.8))
    # The rumble rolls on, swelling and fading as echoes come back.
    roll = [1.0 + 0.45 * w for w in periodic_wobble(rng, seconds, 6, lowest=2)]
    env = decay(seconds, 0.95, 0.02)
    rumble = filt(filt(noise(rng, n), "lowpass", 160.0), "lowpass", 160.0)
    rumble = normalise([r * e * w for r, e, w in zip(rumble, env, roll)], 1.0)
    mix(out, rumble, 0, 1.2)
    for _ in range(70):  # debris coming down
        t = rng.expovariate(1 / 0.45) + 0.08
        if t > seconds - 0.4:
            continue
        bit = burst(rng, 0.02, rng.uniform(0.002, 0.006), "bandpass", rng.uniform(1800, 5000), 1.5)
        mix(out, bit, int(t * RATE), 0.35 * math.exp(-t / 0.8) * rng.uniform(0.4, 1.0))
    out = soft_clip(normalise(dc_block(out), 1.0), 1.6)
    return normalise(fade(out, 0.0005, 0.45), 0.9)


def click():
    rng = seeded("click")
    out = silence(0.04)
    mix(out, tone(1750.0, decay(0.04, 0.004, 0.0004), ((1, 1.0), (1.83, 0.4))))
    mix(out, burst(rng, 0.01, 0.0012, "highpass", 2500.0), 0, 0.35)
    return normalise(fade(out, 0.0003, 0.006), 0.55)


def pickup():
    out = silence(0.28)
    timbre = ((1, 1.0), (2, 0.18), (3, 0.08))
    mix(out, tone(659.26, decay(0.09, 0.035, 0.003), timbre), 0, 0.8)
    mix(out, tone(987.77, decay(0.2, 0.06, 0.003), timbre), int(0.06 * RATE), 1.0)
    return normalise(fade(out, 0.001, 0.03), 0.6)


def drop():
    rng = seeded("drop")
    out = silence(0.35)
    mix(out, tone(230.0, decay(0.35, 0.07, 0.002), ((1, 1.0), (2, 0.2)), sweep_to=85.0))
    mix(out, normalise(burst(rng, 0.15, 0.025, "lowpass", 900.0), 0.55))
    return normalise(fade(dc_block(out), 0.001, 0.05), 0.7)


def rock_break():
    rng = seeded("rock_break")
    seconds = 0.8
    out = silence(seconds)
    mix(out, tone(80.0, decay(0.3, 0.06, 0.002), ((1, 1.0), (2, 0.3))), 0, 0.8)
    mix(out, normalise(burst(rng, 0.2, 0.045, "lowpass", 500.0), 0.6))
    t = 0.0
    for k in range(8):  # the stone giving way in several cracks
        crack = burst(rng, 0.15, rng.uniform(0.012, 0.035), "bandpass", rng.uniform(600, 2600), 1.1)
        mix(out, normalise(crack, 1.0), int(t * RATE), 0.9 * (0.8 ** k))
        t += rng.uniform(0.012, 0.04)
    for _ in range(40):  # chips rattling down
        at = rng.uniform(0.08, seconds - 0.15)
        chip = burst(rng, 0.015, 0.002, "bandpass", rng.uniform(2000, 5500), 1.8)
        mix(out, normalise(chip, 1.0), int(at * RATE), 0.25 * math.exp(-at / 0.3) * rng.uniform(0.3, 1))
    out = soft_clip(normalise(dc_block(out), 1.0), 1.4)
    return normalise(fade(out, 0.0005, 0.12), 0.8)


def gravel():
    rng = seeded("gravel")
    seconds = 2.2
    n = int(seconds * RATE)
    out = [0.0] * n

    def flow(t):  # pour starts quickly, holds, then tails off
        if t < 0.15:
            return t / 0.15
        if t < 1.4:
            return 1.0
        return max(0.0, 1.0 - (t - 1.4) / 0.65) ** 1.5

    grains = []
    for _ in range(8):
        g = burst(rng, 0.01, rng.uniform(0.0008, 0.002), "bandpass", rng.uniform(1800, 6000), 2.5)
        grains.append(normalise(g, 1.0))
    pebbles = []
    for _ in range(6):
        p = burst(rng, 0.03, rng.uniform(0.003, 0.007), "bandpass", rng.uniform(500, 1400), 3.0)
        pebbles.append(normalise(p, 1.0))
    t = 0.0
    while t < seconds:
        t += rng.expovariate(500.0)
        f = flow(t)
        if f <= 0.0 or rng.random() > f:
            continue
        mix(out, rng.choice(grains), int(t * RATE), 0.35 * rng.expovariate(2.5))
        if rng.random() < 0.08:
            mix(out, rng.choice(pebbles), int(t * RATE), 0.5 * rng.uniform(0.3, 1.0))
    hiss = filt(noise(rng, n), "bandpass", 2500.0, 0.6)
    for i in range(n):
        out[i] += 0.18 * hiss[i] * flow(i / RATE)
    return normalise(fade(out, 0.005, 0.1), 0.7)


def rail_clank():
    rng = seeded("rail_clank")
    seconds = 1.0
    out = silence(seconds)

    def strike(base, at, amp):
        # Inharmonic modes of a steel bar; each pair slightly apart so the ring beats a little.
        modes = [(1.0, 1.0, 0.32), (2.76, 0.55, 0.18), (5.40, 0.35, 0.1), (8.93, 0.22, 0.06)]
        ring = silence(seconds - at)
        for ratio, a, tau in modes:
            env = decay(seconds - at, tau, 0.0006)
            mix(ring, tone(base * ratio, env), 0, a)
            mix(ring, tone(base * ratio * 1.004, env), 0, 0.4 * a)
        mix(ring, normalise(burst(rng, 0.02, 0.002, "highpass", 1500.0), 0.8))
        mix(ring, tone(110.0, decay(0.12, 0.025, 0.001)), 0, 0.6)
        mix(out, ring, int(at * RATE), amp)

    strike(410.0, 0.0, 1.0)
    strike(423.0, 0.11, 0.45)
    return normalise(fade(dc_block(out), 0.0005, 0.15), 0.8)


def success():
    seconds = 1.4
    out = silence(seconds)
    timbre = ((1, 1.0), (2, 0.32), (3, 0.12), (4, 0.05))
    notes = [(523.25, 0.0, 0.22), (659.26, 0.13, 0.22), (783.99, 0.26, 0.5)]
    for freq, at, tau in notes:
        length = seconds - at
        mix(out, tone(freq, decay(length, tau, 0.004), timbre), int(at * RATE), 1.0)
        mix(out, tone(freq * 2.0, decay(length, tau * 0.6, 0.004)), int(at * RATE), 0.12)
    # The closing chord rings under the last note.
    for freq in (523.25, 659.26):
        mix(out, tone(freq, decay(seconds - 0.26, 0.45, 0.03)), int(0.26 * RATE), 0.25)
    return normalise(fade(out, 0.001, 0.3), 0.7)


# ----------------------------------------------------------------------------------------------
# Music


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def music_loop():
    rng = seeded("music_loop")
    chord_seconds = 4.0
    # I - vi - IV - V with close voice leading; V leads back to I across the seam.
    chords = [
        (48, [60, 64, 67]),  # C
        (45, [57, 60, 64]),  # Am
        (41, [57, 60, 65]),  # F
        (43, [55, 59, 62]),  # G
    ]
    seconds = chord_seconds * len(chords)
    n = int(seconds * RATE)
    out = [0.0] * n

    def pad_env(length, attack, release):
        total = int((length + release) * RATE)
        a, r, hold = int(attack * RATE), int(release * RATE), int(length * RATE)
        env = []
        for i in range(total):
            if i < a:
                e = 0.5 - 0.5 * math.cos(math.pi * i / a)
            elif i < hold:
                e = 1.0
            else:
                e = 0.5 + 0.5 * math.cos(math.pi * min(1.0, (i - hold) / r))
            env.append(e)
        return env

    pad = pad_env(chord_seconds, 0.8, 1.4)
    pluck_timbre = ((1, 1.0), (2, 0.22), (3, 0.05))
    for c, (bass, notes) in enumerate(chords):
        start = int(c * chord_seconds * RATE)
        for note in notes:
            f = midi(note)
            for detune in (0.9985, 1.0015):
                mix(out, tone(f * detune, pad, ((1, 1.0), (2, 0.12)), phase=rng.uniform(0, TAU)),
                    start, 0.055, wrap=True)
        for beat in (0, 2):  # bass on beats one and three
            env = decay(2.2, 0.7, 0.012)
            mix(out, tone(midi(bass), env, ((1, 1.0), (2, 0.35), (3, 0.1))),
                start + int(beat * RATE), 0.2, wrap=True)
        arp = [notes[0] + 12, notes[1] + 12, notes[2] + 12, notes[0] + 24]
        pattern = [0, 1, 2, 3, 2, 1, 2, 1]
        for step, idx in enumerate(pattern):  # eighth notes at 60 beats a minute
            env = decay(1.6, 0.4, 0.006)
            vel = rng.uniform(0.75, 1.0) * (1.0 if step % 2 == 0 else 0.8)
            mix(out, tone(midi(arp[idx]), env, pluck_timbre), start + int(step * 0.5 * RATE),
                0.07 * vel, wrap=True)
    # Two soft echoes give the room; being circular they keep the loop exact.
    dry = list(out)
    for delay, gain in ((0.375, 0.22), (0.75, 0.1)):
        d = int(delay * RATE)
        for i in range(n):
            out[(i + d) % n] += gain * dry[i]
    out = onepole_loop(out, 4500.0)
    return normalise(remove_mean(out), 0.6)


SOUNDS = [
    ("engine_idle.wav", engine_idle, True),
    ("engine_drive.wav", engine_drive, True),
    ("drill.wav", drill, True),
    ("blade.wav", blade, True),
    ("music_loop.wav", music_loop, True),
    ("explosion.wav", explosion, False),
    ("click.wav", click, False),
    ("pickup.wav", pickup, False),
    ("drop.wav", drop, False),
    ("rock_break.wav", rock_break, False),
    ("gravel.wav", gravel, False),
    ("rail_clank.wav", rail_clank, False),
    ("success.wav", success, False),
]


# ----------------------------------------------------------------------------------------------
# Output and checks


def to_pcm(x):
    return [max(-32767, min(32767, int(round(v * 32767)))) for v in x]


def write_wav(path, pcm):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(pcm), *pcm))


def seam_report(pcm, loops):
    """Loops: the jump across the seam against the 99th percentile step inside the file.
    One-shots: the first and last sample, which should be near zero."""
    steps = sorted(abs(pcm[i] - pcm[i - 1]) for i in range(1, len(pcm)))
    p99 = steps[int(0.99 * (len(steps) - 1))]
    if loops:
        jump = abs(pcm[0] - pcm[-1])
        return jump <= p99, "seam jump %d (p99 step %d)" % (jump, p99)
    ok = abs(pcm[0]) < 400 and abs(pcm[-1]) < 400
    return ok, "ends %d / %d" % (pcm[0], pcm[-1])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    parser.add_argument("only", nargs="*", help="file names to make (default: all)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    total, failed = 0, False
    for name, make, loops in SOUNDS:
        if args.only and name not in args.only:
            continue
        pcm = to_pcm(make())
        path = os.path.join(args.out, name)
        write_wav(path, pcm)
        size = os.path.getsize(path)
        total += size
        rms = math.sqrt(sum(v * v for v in pcm) / len(pcm)) / 32767
        ok, seam = seam_report(pcm, loops)
        failed |= not ok
        print("%-17s %5.2f s %7d bytes  rms %5.1f dBFS  %s%s" % (
            name, len(pcm) / RATE, size, 20 * math.log10(max(rms, 1e-9)), seam,
            "" if ok else "  <-- CLICK"))
    print("total %d bytes" % total)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
