#!/usr/bin/env python3
# loop_report.py: what an ear would notice in the game's long sounds (the
# background loops, their phrases and the menu music), measured from the
# built WAVs, since nobody can listen here:
#   - level: the loudest 50 ms (RMS, dBFS, the level table's measure) as
#     heard, at the volume the game plays the sound, against the table
#     below; the quietest 50 ms; the level of each eighth of the sound, and
#     for a loop how far they swing (a loop that swells once a turn pulses
#     audibly every turn);
#   - clipping: samples at full scale;
#   - the join (loops): the step from the last sample to the first against
#     the steps around it, and the level across it against the level changes
#     everywhere else in the sound (a downbeat is not a click);
#   - spectrum over time: the share of energy in six bands for each eighth,
#     and its flatness (1 = white noise);
#   - repeats: the strongest likeness of the sound to itself shifted by
#     0.5 s up to half its length (the envelope and six band energies in
#     50 ms steps, correlated), past the likeness a slow envelope has with
#     itself at a short shift; and for a loop's phrases, how often the stage
#     plays the same one again, from its gaps.
# Pure Python (wave, array, cmath): a few seconds for every long sound.
#
#   tools/loop_report.py [--sounds DIR] [NAME...]     (default: build/debug)
#   tools/loop_report.py --check ...                  exit 1 on a finding
import argparse
import array
import cmath
import math
import os
import sys
import wave

# Phrase gaps of the stage (src/stage/ambience_phrases.cpp), real seconds.
GAPS = {'loop_forest': (1.2, 4.5), 'loop_city': (2.5, 8.0), 'loop_rain': (5.0, 14.0), 'loop_wind': (3.0, 9.0),
        'loop_night': (2.0, 7.0)}
# The volume the game plays a sound at where it is not 1: the city's loop
# and its phrases (main_init::kLoop1Volume), the menu music (the main scene).
VOLUME = {'loop_city': 0.3, 'menu_music': 0.55}
# The level table of the surroundings, in dB of the loudest 50 ms as heard at
# full master volume (the shots' table runs from -20, the .22, to -10): the
# beds well under the quietest shot, a phrase at its nearest still below it,
# the music on its own in the menu.
TABLE = {'bed': (-30, -26), 'phrase': (-32, -21), 'music': (-20, -16)}
BANDS = (0, 250, 500, 1000, 2000, 4000, 1e9)  # Hz
STEP = 0.05  # s: the envelope's and the spectrum's step

# What counts as a finding.
SEAM_STEP_RATIO = 4.0     # the join's step against the 99th percentile of the steps near it
SEAM_LEVEL_DB = 3.0       # the level across the join (20 ms each side), beyond the sound's own changes
SWELL_DB = 3.0            # the eighths of a bed swing this much: it swells once a turn
REPEAT_LIKENESS = 0.8     # a loop that matches itself this well at a shorter lag repeats audibly
PHRASE_REPEAT_S = 12.0    # the same phrase again on average sooner than this


