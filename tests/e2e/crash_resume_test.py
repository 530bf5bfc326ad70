#!/usr/bin/env python3
"""The match survives being killed: deals are played on the real program (headless) by scripts
of drags and stock taps, the process is killed with SIGKILL at random moments (some during card
flights, some the instant a landing has been stored), and after every kill the program is
started again and must show exactly the table after the last stored move, with one undoable
step per saved move and the move counter standing at the moves made, the engine agreeing with
the table, and the player record and the settings still readable. A deal the plans win must be
counted as won exactly once, however the kills fall around the winning move.

Usage: crash_resume_test.py SOLITAIRE WORKDIR [--deals N] [--kills K] [--seed S] [--at-least M]
                            [--play-out] [--plan P] [--deal PAIR[:DRAW]]...
"""
import argparse
import json
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import time

STOCK, WASTE = "-100", "-300"
FOUNDATIONS = ["-101", "-102", "-103", "-104"]
COLUMNS = [str(-105 - c) for c in range(7)]
# The foundation each suit builds on (suits 0 Diamonds, 1 Hearts, 2 Clubs, 3 Spades).
SUIT_FOUNDATION = {0: "-102", 1: "-101", 2: "-103", 3: "-104"}
STORED = re.compile(r"match stored: (\d+) steps \(gold (-?\d+), cash (-?[\d.]+), undo (-?\d+), "
                    r"wand (-?\d+)\)")
BALANCES = ("gold", "cash", "undo", "wand")


def stored_balances(m):
    return {"gold": int(m.group(2)), "cash": round(float(m.group(3)), 2),
            "undo": int(m.group(4)), "wand": int(m.group(5))}


def rank(card):
    return (card - 1) % 13 + 1


def suit(card):
    return (card - 1) // 13


def red(card):
    return suit(card) <= 1


def copy(piles):
    return {k: [list(c) for c in v] for k, v in piles.items()}


def top_or_root(piles, root):
    return piles[root][-1][0] if piles[root] else int(root)


def where(piles, card):
    for root, pile in piles.items():
        for i, (cid, _) in enumerate(pile):
            if cid == card:
                return root, i
    raise KeyError(card)


def apply(piles, move, draw):
    """The table after one player move, as the game plays it."""
    p = copy(piles)
    if move == "stock":
        if p[STOCK]:
            for _ in range(min(draw, len(p[STOCK]))):
                card = p[STOCK].pop()
                p[WASTE].append([card[0], True])
        else:
            p[STOCK] = [[cid, False] for cid, _ in reversed(p[WASTE])]
            p[WASTE] = []
        return p
    _, card, target = move.split()
    card, target = int(card), int(target)
    root, i = where(p, card)
    run = p[root][i:]
    del p[root][i:]
    dest = str(target) if target < 0 else where(p, target)[0]
    p[dest].extend(run)
    if root in COLUMNS and p[root] and not p[root][-1][1]:
        p[root][-1][1] = True
    return p


def foundation_fits(p, card):
    f = SUIT_FOUNDATION[suit(card)]
    have = p[f][-1][0] if p[f] else None
    return (have is None and rank(card) == 1) or (have is not None and have == card - 1)


def column_fits(p, card, col):
    if not p[col]:
        return rank(card) == 13
    top, up = p[col][-1]
    return up and rank(top) == rank(card) + 1 and red(top) != red(card)


def choose(p, rng, recycles):
    """A sensible next move: foundations first, then moves that uncover a card, then the
    waste, then the stock. None when nothing useful is left."""
    moves = []
    for src in [WASTE] + COLUMNS:
        if p[src]:
            card = p[src][-1][0]
            if foundation_fits(p, card):
                moves.append((0, f"drag {card} {top_or_root(p, SUIT_FOUNDATION[suit(card)])}"))
    for src in COLUMNS:
        pile = p[src]
        for i, (card, up) in enumerate(pile):
            if not up:
                continue
            # Only moves that turn a card up: runs going back and forth would never end.
            if i > 0 and not pile[i - 1][1]:
                for col in COLUMNS:
                    if col != src and column_fits(p, card, col):
                        moves.append((1, f"drag {card} {top_or_root(p, col)}"))
            break  # only the lowest face-up card of a column moves its whole run
    if p[WASTE]:
        card = p[WASTE][-1][0]
        for col in COLUMNS:
            if column_fits(p, card, col):
                moves.append((2, f"drag {card} {top_or_root(p, col)}"))
    if moves:
        best = min(m[0] for m in moves)
        return rng.choice([m for m in moves if m[0] == best])[1]
    if p[STOCK] or (p[WASTE] and recycles < 3):
        return "stock"
    return None


