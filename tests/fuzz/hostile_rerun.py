#!/usr/bin/env python3
"""Hostile files through horde-sim, from outside the tests: mutated save files, mutated content
files and kill -9s during saves, each run checked for sanitizer reports, crashes, hangs and
wrong outcomes. Not part of ./scripts/test: it takes minutes to hours on the sanitizer build.

    tests/fuzz/hostile_rerun.py [--sim build/asan/app/horde-sim] [--saves 2000]
                                [--content-files 2000] [--kills 200] [--jobs 4] [--seed 1]
                                [--work DIR] [--keep]

Saves: each mutated save is put in a fresh data folder and the application launched on it
through its menus; it must reach the main menu and exit 0 (a bad save is salvaged or replaced,
never fatal). Content: each run mutates one JSON file of a copy of the content folder; the
simulator must exit 0 (the file still loads) or 2 naming that file, and a file that is not JSON
must never exit 0. Kills: a session that saves at every step is killed at a random moment, then
the next launch must find every coin of the previous launches (no progress lost) and no
temporary save file left. Every run is bounded in wall time (a hang) and its stderr is searched
for sanitizer reports. The report gives the figures; failures keep their inputs under the work
folder. Exit status 0 when nothing was found, 1 otherwise.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SANITIZER = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:")
EXTREMES = [9223372036854775807, -9223372036854775808, 2147483647, -2147483648, 4294967296, -1, 0,
            1000000000000, 1e308, -1e308, 1.5, 100000, 100001]
WALL_SECONDS = 180
XDG_DATA_HOME = None  # under the work folder, set by main


# ---- mutations ----

def long_string(rng):
    return "m" * rng.choice([70000, 100000, 1 << 20])


def deep(rng):
    n = rng.choice([257, 1000, 10000, 100000])
    return "[" * n + "]" * n


def nodes(tree, path=()):
    yield path, tree
    if isinstance(tree, dict):
        for k, v in tree.items():
            yield from nodes(v, path + (k,))
    elif isinstance(tree, list):
        for i, v in enumerate(tree):
            yield from nodes(v, path + (i,))


def replace_at(tree, path, value):
    if not path:
        return value
    node = tree
    for p in path[:-1]:
        node = node[p]
    node[path[-1]] = value
    return tree


def structural(rng, tree):
    """One change to a parsed tree; the text it gives (may not be JSON any more)."""
    path, node = rng.choice(list(nodes(tree)))
    # Mostly changes that keep the text JSON (values a loader must range-check or salvage).
    kind = rng.choice([0, 0, 0, 1, 1, 2, 2, 3, 4, 5, 6, 7, 8])
    if kind == 0:
        return json.dumps(replace_at(tree, path, rng.choice(EXTREMES)))
    if kind == 1:
        return json.dumps(replace_at(tree, path, rng.choice([None, [], {}, True, "", "x"])))
    if kind == 2 and path:
        parent = tree
        for p in path[:-1]:
            parent = parent[p]
        del parent[path[-1]]
        return json.dumps(tree)
    if kind == 3 and isinstance(node, list) and node:
        node.append(node[rng.randrange(len(node))])
        return json.dumps(tree)
    if kind == 4 and isinstance(node, list) and node:
        node.pop(rng.randrange(len(node)))
        return json.dumps(tree)
    marker = "\u0000MUTATION\u0000"
    text = json.dumps(replace_at(tree, path, marker))
    inner = {5: deep(rng), 6: json.dumps(long_string(rng)), 7: '"\\udead\\ud800"'}.get(kind, '"\xff\xfe"')
    return text.replace(json.dumps(marker), inner, 1)


def textual(rng, data):
    """One change to the bytes."""
    kind = rng.randrange(6)
    at = rng.randrange(len(data) + 1)
    if kind == 0:
        return data[:at]
    if kind == 1 and data:
        i = rng.randrange(len(data))
        return data[:i] + bytes([data[i] ^ (1 << rng.randrange(8))]) + data[i + 1:]
    if kind == 2:
        return data[:at] + bytes(rng.randrange(256) for _ in range(rng.randint(1, 8))) + data[at:]
    if kind == 3:
        end = min(len(data), at + rng.randint(1, 64))
        return data[:at] + data[end:]
    if kind == 4:
        end = min(len(data), at + rng.randint(1, 256))
        return data[:at] + data[at:end] * rng.randint(2, 4) + data[end:]
    return data[:at] + rng.choice([b"\xff", b"\xc3", b"\xed\xa0\x80", deep(rng).encode()]) + data[at:]


def mutate(rng, data):
    for _ in range(rng.choice([1, 1, 1, 2, 3])):
        try:
            tree = json.loads(data.decode("utf-8"))
            use_tree = rng.random() < 0.8
        except (ValueError, RecursionError):
            use_tree = False
        if use_tree:
            data = structural(rng, tree).encode("utf-8", "surrogatepass").replace(
                "\xff\xfe".encode("utf-8"), b"\xff\xfe")
        else:
            data = textual(rng, data)
    return data


def is_json(data):
    try:
        json.loads(data.decode("utf-8"))
        return True
    except (ValueError, RecursionError):
        return False


# ---- runs ----

class Report:
    def __init__(self, work):
        self.work = work
        self.lock = threading.Lock()
        self.counts = {}
        self.failures = []

    def count(self, what):
        with self.lock:
            self.counts[what] = self.counts.get(what, 0) + 1

    def fail(self, kind, what, keep=None):
        with self.lock:
            self.counts[kind] = self.counts.get(kind, 0) + 1
            n = len(self.failures)
            self.failures.append("%s: %s" % (kind, what))
            if keep:
                dest = os.path.join(self.work, "failures", "%04d" % n)
                os.makedirs(dest, exist_ok=True)
                for name, data in keep.items():
                    with open(os.path.join(dest, name), "wb") as f:
                        f.write(data if isinstance(data, bytes) else data.encode())


def run(cmd, timeout=WALL_SECONDS):
    env = dict(os.environ)
    env["XDG_DATA_HOME"] = XDG_DATA_HOME  # runs without --data keep their replays out of the user's
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    try:
        p = subprocess.run(cmd, capture_output=True, timeout=timeout, env=env)
        return p.returncode, p.stdout.decode("utf-8", "replace"), p.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as e:
        out = (e.stdout or b"").decode("utf-8", "replace")
        err = (e.stderr or b"").decode("utf-8", "replace")
        return None, out, err


def judge(report, rc, out, err, what, keep):
    """Common findings of a run; True when the run may be judged further."""
    if SANITIZER.search(err):
        report.fail("sanitizer report", what, dict(keep, stderr=err))
        return False
    if rc is None:
        report.fail("hang", what, keep)
        return False
    if rc < 0 or rc > 2:
        report.fail("crash", "%s (status %s)" % (what, rc), dict(keep, stderr=err))
        return False
    for line in out.splitlines():
        try:
            json.loads(line)
        except ValueError:
            report.fail("output line that is not JSON", what, dict(keep, stdout=out))
            return False
    return True


def save_case(args, report, menu, seeds, i):
    rng = random.Random("%s-save-%d" % (args.seed, i))
    data = mutate(rng, seeds[rng.randrange(len(seeds))])
    folder = tempfile.mkdtemp(prefix="save-", dir=args.work)
    try:
        with open(os.path.join(folder, "savedData.json"), "wb") as f:
            f.write(data)
        rc, out, err = run([args.sim, "--ui", "--input-script", menu, "--data", folder, "--max-seconds", "60"])
        keep = {"savedData.json": data}
        if not judge(report, rc, out, err, "save %d" % i, keep):
            return
        if rc != 0 or '"did":"screen MainMenu"' not in out:
            report.fail("save not played to the menu", "save %d (status %s)" % (i, rc), dict(keep, stderr=err))
            return
        report.count("saves played")
        if any(n.startswith("savedData.json.corrupt-") for n in os.listdir(folder)):
            report.count("saves set aside")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def content_case(args, report, menu, files, slots, i):
    rng = random.Random("%s-content-%d" % (args.seed, i))
    rel = files[rng.randrange(len(files))]
    slot = slots.get()
    try:
        path = os.path.join(slot, "content", rel)
        with open(path, "rb") as f:
            original = f.read()
        data = mutate(rng, original)
        with open(path, "wb") as f:
            f.write(data)
        if rel.split("/")[0] in ("ui", "locales", "meta", "tuto", "toolkit"):
            data_dir = os.path.join(slot, "data")
            shutil.rmtree(data_dir, ignore_errors=True)
            cmd = [args.sim, "--content", os.path.join(slot, "content"), "--ui", "--input-script", menu,
                   "--data", data_dir, "--max-seconds", "60"]
        else:
            cmd = [args.sim, "--content", os.path.join(slot, "content"), "--level", "1", "--bot",
                   "--max-seconds", "3"]
        rc, out, err = run(cmd)
        with open(path, "wb") as f:
            f.write(original)
        keep = {rel.replace("/", "__"): data}
        what = "content %d (%s)" % (i, rel)
        if not judge(report, rc, out, err, what, keep):
            return
        if rc == 2:
            if rel not in out + err:
                report.fail("content error not naming its file", what, dict(keep, stdout=out, stderr=err))
            else:
                report.count("content errors naming their file")
        elif rc == 0:
            if not is_json(data):
                report.fail("silent success on a file that is not JSON", what, keep)
            else:
                report.count("content runs that loaded")
        else:
            report.fail("unexpected status", "%s (status %s)" % (what, rc), dict(keep, stderr=err))
    finally:
        slots.put(slot)


def coins_of(out):
    for line in out.splitlines():
        if '"event":"summary"' in line:
            return json.loads(line).get("coins")
    return None


def kill_cases(args, report, menu):
    folder = os.path.join(args.work, "kills")
    os.makedirs(folder, exist_ok=True)
    shutil.copy(os.path.join(ROOT, "tests", "data", "save", "tutorial_done.json"),
                os.path.join(folder, "savedData.json"))
    rich = os.path.join(args.work, "rich.txt")
    with open(rich, "w") as f:
        f.write("wait-screen MainMenu 30\n" + "debug RICH +1\n" * 400 + "quit\n")
    # How long a whole saving session lasts: the kills fall anywhere inside it.
    start = time.monotonic()
    run([args.sim, "--ui", "--input-script", rich, "--data", tempfile.mkdtemp(dir=args.work)])
    span = time.monotonic() - start
    rc, out, err = run([args.sim, "--ui", "--input-script", menu, "--data", folder])
    coins = coins_of(out) or 0
    rng = random.Random("%s-kills" % args.seed)
    left_behind = 0
    for i in range(args.kills):
        p = subprocess.Popen([args.sim, "--ui", "--input-script", rich, "--data", folder],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             env=dict(os.environ, XDG_DATA_HOME=XDG_DATA_HOME))
        time.sleep(rng.uniform(0.0, span))
        if p.poll() is None:
            p.send_signal(signal.SIGKILL)
            report.count("kills")
        else:
            report.count("sessions that ended before their kill")
        p.wait()
        left_behind += sum(1 for n in os.listdir(folder) if ".tmp-" in n)
        rc, out, err = run([args.sim, "--ui", "--input-script", menu, "--data", folder])
        if not judge(report, rc, out, err, "launch after kill %d" % i, {}):
            continue
        now = coins_of(out)
        if now is None or now < coins:
            report.fail("progress lost", "kill %d: %s coins after %s" % (i, now, coins))
        else:
            coins = now
        if any(".tmp-" in n for n in os.listdir(folder)):
            report.fail("temporary left after the next start", "kill %d" % i)
        if any(".corrupt-" in n for n in os.listdir(folder)):
            report.fail("save unreadable after a kill", "kill %d" % i)
            for n in os.listdir(folder):
                if ".corrupt-" in n:
                    os.remove(os.path.join(folder, n))
    report.counts["temporaries left by kills (removed at the next start)"] = left_behind
    report.counts["coins at the end"] = coins


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "asan", "app", "horde-sim"))
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    ap.add_argument("--saves", type=int, default=2000)
    ap.add_argument("--content-files", type=int, default=2000)
    ap.add_argument("--kills", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", default="1")
    ap.add_argument("--work", default=None)
    ap.add_argument("--keep", action="store_true", help="keep the work folder")
    args = ap.parse_args()
    if not os.access(args.sim, os.X_OK):
        sys.exit("no simulator at %s (build the asan preset first)" % args.sim)
    args.work = os.path.abspath(args.work or tempfile.mkdtemp(prefix="horde-hostile-"))
    os.makedirs(args.work, exist_ok=True)
    global XDG_DATA_HOME
    XDG_DATA_HOME = os.path.join(args.work, "xdg")
    report = Report(args.work)
    menu = os.path.join(args.work, "menu.txt")
    with open(menu, "w") as f:
        f.write("wait-screen MainMenu 10\nquit\n")
    began = time.monotonic()

    seeds = []
    for d in [os.path.join(ROOT, "tests", "data", "save"), os.path.join(ROOT, "tests", "fuzz", "corpus", "save_loader")]:
        for n in sorted(os.listdir(d)):
            with open(os.path.join(d, n), "rb") as f:
                seeds.append(f.read())
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        list(pool.map(lambda i: save_case(args, report, menu, seeds, i), range(args.saves)))
    saves_done = time.monotonic()

    files = sorted(os.path.relpath(os.path.join(d, n), args.content)
                   for d, _, names in os.walk(args.content) for n in names if n.endswith(".json"))
    import queue
    slots = queue.Queue()
    for j in range(args.jobs):
        slot = os.path.join(args.work, "slot%d" % j)
        if not os.path.isdir(os.path.join(slot, "content")):
            shutil.copytree(args.content, os.path.join(slot, "content"))
        slots.put(slot)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        list(pool.map(lambda i: content_case(args, report, menu, files, slots, i), range(args.content_files)))
    content_done = time.monotonic()

    if args.kills > 0:
        kill_cases(args, report, menu)
    ended = time.monotonic()

    print("hostile rerun with %s (seed %s, %d jobs)" % (os.path.relpath(args.sim, ROOT), args.seed, args.jobs))
    print("  mutated saves: %d in %.0f s" % (args.saves, saves_done - began))
    print("  mutated content files: %d in %.0f s" % (args.content_files, content_done - saves_done))
    print("  kills during saves: %d in %.0f s" % (args.kills, ended - content_done))
    for k in sorted(report.counts):
        print("  %s: %s" % (k, report.counts[k]))
    for f in report.failures:
        print("  FAILED %s" % f)
    print("%d finding(s)%s" % (len(report.failures),
                               "; inputs kept in %s/failures" % args.work if report.failures else ""))
    if not args.keep and not report.failures:
        shutil.rmtree(args.work, ignore_errors=True)
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
