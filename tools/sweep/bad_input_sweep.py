#!/usr/bin/env python3
"""Runs the game as a careless or unlucky user would and counts what held.

Each kind of trouble is a row: bad options, damaged scripts, damaged settings files, damaged
game files, a disk that fills up, a read-only data dir, kill -9 mid-play, SIGINT/SIGTERM
mid-play and sanitizer soaks. A run holds when the program ends by itself (never by a
crash or a sanitizer report), with exit code 0, or 1/2 and a message naming the problem,
and nothing already stored is lost. Seeded, so a sweep repeats.

    tools/sweep/bad_input_sweep.py [--build build] [--asan build-asan] [--scale 1.0]

The full-disk and read-only rows mount small tmpfs folders and need root; they are left
out otherwise. Prints a Markdown table and exits 1 when any run did not hold.
"""
import argparse
import glob
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CRASH_CODES = {-11, -6, 134, 139, 136, -8}


class Row:
    def __init__(self, name):
        self.name, self.tried, self.held, self.notes = name, 0, 0, []

    def record(self, ok, note=""):
        self.tried += 1
        self.held += bool(ok)
        if not ok and len(self.notes) < 3:
            self.notes.append(note)


def run(exe, args, timeout=120, env=None):
    e = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    e.update(env or {})
    try:
        p = subprocess.run([exe] + args, capture_output=True, timeout=timeout, env=e)
        return p.returncode, p.stderr.decode(errors="replace")
    except subprocess.TimeoutExpired:
        return None, "timed out"


def unescape(key):
    """A key as the settings file quotes it, read back (\\xHH, \\n, \\" ...)."""
    simple = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"'}
    return re.sub(r'\\(x[0-9a-fA-F]{2}|.)',
                  lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] == "x" else simple.get(m.group(1), m.group(1)),
                  key)


def settings_keys(path):
    """The keys of a settings file, or None when it does not parse as one."""
    try:
        text = open(path, encoding="utf-8", errors="surrogateescape").read()
    except OSError:
        return None
    lines = [l for l in text.split("\n") if l.strip()]
    if not lines or not lines[0].startswith("letterloft-prefs 1") or not lines[-1].startswith("end "):
        return None
    keys = set()
    for l in lines[1:-1]:
        m = re.match(r'\s*(int|float|string)\s+"((?:[^"\\]|\\.)*)"', l)
        if not m:
            return None
        keys.add(unescape(m.group(2)))
    return keys


GOOD_SETTINGS = ('letterloft-prefs 1\nfloat "Bluepower" 2.5\nint "high_score" 1200\nint "level" 4\n'
                 'int "one_shottutorial_1" 1\nstring "ProfileName" "Ada \\"1\\""\nend 5\n')


def bad_options(exe, tmp, rng, n, row):
    opts = ["--seed", "--duration", "--pref", "--remote", "--remote-active", "--screen", "--safe-area",
            "--dpi", "--android-sdk", "--ad-fill", "--ad-latency", "--ad-fail", "--ad-expire",
            "--ad-reward-seconds", "--at", "--script", "--trace", "--screenshot", "--data-dir"]
    values = ["", "x", "-1", "nan", "inf", "1e309", "99999999999999999999", "=", "a=b=c", "0x10",
              "1,2,3", "level=", "=3", '"unterminated', "/no/such/dir/f", "/dev/zero", "/", "1x", "0x0",
              "-0", "1080x", "banner,nope", "\xe2\x80\xae"]
    for i in range(n):
        data = os.path.join(tmp, f"opt{i}")
        args = ["--headless", "--data-dir", data, "--duration", "1"]
        for _ in range(rng.randint(1, 3)):
            args += [rng.choice(opts), rng.choice(values)]
        if rng.random() < 0.2:
            args.append(rng.choice(["--frobnicate", "-x", "--", "--headless=1", "--help=no"]))
        code, err = run(exe, args)
        ok = code in (0, 1, 2) and (code == 0 or "letterloft:" in err)
        if code == 2:  # nothing written before the refusal
            ok = ok and not os.path.exists(os.path.join(data, "settings.txt"))
        row.record(ok, f"{args} -> {code} {err[:200]}")