def plan(piles, rng, count, recycles, draw):
    moves, states = [], [piles]
    for _ in range(count):
        m = choose(states[-1], rng, recycles)
        if m is None:
            break
        if m == "stock" and not states[-1][STOCK]:
            recycles += 1
        moves.append(m)
        states.append(apply(states[-1], m, draw))
    return moves, states


class Game:
    def __init__(self, binary, work):
        self.binary, self.work = binary, work

    def script(self, name, lines):
        path = os.path.join(self.work, name)
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        return path

    def args(self, data, script, deal=None, draw=1):
        # --verbose: the stored steps are reported on the debug level.
        a = [self.binary, "--headless", "--quiet-start", "--verbose", "--data-dir", data,
             "--script", script]
        if deal is not None:
            a += ["--deal", str(deal), "--draw", str(draw)]
        return a

    def run(self, data, lines, deal=None, draw=1):
        out = os.path.join(self.work, "run.log")
        with open(out, "w") as log:
            code = subprocess.call(self.args(data, self.script("run.txt", lines), deal, draw),
                                   stdout=log, stderr=subprocess.STDOUT, timeout=120)
        if code != 0:
            sys.exit(f"FAIL: the program ended with {code}: {open(out).read()[-2000:]}")

    def dump(self, data, deal=None, draw=1, wait=0):
        path = os.path.join(self.work, "dump.json")
        if os.path.exists(path):
            os.remove(path)
        self.run(data, ([f"wait {wait}"] if wait else []) + [f"dump {path}", "quit"], deal, draw)
        with open(path) as f:
            return json.load(f)

    def killed_run(self, data, lines, after_landing, delay):
        """Runs the script and kills the program: the instant the `after_landing`-th landing is
        stored, or after `delay` seconds. Returns the last stored step count it reported, the
        balances stored with it (None before the first) and the exit code."""
        proc = subprocess.Popen(self.args(data, self.script("play.txt", lines)),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        os.set_blocking(proc.stdout.fileno(), False)
        last, seen, buf, balances = 0, 0, b"", None
        seen_output = b""
        deadline = time.monotonic() + delay
        while True:
            if proc.poll() is not None:
                break
            chunk = proc.stdout.read()
            if chunk:
                seen_output = (seen_output + chunk)[-20000:]
                buf += chunk
                *lines_, buf = buf.split(b"\n")
                for line in lines_:
                    m = STORED.search(line.decode(errors="replace"))
                    if m:
                        last, seen, balances = int(m.group(1)), seen + 1, stored_balances(m)
                if after_landing and seen >= after_landing:
                    break
            if not after_landing and time.monotonic() >= deadline:
                break
            time.sleep(0.0005)
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        rest = proc.stdout.read() or b""
        self.last_output = (seen_output + rest)[-2000:].decode(errors="replace")
        for line in (buf + rest).split(b"\n"):
            m = STORED.search(line.decode(errors="replace"))
            if m:
                last, balances = int(m.group(1)), stored_balances(m)
        return last, balances, proc.returncode


def won(piles):
    return sum(len(piles[f]) for f in FOUNDATIONS) == 52


def check_documents(data):
    with open(os.path.join(data, "PlayerData.dat")) as f:
        json.load(f)
    db = sqlite3.connect(os.path.join(data, "preferences.sqlite"))
    try:
        row = db.execute("select value from prefs where key='Setting'").fetchone()
    finally:
        db.close()
    assert row is not None, "no settings stored"
    assert isinstance(json.loads(row[0])["settings"], dict)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("work")
    ap.add_argument("--deals", type=int, default=5)
    ap.add_argument("--kills", type=int, default=12, help="kills per deal")
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--at-least", type=int, default=50, help="kills the run must reach")
    ap.add_argument("--play-out", action="store_true",
                    help="play every deal on past its kills until no sensible move is left")
    ap.add_argument("--plan", type=int, default=12, help="moves in each run's script")
    ap.add_argument("--deal", action="append", default=[], metavar="PAIR[:DRAW]",
                    help="the pair (and draw mode) played as the run's next deal, in place of a "
                    "random one")
    opt = ap.parse_args()
    os.makedirs(opt.work, exist_ok=True)
    rng = random.Random(opt.seed)
    print(f"seed {opt.seed}")
    game = Game(opt.binary, opt.work)
    totals = {"kills": 0, "landing": 0, "random": 0, "mid-play": 0}

    # A kill lands only when the program is still running at the chosen moment; on a loaded
    # machine more runs finish first, use up their deal's moves and leave the deal with fewer
    # kills. Further deals make up the shortfall, so the kills checked never depend on the
    # machine's load (a bounded number of them: a program that never dies still fails).
    d = 0
    while d < opt.deals or (totals["kills"] < opt.at_least and d < 3 * opt.deals):
        deal = rng.randrange(1, 201)  # the number the display shows
        draw = 1 if d % 2 == 0 else 3
        if d < len(opt.deal):
            pair, _, mode = opt.deal[d].partition(":")
            deal, draw = int(pair), int(mode or draw)
        data = os.path.join(opt.work, f"deal{d}")
        subprocess.call(["rm", "-rf", data])
        start = game.dump(data, deal, draw)
        assert start["draw"] == draw, start
        assert start["undoable"] == 0 and start["steps"] == 0, start
        states = [start["piles"]]
        moves_done = []
        recycles = 0
        # How long an uninterrupted run of a plan takes, to spread the random kills over it.
        span = 1.0
        kills, k = 0, 0
        taken_in = False
        while (kills < opt.kills or opt.play_out) and k < 3 * max(opt.kills, 40):
            k += 1
            done = len(states) - 1
            moves, planned = plan(states[done], rng, opt.plan, recycles, draw)
            if not moves:
                break
            after_landing = rng.randint(1, len(moves)) if k % 2 == 0 else 0
            delay = rng.uniform(0.05, span)
            lines = moves + ["wait 1", "quit"]
            t0 = time.monotonic()
            reported, balances, code = game.killed_run(data, lines, after_landing, delay)
            elapsed = time.monotonic() - t0
            if code == 0:
                span = max(0.3, 0.9 * elapsed)  # it finished first: kill sooner next time
            assert code in (0, -signal.SIGKILL), \
                f"the program ended with {code}: {game.last_output}"
            kills += code != 0
            totals["kills"] += code != 0
            totals["landing" if after_landing else "random"] += code != 0

            check_documents(data)
            shown = game.dump(data)
            steps = shown["steps"]
            tag = f"deal {deal}, kill {k}: "
            if won(planned[-1]) and shown["gamesWon"] == 1:
                # The winning move was made and its win taken in: nothing is left to resume.
                assert shown["steps"] == 0, tag + f"the won deal left {steps} steps stored"
                taken_in = True
                break
            assert shown["gamesWon"] == 0, tag + "a deal not yet won was counted as won"
            # A deal is one game played however many sessions it takes.
            assert shown["gamesPlayed"] == 1 if steps else shown["gamesPlayed"] <= 1, \
                tag + f"{shown['gamesPlayed']} games played"
            # What the last stored landing held comes back with it.
            if balances is not None and steps == reported:
                back = {k: round(shown[k], 2) if k == "cash" else shown[k] for k in BALANCES}
                assert back == balances, tag + f"balances {back} came back, {balances} stored"
            assert shown["undoable"] == steps, tag + f"{shown['undoable']} undoable, {steps} saved"
            assert shown.get("engineAgrees"), tag + "the engine does not agree with the table"
            assert done <= steps <= done + len(moves), tag + f"{steps} steps after {done}"
            assert steps >= reported, tag + f"{reported} steps were stored, {steps} came back"
            # Every planned step is one move (no undo is played), and the count survives.
            assert shown["moves"] == steps, tag + f"{shown['moves']} moves shown, {steps} saved"
            expected = planned[steps - done]
            assert shown["piles"] == expected, tag + (
                f"the table is not the one after step {steps}:\n{shown['piles']}\n{expected}")
            totals["mid-play"] += code != 0 and steps < done + len(moves)
            for m in moves[: steps - done]:
                if m == "stock" and not states[-1][STOCK]:
                    recycles += 1
                states.append(apply(states[-1], m, draw))
                moves_done.append(m)
        if won(states[-1]) and not taken_in:
            # The won table was stored before its win was seen: the next start finishes it.
            shown = game.dump(data, wait=3)
            assert shown["gamesWon"] == 1, f"deal {deal}: the stored won table was not counted"
            assert shown["steps"] == 0, f"deal {deal}: the won deal stays stored"
            taken_in = True
        if taken_in:
            shown = game.dump(data, wait=2)
            assert shown["gamesWon"] == 1, f"deal {deal}: the win was counted again"
        print(f"deal {deal} (draw {draw}): {len(moves_done)} moves kept over {kills} kills"
              + (", won" if taken_in else ""))
        d += 1

    print("kills: {kills} ({landing} right after a stored landing, {random} at random moments, "
          "{mid-play} before the run's last move)".format(**totals))
    if totals["kills"] < opt.at_least:
        sys.exit(f"FAIL: only {totals['kills']} kills")
    print("every restart showed the table of the last stored move")


if __name__ == "__main__":
    main()
