"""The web page in headless Chromium: the menu shows its Play button, a tap on Play and two
fingers at once (one walking, one looking) play the first wave with the HUD on screen, and a
reload keeps the saved coins and level.

    python3 tests/web/web_page_test.py build/web [--out DIR]

Exits 0 when every check holds, 1 with the failed checks, 77 (skipped) without a page or a
browser. Prints the figures: download size, time to the menu, frame times.
"""
import argparse
import functools
import http.server
import json
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, find_chromium  # noqa: E402
from png import count_near, read_png  # noqa: E402

SKIP = 77
# A player past the tutorial, on level 3 with 500 coins (inventory type 0 = coins, 11 = level).
SEEDED_SAVE = {
    "inventory": {"keys": [{"type": 0, "id": ""}, {"type": 11, "id": ""}], "values": [500, 3]},
    "levelsData": [{"score": 100, "starsCount": 1}, {"score": 100, "starsCount": 1}],
    "playerSkins": {"currentId": "Soldier",
                    "customizablesList": [{"id": "Soldier", "forceUnlock": False, "unlocked": True, "name": ""}]},
    "vibrationEnabled": True, "audioEnabled": True, "musicEnabled": True,
    "lastIdleGetTime": 0, "playerRank": 4991, "tutoData": {"started": True, "ended": True},
}
PLAY_GREEN = (51, 178, 76)
PAUSE_GREY = (89, 94, 107)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def reload(page):
    """Reloads and waits for the new page's first screen; false when it never shows."""
    page.eval("window.hordeOldPage = true")
    page.reload()
    return page.wait_for("window.hordeOldPage === undefined && window.hordeReadyAt !== undefined", 60)


def saved(page):
    text = page.eval("Module.hordeReadData('savedData.json')")
    return json.loads(text) if text else None


def coins_and_level(save):
    values = dict(zip((k["type"] for k in save["inventory"]["keys"]), save["inventory"]["values"]))
    return values.get(0), values.get(11)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--out", default=None, help="folder for the screenshots (default: a temporary one)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page, "index.html")):
        print(f"skipped: no web page in {args.page} (./scripts/web builds it)")
        return SKIP
    if find_chromium() is None:
        print("skipped: no chromium")
        return SKIP
    out = args.out or tempfile.mkdtemp(prefix="horde-web-shots-")
    os.makedirs(out, exist_ok=True)
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    size = sum(os.path.getsize(os.path.join(args.page, f)) for f in ("index.html", "horde.js", "horde.wasm", "horde.data"))
    print(f"download: {size / 1e6:.2f} MB (index.html, horde.js, horde.wasm, horde.data)")
    check(size < 15e6, "the page's download is under 15 MB")

    server, url = serve(args.page)
    try:
        with Browser(width=360, height=640, scale=2.0) as browser:
            page = browser.open(url)
            ready = page.wait_for("window.hordeReadyAt !== undefined", 60)
            check(ready, "the first screen is drawn")
            if not ready:
                print("\n".join(page.console_messages()[-20:]))
                return 1
            print(f"time to the first screen: {page.eval('window.hordeReadyAt') / 1000:.2f} s")
            # A first launch: the welcome over the menu. Seed a returning player and reload.
            page.wait_for("Module.hordeReadData('savedData.json') !== null", 10)
            syncs = page.eval("Module.hordeSyncs")
            page.eval(f"Module.hordeWriteData('savedData.json', {json.dumps(json.dumps(SEEDED_SAVE))})")
            check(page.wait_for(f"Module.hordeSyncs > {syncs}", 10), "a written save reaches the browser's storage")
            check(reload(page), "the page starts again after a reload")
            menu_ms = page.eval("window.hordeReadyAt")
            print(f"time to the main menu after a reload: {menu_ms / 1000:.2f} s")
            check(menu_ms < 5000, "the main menu shows within 5 s")
            before = saved(page)
            check(before is not None and coins_and_level(before) == (500, 3), "the seeded save is read back")
            time.sleep(2)
            # The idle coins of a returning player are offered first: take them.
            page.tap(180, 395)
            time.sleep(1.5)
            menu = os.path.join(out, "menu.png")
            page.screenshot(menu)
            _, _, rows = read_png(menu)
            check(count_near(rows, (200, 1060, 520, 1160), PLAY_GREEN, 12) > 2000, "the menu shows its Play button")

            page.tap(180, 555)
            time.sleep(4)
            # Two fingers at once: the left one walks with the floating joystick, the right one looks.
            page.touch("touchStart", [(1, 90, 520)])
            page.touch("touchStart", [(1, 90, 520), (2, 270, 300)])
            for step in range(40):
                page.touch("touchMove", [(1, 90, 520 - min(step, 10) * 4), (2, 270 + step * 2, 300)])
                time.sleep(0.05)
            page.touch("touchEnd", [(2, 350, 300)])
            page.touch("touchEnd", [])
            hud = os.path.join(out, "wave.png")
            page.screenshot(hud)
            _, _, rows = read_png(hud)
            check(count_near(rows, (600, 0, 720, 80), PAUSE_GREY, 12) > 200, "the game shows the HUD's pause button")
            check(count_near(rows, (200, 1060, 520, 1160), PLAY_GREEN, 12) < 200, "the menu is gone")

            # Frame times as the page sees them (between animation frames) and what the game's own
            # code costs in each (the rest is the browser drawing, here in software).
            # 120 frames or 3 s, whichever comes first: a software-drawn page on a small machine
            # may show only a few frames a second.
            frames = page.eval_async("""new Promise(done => { const t = [], c = []; const tick = (now) => {
                t.push(now); c.push(Module.hordeFrameCostMs);
                if (t.length < 121 && now - t[0] < 3000) requestAnimationFrame(tick); else done([t, c]); };
                requestAnimationFrame(tick); })""", timeout=60)
            if frames and len(frames[0]) > 2:
                gaps = sorted(b - a for a, b in zip(frames[0], frames[0][1:]))
                costs = sorted(frames[1][1:])
                print(f"frame time in the wave: median {gaps[len(gaps) // 2]:.1f} ms, "
                      f"95th percentile {gaps[int(len(gaps) * 0.95)]:.1f} ms over {len(gaps)} frames; "
                      f"the game's own code: median {costs[len(costs) // 2]:.1f} ms")
            after_play = saved(page)
            check(reload(page), "the page starts after the game")
            kept = saved(page)
            check(kept is not None and after_play is not None and coins_and_level(kept) == coins_and_level(after_play)
                  and coins_and_level(kept)[0] > 500 and coins_and_level(kept)[1] == 3,
                  "a reload keeps the coins (with the idle ones) and the level: "
                  f"{coins_and_level(kept) if kept else None}")
            errors = [m for m in page.console_messages() if "error" in m.lower() or "abort" in m.lower()]
            check(not errors, "the console shows no error" + (f": {errors[:3]}" if errors else ""))
    finally:
        server.shutdown()
    print(f"screenshots in {out}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
