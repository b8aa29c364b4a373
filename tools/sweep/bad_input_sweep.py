#!/usr/bin/env python3
"""Runs the game as a careless or unlucky user would and counts what held.

Each kind of trouble is a row: bad options, damaged scripts, damaged settings files, damaged
game files, a disk that fills up, a read-only data dir, kill -9 mid-play, SIGINT/SIGTERM
mid-play, two games on one data dir, outputs that name the run's own files, links, FIFOs
and devices where the run reads or writes, remote values out of range, a run stuck in a
write that the first signal must still end, and sanitizer soaks. A run holds when the program ends by itself (never by a
crash or a sanitizer report), with exit code 0, or 1/2 and a message naming the problem,
and nothing already stored is lost. Seeded, so a sweep repeats.

    tools/sweep/bad_input_sweep.py [--build build] [--asan build-asan] [--scale 1.0]

The full-disk and read-only rows mount small tmpfs folders and need root, and the damaged
game files row hides the build tree (a mount namespace, root) so that the damaged install is
the only place the game can start from; they are left out (or kept to the installed tree)
otherwise. Prints a Markdown table and exits 1 when any run did not hold.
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


def hidden_build_tree(build_dir):
    """A command prefix that runs a program with the build tree's game files hidden (an empty
    folder mounted over them in a mount namespace of its own), or None where none can be made."""
    assets = os.path.join(build_dir, "assets")
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return None
    empty = tempfile.mkdtemp(prefix="letterloft-empty-")
    probe = subprocess.run(["unshare", "-m", "sh", "-c", f"mount --bind {empty} {assets}"], capture_output=True)
    if probe.returncode != 0:
        return None
    return ["unshare", "-m", "sh", "-c", f'mount --bind {empty} {assets} && exec "$@"', "sh"]


def damaged_game_files(exe_build, tmp, rng, n, row, cmake):
    prefix = os.path.join(tmp, "install")
    subprocess.run([cmake, "--install", exe_build, "--prefix", prefix], check=True, capture_output=True)
    share = os.path.join(prefix, "share/letterloft")
    files = sorted(glob.glob(os.path.join(share, "languages/*/*.txt")) +
                   glob.glob(os.path.join(share, "languages/*/*.json")) +
                   glob.glob(os.path.join(share, "art/*.png")) +
                   [os.path.join(share, "config/ads.json")])
    files = [f for f in files if not f.endswith(("LICENSE", "SOURCE.md"))]
    hide = hidden_build_tree(exe_build)
    for i in range(n):
        victim = files[i % len(files)]
        original = open(victim, "rb").read()
        b = bytearray(original)
        kind = rng.randrange(7)
        # A picture damaged in any way, a word list emptied or in a FIFO's place, or the word
        # list of the language in play (Turkish) cut: the install is incomplete, and with the
        # build tree hidden the start must be refused. (A cut list of a language not in play is
        # found when that language loads.)
        must_refuse = victim.endswith(".png") or (victim.endswith("words.txt") and (
            kind in (3, 5) or ("tr-tr" in victim and kind in (0, 6))))
        if kind == 5:
            os.remove(victim)
            os.mkfifo(victim)
        elif kind == 6:
            b = bytearray(original[:len(original) * 3 // 4])
        elif kind == 0:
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
        if kind != 5:
            open(victim, "wb").write(bytes(b))
        args = ["--headless", "--seed", "3", "--autoplay", "--data-dir", os.path.join(tmp, f"g{i}"), "--duration", "40"]
        exe = os.path.join(prefix, "bin/letterloft")
        if hide:
            code, err = run(hide[0], hide[1:] + [exe] + args, timeout=120)
        else:
            code, err = run(exe, args, timeout=120)
        # A harmless damage may play on (an ads file refused turns the ads off, with a log line);
        # anything else ends with 1 and the file's name. Never a hang.
        ok = code == 0 or (code == 1 and os.path.basename(victim) in err)
        if hide and must_refuse:
            ok = code == 1 and os.path.basename(victim) in err
        row.record(ok, f"{victim} kind {kind} -> {code} {err[:200]}")
        os.remove(victim)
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


def read_level(path):
    try:
        m = re.search(r'int "level" (\d+)', open(path).read())
    except OSError:
        return None
    return int(m.group(1)) if m else None


def two_games(exe, tmp, rng, n, row):
    """A game runs (playing, or stopped with SIGSTOP as a window left in the background);
    a second game on the same data dir must be refused naming the folder, and the stored
    level never goes down."""
    for i in range(n):
        data = os.path.join(tmp, f"two{i}")
        os.makedirs(data)
        open(os.path.join(data, "settings.txt"), "w").write(GOOD_SETTINGS.replace('"level" 4', '"level" 19'))
        first = subprocess.Popen([exe, "--headless", "--seed", str(i), "--autoplay", "--data-dir", data,
                                  "--duration", "100000"], stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
        lock = os.path.join(data, "letterloft.lock")
        for _ in range(500):
            if os.path.exists(lock) and open(lock).read().strip() == str(first.pid):
                break
            time.sleep(0.01)
        stopped = rng.random() < 0.5
        if stopped:
            first.send_signal(signal.SIGSTOP)
        before = read_level(os.path.join(data, "settings.txt")) or 0
        second_args = ["--headless", "--data-dir", data, "--duration", str(rng.choice([1, 30]))]
        second_args += rng.choice([["--pref", "level=4"], ["--autoplay"], ["--trace", os.path.join(tmp, f"two{i}.jsonl")]])
        code, err = run(exe, second_args)
        if stopped:
            first.send_signal(signal.SIGCONT)
        time.sleep(rng.uniform(0, 0.3))
        first.send_signal(signal.SIGTERM)
        try:
            first.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            first.kill()
            first.communicate()
        after = read_level(os.path.join(data, "settings.txt")) or 0
        ok = code == 1 and f"the data dir {data} is in use by another game (process {first.pid}" in err
        ok = ok and after >= before >= 19 and first.returncode == 128 + signal.SIGTERM
        row.record(ok, f"{second_args} -> {code} {err[:160]}; level {before} -> {after}")


def own_outputs(exe, tmp, rng, n, row):
    """--trace or --screenshot naming a file the run reads or writes, by its name, a link,
    a second hard link or a path with "..": refused (2), the stored progress kept."""
    for i in range(n):
        data = os.path.join(tmp, f"own{i}")
        os.makedirs(data)
        settings = os.path.join(data, "settings.txt")
        open(settings, "w").write(GOOD_SETTINGS)
        open(os.path.join(data, "letterloft.log"), "w").write("earlier\n")
        script = os.path.join(tmp, f"own{i}.script")
        open(script, "w").write("30 quit\n")
        target = rng.choice([settings, os.path.join(data, "letterloft.log"), os.path.join(data, "analytics.jsonl"),
                             os.path.join(data, "letterloft.lock"), script, exe])
        how = rng.choice(["name", "link", "hard", "dots"])
        path = target
        if how == "link":
            path = os.path.join(tmp, f"own{i}.link")
            os.symlink(target, path)
        elif how == "hard" and os.path.exists(target) and target != exe:
            path = os.path.join(tmp, f"own{i}.hard")
            os.link(target, path)
        elif how == "dots":
            path = os.path.join(os.path.dirname(target), "..", os.path.basename(os.path.dirname(target)),
                                os.path.basename(target))
        args = ["--headless", "--data-dir", data, "--script", script]
        args += rng.choice([["--trace", path], ["--screenshot", path, "--at", "1"]])
        code, err = run(exe, args)
        ok = code == 2 and "which it would replace" in err and open(settings).read() == GOOD_SETTINGS
        ok = ok and open(os.path.join(data, "letterloft.log")).read() == "earlier\n"
        row.record(ok, f"{args} -> {code} {err[:200]}")


def odd_files(exe, tmp, rng, n, row):
    """A FIFO, a symbolic link or a device where the run reads or writes (the data dir's
    files, the trace, the screenshot, the write probe, a planted temporary name): refused
    or stepped around, never waited on, never written through."""
    for i in range(n):
        data = os.path.join(tmp, f"odd{i}")
        os.makedirs(data)
        victim = os.path.join(tmp, f"odd{i}.victim")
        open(victim, "w").write("precious")
        where = rng.choice(["settings.txt", "letterloft.log", "analytics.jsonl", "letterloft.lock", ".write-test",
                            "trace", "screenshot", "temp"])
        what = rng.choice(["fifo", "link", "device"])
        shot = os.path.join(tmp, f"odd{i}.png")
        trace = os.path.join(tmp, f"odd{i}.jsonl")
        path = {"trace": trace, "screenshot": shot}.get(where, os.path.join(data, where))
        if where == "temp":  # a link at a name a settings save might pick
            path = os.path.join(data, "settings.txt.tmp-1")
        if what == "fifo":
            os.mkfifo(path)
        elif what == "link":
            os.symlink(victim, path)
        else:
            os.symlink("/dev/null", path)
        args = ["--headless", "--seed", str(i), "--autoplay", "--data-dir", data, "--duration", "10"]
        if where == "trace":
            args += ["--trace", trace]
        if where == "screenshot":
            args += ["--screenshot", shot, "--at", "6"]
        code, err = run(exe, args, timeout=60)
        ok = code in (0, 2) and (code == 0 or "letterloft:" in err) and open(victim).read() == "precious"
        if where not in (".write-test", "temp"):  # refused up front, named
            ok = ok and code == 2
        else:  # a name of its own is used instead
            ok = ok and code == 0
        row.record(ok, f"{where} as {what} -> {code} {err[:200]}")


REMOTE_RANGES = {"balloon_scale": (0.3, 2.0), "max_spawn_time": (0.1, 10), "mid_spawn_time": (0.1, 10),
                 "min_spawn_time": (0.1, 10), "mid_spawn_point": (0, 100000), "min_spawn_point": (0, 100000)}


def remote_ranges(exe, tmp, rng, n, row):
    """Remote tuning values far outside a sane range: the game plays on its defaults, with a
    warning naming the key, and a first game still spawns balloons at a sane pace."""
    for i in range(n):
        key = rng.choice(sorted(REMOTE_RANGES))
        lo, hi = REMOTE_RANGES[key]
        value = rng.choice([-1, 0, 1e-20, -1e30, 1e30, lo / 2 if lo else -0.5, hi * 3, (lo + hi) / 2])
        data = os.path.join(tmp, f"rr{i}")
        trace = os.path.join(tmp, f"rr{i}.jsonl")
        code, err = run(exe, ["--headless", "--seed", str(i), "--autoplay", "--data-dir", data, "--remote",
                              f"{key}={value}", "--trace", trace, "--duration", "40"])
        text = open(trace, errors="replace").read() if os.path.exists(trace) else ""
        spawns = text.count('"kind":"spawn"')
        inside = lo <= value <= hi
        warned = f"remote value {key}" in text
        ok = code == 0 and warned != inside and 3 <= spawns <= 400
        row.record(ok, f"{key}={value} -> {code}, {spawns} spawns, warned {warned}")


def stuck_runs(exe, tmp, rng, n, row):
    """The trace goes into a FIFO whose reader stopped reading: the run blocks in a write,
    and the first SIGINT or SIGTERM must still end it."""
    for i in range(n):
        data, fifo = os.path.join(tmp, f"stuck{i}"), os.path.join(tmp, f"stuck{i}.fifo")
        os.mkfifo(fifo)
        reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        sig = rng.choice([signal.SIGINT, signal.SIGTERM])
        p = subprocess.Popen([exe, "--headless", "--seed", str(i), "--autoplay", "--data-dir", data, "--trace", fifo],
                             stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.5, 1.5))
        p.send_signal(sig)
        try:
            _, err = p.communicate(timeout=30)
            code = p.returncode
        except subprocess.TimeoutExpired:
            p.kill()
            p.communicate()
            code = None
        os.close(reader)
        ok = code in (-sig, 128 + sig) and settings_keys(os.path.join(data, "settings.txt")) is not None
        row.record(ok, f"signal {sig} -> {code}")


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
        step("two games on one data dir (the first playing or stopped)", two_games, 40)
        step("outputs naming the run's own files (name, link, hard link, ..)", own_outputs, 120)
        step("FIFOs, links and devices where the run reads or writes", odd_files, 120)
        step("remote values out of range", remote_ranges, 60)
        step("runs stuck in a write, ended by the first signal", stuck_runs, 6)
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