def bad_scripts(exe, tmp, rng, n, row):
    base = ("# opening\n6.5 press PlayButton\n8 press-letter A\n9 press RemoveLetterButton\n10 tap\n"
            "11 back\n12 press-letter \u015e\n30 quit\n").encode()
    for i in range(n):
        b = bytearray(base)
        for _ in range(rng.randint(1, 8)):
            op = rng.random()
            pos = rng.randrange(len(b) + 1)
            if op < 0.4 and b:
                b[min(pos, len(b) - 1)] = rng.randrange(256)
            elif op < 0.7:
                b[pos:pos] = bytes([rng.randrange(256)])
            else:
                del b[pos:pos + rng.randint(1, 5)]
        path = os.path.join(tmp, f"script{i}.txt")
        open(path, "wb").write(bytes(b))
        code, err = run(exe, ["--headless", "--seed", "1", "--script", path, "--data-dir",
                              os.path.join(tmp, f"sd{i}"), "--duration", "35"])
        row.record(code in (0, 2) and (code == 0 or path in err), f"{path} -> {code} {err[:200]}")


def damaged_settings(exe, tmp, rng, n, row):
    good = GOOD_SETTINGS.encode()
    for i in range(n):
        b = bytearray(good)
        kind = i % 4
        if kind == 0:
            b = b[:rng.randrange(len(b))]
        elif kind == 1:
            b[rng.randrange(len(b))] = rng.randrange(256)
        elif kind == 2:
            b = bytearray(good.replace(b'int "level" 4', rng.choice(
                [b'float "level" 12', b'string "level" "7"', b'int "level" 2147483647',
                 b'int "level" -5', b'int "level" 99999999999'])))
        else:
            pos = rng.randrange(len(b))
            b[pos:pos] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 20)))
        data = os.path.join(tmp, f"set{i}")
        os.makedirs(data)
        path = os.path.join(data, "settings.txt")
        open(path, "wb").write(bytes(b))
        code, err = run(exe, ["--headless", "--seed", "2", "--autoplay", "--data-dir", data, "--duration", "30"])
        ok = code == 0
        aside = glob.glob(path + ".corrupt-*")
        if aside:  # refused as malformed: moved aside byte for byte
            ok = ok and len(aside) == 1 and open(aside[0], "rb").read() == bytes(b)
        else:  # read: every key kept, as itself or set aside
            before = {unescape(k) for k in re.findall(r'^\s*(?:int|float|string)\s+"((?:[^"\\]|\\.)*)"',
                                                      bytes(b).decode(errors="surrogateescape"), re.M)}
            after = settings_keys(path) or set()
            ok = ok and all(k in after or k + ".aside" in after for k in before)
        row.record(ok, f"{bytes(b)!r} -> {code} {err[:200]}")


def damaged_game_files(exe_build, tmp, rng, n, row, cmake):
    prefix = os.path.join(tmp, "install")
    subprocess.run([cmake, "--install", exe_build, "--prefix", prefix], check=True, capture_output=True)
    files = sorted(glob.glob(os.path.join(prefix, "share/letterloft/languages/*/*.txt")) +
                   glob.glob(os.path.join(prefix, "share/letterloft/languages/*/*.json")) +
                   [os.path.join(prefix, "share/letterloft/config/ads.json")])
    files = [f for f in files if not f.endswith(("LICENSE", "SOURCE.md"))]
    for i in range(n):
        victim = files[i % len(files)]
        original = open(victim, "rb").read()
        b = bytearray(original)
        kind = rng.randrange(5)
        if kind == 0:
            b = b[:len(b) // 2]
        elif kind == 1:
            lines = bytes(b).split(b"\n")
            del lines[rng.randrange(len(lines))]
            b = bytearray(b"\n".join(lines))
        elif kind == 2:
            for _ in range(10):
                b[rng.randrange(len(b))] = rng.randrange(256)
        elif kind == 3:
            b = bytearray()
        else:
            b = bytearray(b"{" * 200000)
        open(victim, "wb").write(bytes(b))
        code, err = run(os.path.join(prefix, "bin/letterloft"),
                        ["--headless", "--seed", "3", "--autoplay", "--data-dir", os.path.join(tmp, f"g{i}"),
                         "--duration", "40"])
        # A harmless damage may play on (an ads file refused turns the ads off, with a log line).
        ok = code == 0 or (code == 1 and os.path.basename(victim) in err)
        row.record(ok, f"{victim} kind {kind} -> {code} {err[:200]}")
        open(victim, "wb").write(original)


def mount_tmpfs(path, size):
    os.makedirs(path, exist_ok=True)
    return subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "sweep", path]).returncode == 0


