#!/usr/bin/env python3
"""A hang-up, and without a window an interrupt or a termination, take the quit path: the
program ends by itself with exit code 0, having written its reminders and saved the record, as
closing the window does. A hang-up used to end it on the spot, losing what was not yet stored.

Usage: signal_quit_test.py SOLITAIRE WORKDIR
"""
import json
import os
import shutil
import signal
import subprocess
import sys
import time


def run(solitaire, folder, sig):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    out = open(os.path.join(folder, "..", os.path.basename(folder) + ".out"), "w+")
    game = subprocess.Popen([solitaire, "--headless", "--data-dir", folder, "--quit-after",
                             "86400"], stdout=out, stderr=subprocess.STDOUT)
    # Play has begun once the record is on disk.
    deadline = time.monotonic() + 60
    while not os.path.exists(os.path.join(folder, "PlayerData.dat")):
        if game.poll() is not None or time.monotonic() > deadline:
            game.kill()
            return "the game did not reach play"
        time.sleep(0.05)
    os.remove(os.path.join(folder, "PlayerData.dat"))
    game.send_signal(sig)
    try:
        code = game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        game.kill()
        return "the game did not end"
    out.seek(0)
    log = out.read()
    if code != 0:
        return f"ended with {code}"
    if f"signal {int(sig)} received; quitting" not in log:
        return "the signal was not taken"
    try:
        with open(os.path.join(folder, "notifications.json")) as f:
            json.load(f)
    except (OSError, ValueError) as e:
        return f"no reminders written: {e}"
    if not os.path.exists(os.path.join(folder, "PlayerData.dat")):
        return "the record was not saved on the way out"
    return None


def main():
    solitaire, workdir = sys.argv[1], sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    failures = []
    for sig in (signal.SIGHUP, signal.SIGTERM, signal.SIGINT):
        why = run(solitaire, os.path.join(workdir, sig.name), sig)
        print(f"{sig.name}: {why or 'quit'}")
        if why:
            failures.append(f"{sig.name}: {why}")
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