def read(path):
    with wave.open(path, 'rb') as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        if width != 2:
            raise SystemExit(f'{path}: {8 * width}-bit samples; only 16-bit PCM is read')
        a = array.array('h', w.readframes(n))
    if sys.byteorder == 'big':
        a.byteswap()
    if ch > 1:
        a = array.array('h', (sum(a[i:i + ch]) // ch for i in range(0, len(a), ch)))
    return [s / 32768.0 for s in a], rate


def db(x):
    return 20 * math.log10(x) if x > 1e-9 else -180.0


def rms(x):
    return math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0


def fft(x):
    n = len(x)
    if n == 1:
        return [complex(x[0])]
    even, odd = fft(x[0::2]), fft(x[1::2])
    tw = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + tw[k] for k in range(n // 2)] + [even[k] - tw[k] for k in range(n // 2)]


def bands_of(frame, rate):
    n = len(frame)
    win = [frame[i] * (0.5 - 0.5 * math.cos(2 * math.pi * i / n)) for i in range(n)]
    spec = fft(win)[: n // 2]
    power = [abs(c) ** 2 for c in spec]
    out = [0.0] * (len(BANDS) - 1)
    for k, p in enumerate(power):
        f = k * rate / n
        for b in range(len(out)):
            if BANDS[b] <= f < BANDS[b + 1]:
                out[b] += p
                break
    nz = [p for p in power[1:] if p > 0]
    flat = math.exp(sum(math.log(p) for p in nz) / len(nz)) / (sum(nz) / len(nz)) if nz else 0.0
    return out, flat


def correlate(a, b):
    ma, mb = sum(a) / len(a), sum(b) / len(b)
    da, dbb = [v - ma for v in a], [v - mb for v in b]
    num = sum(x * y for x, y in zip(da, dbb))
    den = math.sqrt(sum(x * x for x in da) * sum(y * y for y in dbb))
    return num / den if den > 0 else 0.0


def likeness_at(features, lag, circular):
    # the mean correlation of each feature track with itself `lag` steps on
    n = len(features[0])
    scores = []
    for f in features:
        if circular:
            shifted = f[lag:] + f[:lag]
            scores.append(correlate(f, shifted))
        else:
            scores.append(correlate(f[:n - lag], f[lag:]))
    return sum(scores) / len(scores)


def analyse(name, path, is_loop):
    x, rate = read(path)
    n = len(x)
    dur = n / rate
    hop = max(1, int(STEP * rate))
    env = [rms(x[i:i + hop]) for i in range(0, n - hop + 1, hop)]
    env_db = [db(v) for v in env]
    r = {'name': name, 'rate': rate, 'seconds': dur, 'loop': is_loop}
    r['loudest_db'] = max(env_db)
    r['quietest_db'] = min(env_db)
    r['peak_db'] = db(max(abs(v) for v in x))
    r['clipped'] = sum(1 for v in x if abs(v) >= 32767 / 32768.0)
    eighth = max(1, len(env) // 8)
    r['eighths_db'] = [db(rms(x[i * eighth * hop:(i + 1) * eighth * hop])) for i in range(8)]
    # spectrum: one 2048-point frame (or shorter for low rates) every STEP
    size = 1 << max(8, int(math.log2(rate * 0.1)))
    spec, flats = [], []
    for i in range(0, n - size + 1, hop):
        b, f = bands_of(x[i:i + size], rate)
        spec.append(b)
        flats.append(f)
    r['flatness'] = sum(flats) / len(flats) if flats else 0.0
    per = max(1, len(spec) // 8)
    shares = []
    for i in range(8):
        tot = [sum(s[b] for s in spec[i * per:(i + 1) * per]) for b in range(len(BANDS) - 1)]
        t = sum(tot) or 1.0
        shares.append([round(100 * v / t) for v in tot])
    r['band_share'] = shares
    # repeats: envelope in dB and each band's energy in dB, step by step
    feats = [env_db[:len(spec)]] + [[db(math.sqrt(s[b])) for s in spec] for b in range(len(BANDS) - 1)]
    lo, hi = int(0.5 / STEP), len(feats[0]) // 2
    curve = [likeness_at(feats, lag, is_loop) for lag in range(lo, hi + 1)]
    # past the first dip: a slow envelope is like itself at a short shift
    start = next((i for i in range(1, len(curve)) if curve[i] > curve[i - 1]), len(curve))
    best, best_lag = max(((curve[i], lo + i) for i in range(max(0, start - 1), len(curve))), default=(0.0, 0))
    r['repeat_likeness'] = best
    r['repeat_lag'] = best_lag * STEP
    if is_loop:
        edge = max(8, int(0.01 * rate))
        steps = sorted(abs(x[i + 1] - x[i]) for i in list(range(n - edge, n - 1)) + list(range(0, edge)))
        p99 = steps[int(0.99 * (len(steps) - 1))] or 1e-9
        r['seam_step'] = abs(x[0] - x[-1]) / p99
        side = int(0.02 * rate)
        r['seam_level_db'] = db(rms(x[:side])) - db(rms(x[-side:]))
        # the same change at every other point of the sound, 20 ms apart
        changes = sorted(abs(db(rms(x[i:i + side])) - db(rms(x[i - side:i]))) for i in range(side, n - side, side))
        r['usual_change_db'] = changes[int(0.95 * (len(changes) - 1))] if changes else 0.0
        r['swell_db'] = max(r['eighths_db']) - min(r['eighths_db'])
    return r


def findings(r):
    out = []
    lo, hi = TABLE[r['kind']]
    if not lo <= r['heard_db'] <= hi:
        out.append(f"heard at {r['heard_db']:.1f} dB, outside the table's {lo} to {hi} for a {r['kind']}")
    if r['clipped']:
        out.append(f"{r['clipped']} samples at full scale")
    if r['loop']:
        if r['seam_step'] > SEAM_STEP_RATIO:
            out.append(f"a click at the join: its step is {r['seam_step']:.1f} times the largest around it")
        if abs(r['seam_level_db']) > SEAM_LEVEL_DB + r['usual_change_db']:
            out.append(f"the level jumps {r['seam_level_db']:+.1f} dB at the join")
        if r['kind'] == 'bed' and r['swell_db'] > SWELL_DB:
            out.append(f"swells {r['swell_db']:.1f} dB once a turn: a pulse every {r['seconds']:.0f} s")
        if r['repeat_likeness'] > REPEAT_LIKENESS:
            out.append(f"repeats itself every {r['repeat_lag']:.2f} s (likeness {r['repeat_likeness']:.2f})")
    return out


def phrase_repeat(loop, phrases):
    # never the same phrase twice in a row: one of the n - 1 others follows,
    # so a given phrase comes back on average every n phrases
    if loop not in GAPS or not phrases:
        return None
    lo, hi = GAPS[loop]
    n = len(phrases)
    return n * (lo + hi) / 2 if n > 1 else (lo + hi) / 2


def main():
    ap = argparse.ArgumentParser(description='what an ear would notice in the long sounds, measured')
    ap.add_argument('--sounds', default='build/debug/resources/sounds')
    ap.add_argument('--check', action='store_true')
    ap.add_argument('names', nargs='*')
    a = ap.parse_args()
    files = sorted(f[:-4] for f in os.listdir(a.sounds) if f.endswith('.wav'))
    loops = [f for f in files if f.startswith('loop_') and f.count('_') == 1] + [f for f in files if f.endswith('_music')]
    names = a.names or loops + [f for f in files if any(f.startswith(l + '_') for l in GAPS)]
    bad = 0
    for name in names:
        is_loop = name in loops
        r = analyse(name, os.path.join(a.sounds, name + '.wav'), is_loop)
        loop = next((l for l in GAPS if name.startswith(l + '_')), name)
        volume = VOLUME.get(loop, 1.0)
        r['kind'] = 'music' if name.endswith('_music') else 'bed' if is_loop else 'phrase'
        r['heard_db'] = r['loudest_db'] + db(volume)
        print(f"\n{name}: {r['seconds']:.2f} s at {r['rate']} Hz, a {r['kind']}, played at volume {volume}")
        print(f"  level: loudest 50 ms {r['loudest_db']:.1f} dBFS (heard {r['heard_db']:.1f}), quietest {r['quietest_db']:.1f}, "
              f"peak {r['peak_db']:.1f}, clipped samples {r['clipped']}")
        print('  by eighths (dBFS): ' + ' '.join(f'{v:.1f}' for v in r['eighths_db']))
        print(f"  spectrum (% of energy below 250, 500, 1k, 2k, 4k, above; flatness {r['flatness']:.2f}):")
        for i, s in enumerate(r['band_share']):
            print(f'    {i + 1}/8: ' + ' '.join(f'{v:3d}' for v in s))
        print(f"  most like itself {r['repeat_lag']:.2f} s on: {r['repeat_likeness']:.2f}")
        if is_loop:
            print(f"  join: step {r['seam_step']:.2f} x the largest near it, level across it {r['seam_level_db']:+.1f} dB "
                  f"(elsewhere up to {r['usual_change_db']:.1f}); the eighths swing {r['swell_db']:.1f} dB")
            phrases = [f for f in files if f.startswith(name + '_')]
            kinds = sorted({p.rstrip('0123456789').rstrip('_') for p in phrases})
            every = phrase_repeat(name, phrases)
            if every is not None:
                print(f"  phrases: {len(phrases)} ({', '.join(kinds)}); the same one again every {every:.1f} s on average")
                if every < PHRASE_REPEAT_S:
                    r.setdefault('extra', []).append(f'the same phrase comes back every {every:.1f} s')
        for f in findings(r) + r.get('extra', []):
            print('  FINDING: ' + f)
            bad += 1
    if a.check and bad:
        sys.exit(1)


if __name__ == '__main__':
    main()