def full_disk(exe, tmp, rng, n, row):
    disk = os.path.join(tmp, "full")
    if not mount_tmpfs(disk, "512k"):
        return
    try:
        for i in range(n):
            data = os.path.join(disk, f"d{i}")
            os.makedirs(data)
            open(os.path.join(data, "settings.txt"), "w").write(GOOD_SETTINGS)
            p = subprocess.Popen([exe, "--headless", "--seed", str(i), "--autoplay", "--data-dir", data,
                                  "--duration", "1500"], stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.05, 0.6))
            filler = os.path.join(disk, "filler")
            subprocess.run(["dd", "if=/dev/zero", "of=" + filler, "bs=4k"], capture_output=True)
            free_at = rng.choice([None, 0.3, 1.0])
            if free_at:
                time.sleep(free_at)
                os.remove(filler)
            try:
                _, err = p.communicate(timeout=300)
            except subprocess.TimeoutExpired:
                p.kill()
                err = b"timed out"
            err = err.decode(errors="replace")
            code = p.returncode
            keys = settings_keys(os.path.join(data, "settings.txt"))
            lines = err.count("\n")
            ok = code in (0, 1) and lines < 20 and keys is not None and "level" in keys
            if code == 1:
                ok = ok and "not saved" in err
            row.record(ok, f"run {i} -> {code}, {lines} lines, keys {keys}")
            if os.path.exists(filler):
                os.remove(filler)
            shutil.rmtree(data, ignore_errors=True)
    finally:
        subprocess.run(["umount", disk])


def read_only(exe, tmp, rng, n, row):
    """Runs as the user nobody, for whom a folder without write permission is read-only."""
    base = os.path.join(tmp, "ro")
    os.makedirs(base)
    os.chmod(tmp, 0o755)
    for i in range(n):
        data = os.path.join(base, f"d{i}")
        os.makedirs(data)
        path = os.path.join(data, "settings.txt")
        open(path, "w").write(GOOD_SETTINGS if i % 2 else "damaged\n")
        subprocess.run(["chown", "-R", "nobody", data], check=True)
        as_nobody = ["runuser", "-u", "nobody", "--", exe]
        if i % 3 == 0:  # read-only from the start: refused before anything
            os.chmod(data, 0o555)
            p = subprocess.run(as_nobody + ["--headless", "--autoplay", "--data-dir", data, "--duration", "20"],
                               capture_output=True, timeout=120)
            code, err = p.returncode, p.stderr.decode(errors="replace")
            ok = code == 2 and "data dir" in err
        else:  # goes read-only mid-play
            p = subprocess.Popen(as_nobody + ["--headless", "--seed", str(i), "--autoplay", "--data-dir", data,
                                              "--duration", "2000"], stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.1, 0.5))
            os.chmod(data, 0o555)
            _, err = p.communicate(timeout=300)
            err = err.decode(errors="replace")
            code = p.returncode
            ok = code in (0, 1) and err.count("\n") < 20 and (code == 0 or "not saved" in err)
        os.chmod(data, 0o755)
        ok = ok and (settings_keys(path) is not None or open(path).read() == "damaged\n" or
                     bool(glob.glob(path + ".corrupt-*")))
        row.record(ok, f"run {i} -> {code} {err[:200]}")


def kill9(exe, tmp, rng, n, row):
    data = os.path.join(tmp, "kill9")
    level = 0
    for i in range(n):
        p = subprocess.Popen([exe, "--headless", "--seed", str(i), "--autoplay", "--dev", "--data-dir", data,
                              "--duration", "100000"], stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.02, 0.8))
        p.send_signal(signal.SIGKILL)
        p.wait()
        path = os.path.join(data, "settings.txt")
        keys = settings_keys(path) if os.path.exists(path) else set()
        m = re.search(r'int "level" (\d+)', open(path).read()) if os.path.exists(path) else None
        now = int(m.group(1)) if m else 0
        ok = keys is not None and now >= level and not glob.glob(path + ".corrupt-*")
        level = max(level, now)
        row.record(ok, f"kill {i}: keys {keys}, level {now} after {level}")


