"""Sound effects and the background loop.

Short noises come straight from sox's synthesiser; tunes are summed here from
decaying partials (seeded, so every build sounds the same) and handed to sox
for filtering, reverb and MP3 encoding.
"""

import array
import math
import os
import random
import shutil
import subprocess
import tempfile
import wave

RATE = 44100
SOX = shutil.which("sox") or "sox"


def _sox(*args):
    # an argument vector, never a shell; -R keeps noise and dither repeatable
    subprocess.run([SOX, "-R", *map(str, args)], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _write_wav(path, samples, rate=RATE):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.89 * 32767 / peak
    data = array.array("h", (int(v * scale) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def _freq(note):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((note - 69) / 12)


def _bell(buffer, start, note, length, gain, rate, decay=3.0, partials=((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05)), wrap=False):
    """Add a decaying, softly struck note into `buffer` (wrapping round when asked)."""
    f = _freq(note)
    n = int(length * rate)
    size = len(buffer)
    attack = int(0.004 * rate)
    w = [2 * math.pi * f * p / rate for p, _ in partials]
    a = [amp for _, amp in partials]
    for i in range(n):
        env = math.exp(-decay * i / rate) * (i / attack if i < attack else 1.0)
        if i > n - 400:
            env *= (n - i) / 400
        v = 0.0
        for k in range(len(w)):
            v += a[k] * math.sin(w[k] * i) * math.exp(-decay * (k * 0.6) * i / rate)
        j = start + i
        if wrap:
            j %= size
        elif j >= size:
            break
        buffer[j] += gain * env * v


def _pad(buffer, start, note, length, gain, rate):
    """A soft swelling chord tone: two slightly detuned sines with a slow attack and release."""
    f = _freq(note)
    n = int(length * rate)
    size = len(buffer)
    w1, w2 = 2 * math.pi * f / rate, 2 * math.pi * f * 1.003 / rate
    rise = 0.6 * rate
    for i in range(n):
        env = min(1.0, i / rise, (n - i) / rise)
        buffer[(start + i) % size] += gain * env * (math.sin(w1 * i) + 0.6 * math.sin(w2 * i) + 0.15 * math.sin(2 * w1 * i))


def background(path, tmp):
    """A calm, seamless 30 s loop: eight bars of pad chords, a broken-chord
    accompaniment and a slow melody. Notes that ring past the end wrap round to the start."""
    rate = 22050
    beat = 60.0 / 64
    bar = 4 * beat
    bars = 8
    buffer = [0.0] * int(bars * bar * rate)
    chords = [
        (48, [60, 64, 67, 71]),  # Cmaj7
        (45, [57, 60, 64, 67]),  # Am7
        (41, [57, 60, 64, 65]),  # Fmaj7
        (43, [55, 59, 62, 64]),  # G6
    ]
    melody = [
        [76, None, 74, 72], [72, None, 71, 69], [69, None, 72, 76], [74, None, None, 71],
        [76, 79, 77, 76], [72, None, 74, 72], [69, 72, 77, 76], [74, None, 71, None],
    ]
    for b in range(bars):
        root, tones = chords[b % 4]
        t0 = int(b * bar * rate)
        for note in tones:
            _pad(buffer, t0, note, bar + 0.6, 0.05, rate)
        _bell(buffer, t0, root - 12 + 12, 3.0, 0.22, rate, decay=1.2, partials=((1, 1.0), (2, 0.2)), wrap=True)
        pattern = [tones[0], tones[2], tones[1], tones[3], tones[2], tones[1], tones[3], tones[2]]
        for k, note in enumerate(pattern):
            _bell(buffer, t0 + int(k * beat / 2 * rate), note, 1.6, 0.07, rate, decay=2.6, wrap=True)
        for k, note in enumerate(melody[b]):
            if note is not None:
                _bell(buffer, t0 + int(k * beat * rate), note + 12, 2.4, 0.1, rate, decay=1.6,
                      partials=((1, 1.0), (2, 0.12), (3, 0.05)), wrap=True)
    raw = os.path.join(tmp, "background-raw.wav")
    _write_wav(raw, buffer, rate)
    length = len(buffer) / rate
    # three copies through the reverb, keep the middle one: its tail and its start match
    _sox(raw, "-r", RATE, "-c", 2, os.path.join(tmp, "background-long.wav"), "repeat", 2, "rate", RATE,
         "lowpass", 6000, "reverb", 45, 50, 80, 100, 10, "trim", length, length,
         # MP3 frames pad the ends with silence, so meet it at zero rather than with a click
         "fade", "h", 0.03, length, 0.03, "gain", "-n", -6)
    _sox(os.path.join(tmp, "background-long.wav"), "-C", 128, path)


def win(path, tmp):
    """A short rising chime: a major arpeggio and a bright sparkle on top."""
    buffer = [0.0] * int(1.6 * RATE)
    for k, note in enumerate((72, 76, 79, 84)):
        _bell(buffer, int(k * 0.09 * RATE), note, 1.4 - k * 0.09, 1.0, RATE, decay=3.2)
    for k, note in enumerate((91, 96)):
        _bell(buffer, int((0.36 + k * 0.05) * RATE), note, 1.0, 0.25, RATE, decay=5.0)
    raw = os.path.join(tmp, "win.wav")
    _write_wav(raw, buffer)
    _sox(raw, path, "reverb", 30, "gain", "-n", -2)


def lose(path, tmp):
    """A short falling tone: three sinking notes, the last one sliding down."""
    buffer = [0.0] * int(1.4 * RATE)
    for k, note in enumerate((67, 63, 60)):
        _bell(buffer, int(k * 0.22 * RATE), note, 0.7, 1.0, RATE, decay=3.0,
              partials=((1, 1.0), (2, 0.3), (3, 0.2)))
    start = int(0.66 * RATE)
    for i in range(int(0.7 * RATE)):
        t = i / RATE
        f = _freq(59) * (1 - 0.12 * t)
        env = math.exp(-3.5 * t) * min(1.0, i / 200)
        buffer[start + i] += 0.8 * env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))
    raw = os.path.join(tmp, "lose.wav")
    _write_wav(raw, buffer)
    _sox(raw, path, "lowpass", 3000, "reverb", 25, "gain", "-n", -2)


def _riffle(path, tmp):
    """A deck being riffled: about twenty tiny paper clicks, quickening then easing off."""
    rng = random.Random(7)
    buffer = [0.0] * int(0.8 * RATE)
    t = 0.02
    for k in range(22):
        gap = 0.028 + 0.012 * math.cos(math.pi * k / 21)
        start = int(t * RATE)
        for i in range(int(0.012 * RATE)):
            buffer[start + i] += rng.uniform(-1, 1) * math.exp(-i / (0.0025 * RATE)) * (0.7 + 0.3 * rng.random())
        t += gap
    raw = os.path.join(tmp, "riffle.wav")
    _write_wav(raw, buffer)
    _sox(raw, path, "highpass", 900, "lowpass", 7000, "reverb", 10, "gain", "-n", -3)


def click(path, tmp):
    _sox("-n", "-r", RATE, "-c", 1, path, "synth", 0.07, "sine", "2000-700", "fade", "p", 0.001, 0.07, 0.065, "gain", -6)


def _slap(out, tmp, name, length, low, high):
    """A card landing on the felt: a filtered noise burst over a soft thump."""
    noise = os.path.join(tmp, f"{name}-noise.wav")
    thump = os.path.join(tmp, f"{name}-thump.wav")
    _sox("-n", "-r", RATE, "-c", 1, noise, "synth", length, "pinknoise", "fade", "p", 0.002, length, length - 0.004,
         "highpass", low, "lowpass", high)
    _sox("-n", "-r", RATE, "-c", 1, thump, "synth", length, "sine", "180-70", "fade", "p", 0.001, length, length - 0.003,
         "gain", -8)
    _sox("-m", noise, thump, out, "gain", "-n", -2)


def card_played(path, tmp):
    wav = os.path.join(tmp, "played.wav")
    _slap(wav, tmp, "played", 0.09, 500, 6500)
    _sox(wav, path)


def card_drawn(path, tmp):
    """A card sliding off the stock: a short swish that swells and fades."""
    _sox("-n", "-r", RATE, "-c", 1, path, "synth", 0.26, "pinknoise", "band", 3200, 1800, "fade", "h", 0.09, 0.26, 0.15,
         "gain", "-n", -3)


def card_captured(path, tmp):
    slap = os.path.join(tmp, "captured-slap.wav")
    _slap(slap, tmp, "captured", 0.1, 400, 6000)
    ding = [0.0] * int(0.7 * RATE)
    _bell(ding, int(0.05 * RATE), 76, 0.6, 0.5, RATE, decay=6.0)
    _bell(ding, int(0.12 * RATE), 83, 0.55, 0.5, RATE, decay=6.0)
    chime = os.path.join(tmp, "captured-chime.wav")
    _write_wav(chime, ding)
    _sox("-m", slap, "-v", 0.6, chime, path, "gain", "-n", -2)


SOUNDS = {
    "button_click.mp3": click,
    "chia_bai.mp3": _riffle,
    "card_played_1.mp3": card_played,
    "rut_bai_1.mp3": card_drawn,
    "card_captured.mp3": card_captured,
    "win.mp3": win,
    "lose.mp3": lose,
    "background.mp3": background,
}


def make(name, folder):
    """Write one sound into `folder`; a job for the worker pool."""
    with tempfile.TemporaryDirectory(prefix="drel-sound-") as tmp:
        SOUNDS[name](os.path.join(folder, name), tmp)
    return name