def stop_signals(exe, tmp, rng, n, row):
    for i in range(n):
        data, trace = os.path.join(tmp, f"sig{i}"), os.path.join(tmp, f"sig{i}.jsonl")
        sig = rng.choice([signal.SIGINT, signal.SIGTERM])
        p = subprocess.Popen([exe, "--headless", "--seed", str(i), "--autoplay", "--data-dir", data, "--trace", trace],
                             stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.05, 1.0))
        p.send_signal(sig)
        try:
            _, err = p.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            p.kill()
            err = b""
        text = open(trace, "rb").read() if os.path.exists(trace) else b""
        ok = p.returncode == 128 + sig and text.endswith(b"}\n")
        ok = ok and settings_keys(os.path.join(data, "settings.txt")) is not None
        row.record(ok, f"signal {sig} -> {p.returncode} {err[:100]}")


def sanitizer_soaks(asan_exe, tmp, rng, n, row, suppressions):
    env = {"ASAN_OPTIONS": "detect_leaks=1", "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
           "LSAN_OPTIONS": f"suppressions={suppressions}:print_suppressions=0"}
    for i in range(n):
        args = ["--headless", "--seed", str(1000 + i), "--autoplay", "--data-dir", os.path.join(tmp, f"asan{i}"),
                "--duration", str(rng.choice([60, 120, 240]))]
        if i % 4 == 1:
            args += ["--remote", "game_mode=endless"]
        if i % 4 == 2:
            args += ["--offline", "--dev"]
        if i % 4 == 3:
            args += ["--ad-fail", "interstitial,rewarded-play", "--ad-fill", "0.5"]
        code, err = run(asan_exe, args, timeout=600, env=env)
        row.record(code == 0 and "Sanitizer" not in err, f"{args} -> {code} {err[-300:]}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--asan", default="build-asan")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--seed", type=int, default=11)
    ap.add_argument("--only", help="the rows whose name holds this text")
    a = ap.parse_args()
    exe = os.path.abspath(os.path.join(a.build, "app/letterloft"))
    asan_exe = os.path.abspath(os.path.join(a.asan, "app/letterloft"))
    rng = random.Random(a.seed)
    root = os.geteuid() == 0
    tmp = tempfile.mkdtemp(prefix="letterloft-sweep-")
    # A bad option can still be a good file name ("--trace inf"): such runs write there,
    # not into the checkout the sweep was started from.
    build_dir, asan_dir = os.path.abspath(a.build), os.path.abspath(a.asan)
    os.chdir(tmp)
    rows = []

    def step(name, fn, count, *extra):
        if a.only and a.only not in name:
            return
        r = Row(name)
        rows.append(r)
        fn(*extra[:1] or (exe,), tmp, rng, max(1, int(count * a.scale)), r, *extra[1:])
        print(f"{name}: {r.held}/{r.tried}", file=sys.stderr, flush=True)

    try:
        step("bad options", bad_options, 400)
        step("damaged scripts", bad_scripts, 200)
        step("damaged settings files", damaged_settings, 300)
        step("damaged game files (installed tree)", damaged_game_files, 120, build_dir, "cmake")
        if root:
            step("disk full mid-play (512 KB tmpfs)", full_disk, 40)
            step("read-only data dir (from the start or mid-play, as nobody)", read_only, 30)
        step("kill -9 mid-play", kill9, 400)
        step("SIGINT/SIGTERM mid-play", stop_signals, 60)
        if os.path.exists(asan_exe):
            step("sanitizer soaks (ASan/UBSan/LSan, headless autoplay)", sanitizer_soaks, 24, asan_exe,
                 os.path.join(asan_dir, "lsan-suppressions.txt"))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print("| tried | runs | held |\n|---|---:|---:|")
    for r in rows:
        print(f"| {r.name} | {r.tried} | {r.held} |")
    for r in rows:
        for note in r.notes:
            print(f"- {r.name}: {note}")
    sys.exit(0 if all(r.held == r.tried for r in rows) else 1)


if __name__ == "__main__":
    main()
