#!/usr/bin/env python3
"""Writes assets/AnimationSettings.json: the closed tracks of the win celebration's card dance.

Every track is a closed polygon in the dance area's normalised coordinates (0..1 on each axis,
(0, 0) at the lower-left corner); its last node joins the first. Shapes danced together in one
programme are drawn to fit together. Run it again after changing a shape:

    python3 tools/dancetracks/make_tracks.py assets/AnimationSettings.json
"""
import json
import math
import sys


def circle(cx, cy, rx, ry=None, n=24, start=90.0):
    ry = rx if ry is None else ry
    return [(cx + rx * math.cos(math.radians(start - 360.0 * i / n)),
             cy + ry * math.sin(math.radians(start - 360.0 * i / n))) for i in range(n)]


def turned(points, angle, cx=0.5, cy=0.5):
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c)
            for x, y in points]


def moved(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def scaled(points, k, cx=0.5, cy=0.5):
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in points]


def rect(x0, y0, x1, y1):
    # Clockwise from the top-left corner.
    return [(x0, y1), (x1, y1), (x1, y0), (x0, y0)]


def star(cx, cy, outer, inner, points):
    nodes = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90.0 - 180.0 * i / points)
        nodes.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return nodes


def cross(cx, cy, arm, half):
    # A plus sign's outline, arms `arm` long from the centre and `half` half-wide.
    return [(cx - half, cy + arm), (cx + half, cy + arm), (cx + half, cy + half),
            (cx + arm, cy + half), (cx + arm, cy - half), (cx + half, cy - half),
            (cx + half, cy - arm), (cx - half, cy - arm), (cx - half, cy - half),
            (cx - arm, cy - half), (cx - arm, cy + half), (cx - half, cy + half)]


def heart(cx, cy, size, n=32):
    nodes = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        nodes.append((cx + size * x / 34.0, cy + size * y / 34.0))
    return nodes


def petal(base, tip, width, n=16):
    # A pointed leaf from `base` to `tip`, `width` wide at its fullest.
    bx, by = base
    tx, ty = tip
    dx, dy = tx - bx, ty - by
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    px, py = -uy, ux
    side = []
    for i in range(1, n):
        u = i / n
        w = width / 2 * math.sin(math.pi * u) ** 0.8
        side.append((bx + dx * u, by + dy * u, w))
    left = [(x + px * w, y + py * w) for x, y, w in side]
    right = [(x - px * w, y - py * w) for x, y, w in reversed(side)]
    return [base] + left + [tip] + right


def maltese_arm(k, reach, tip_half):
    # One arm of a Maltese cross: a wedge from the centre out to a notched end, turned k * 90.
    arm = [(0.5, 0.5), (0.5 + tip_half, 0.5 + reach), (0.5, 0.5 + reach * 0.82),
           (0.5 - tip_half, 0.5 + reach)]
    return turned(arm, -90.0 * k)


def square_spiral(cx, cy, turns, step):
    # Inward square spiral and its way back out, one closed maze-like loop.
    path = []
    r = step * turns
    for i in range(turns):
        ri = r - i * step
        path += [(cx - ri, cy + ri), (cx + ri, cy + ri), (cx + ri, cy - ri),
                 (cx - ri + step, cy - ri)]
    inner = path[:]
    back = [(x + step * 0.35 * (1 if x < cx else -1), y) for x, y in reversed(inner)]
    return inner + back


def tracks():
    t = {}
    t["TriangleUp"] = [(0.5, 0.92), (0.9, 0.12), (0.1, 0.12)]
    t["TriangleDown"] = [(0.5, 0.08), (0.1, 0.88), (0.9, 0.88)]
    arrow = [(0.06, 0.5), (0.26, 0.72), (0.26, 0.58), (0.4, 0.58), (0.4, 0.42), (0.26, 0.42),
             (0.26, 0.28)]
    t["LeftArrow"] = arrow
    t["RightArrow"] = [(1 - x, y) for x, y in arrow]
    t["CenterCircl"] = circle(0.5, 0.5, 0.09, 0.16)
    t["Perimetre"] = rect(0.05, 0.05, 0.95, 0.95)
    t["Perimetre2"] = rect(0.16, 0.16, 0.84, 0.84)
    t["Perimetre3"] = rect(0.27, 0.27, 0.73, 0.73)
    t["Perimetre4"] = rect(0.38, 0.38, 0.62, 0.62)
    t["Star"] = star(0.5, 0.52, 0.46, 0.19, 5)
    quarter = [(0.08, 0.92), (0.46, 0.92), (0.27, 0.56)]
    t["PerTraingles1"] = quarter
    t["PerTraingles2"] = [(1 - x, 1 - y) for x, y in quarter]
    t["PerTraingles3"] = [(1 - x, y) for x, y in quarter]
    t["PerTraingles4"] = [(x, 1 - y) for x, y in quarter]
    t["ScheduleTraingles1"] = [(0.05, 0.15), (0.25, 0.85), (0.45, 0.15)]
    t["ScheduleTraingles2"] = [(0.55, 0.85), (0.75, 0.15), (0.95, 0.85)]
    t["ScheduleTraingles3"] = [(0.3, 0.85), (0.5, 0.15), (0.7, 0.85)]
    t["ScheduleTraingles4"] = [(0.05, 0.5), (0.5, 0.95), (0.95, 0.5), (0.5, 0.05)]
    saw = [(0.05 + 0.15 * i, 0.92 if i % 2 else 0.66) for i in range(7)]
    t["ScheduleUp"] = saw + [(0.95, 0.56), (0.05, 0.56)]
    t["ScheduleDown"] = [(x, 1 - y) for x, y in reversed(t["ScheduleUp"])]
    t["OECDCircl"] = circle(0.5, 0.5, 0.42, n=28)
    t["OECDArrow1"] = [(0.3, 0.3), (0.62, 0.62), (0.55, 0.7), (0.72, 0.72), (0.7, 0.55),
                       (0.62, 0.62)]
    t["OECDArrow2"] = [(1 - x, 1 - y) for x, y in t["OECDArrow1"]]
    t["VerLine"] = rect(0.47, 0.04, 0.53, 0.96)
    t["HorLine"] = rect(0.04, 0.47, 0.96, 0.53)
    mount = [(0.05, 0.55), (0.22, 0.88), (0.36, 0.68), (0.5, 0.95), (0.64, 0.68), (0.78, 0.88),
             (0.95, 0.55)]
    t["MountUp"] = mount
    t["MountDown"] = [(x, 1 - y) for x, y in reversed(mount)]
    fountain = [(0.5, 0.05), (0.54, 0.6), (0.7, 0.9), (0.9, 0.7), (0.62, 0.62), (0.56, 0.05)]
    t["Fountain"] = fountain + [(1 - x, y) for x, y in reversed(fountain)]
    for k in range(4):
        t["MalteseCross%d" % (k + 1)] = maltese_arm(k, 0.3, 0.12)
        t["BigMalCross%d" % (k + 1)] = maltese_arm(k, 0.46, 0.18)
    t["CirclVerHor1"] = circle(0.5, 0.5, 0.45, n=28)
    t["CirclVer2"] = circle(0.5, 0.5, 0.16, 0.4)
    t["CirclHor3"] = circle(0.5, 0.5, 0.4, 0.16)
    t["LiliyaLeft1"] = petal((0.46, 0.4), (0.12, 0.78), 0.16)
    t["LiliyaRight2"] = petal((0.54, 0.4), (0.88, 0.78), 0.16)
    t["LiliyaCentr3"] = petal((0.5, 0.1), (0.5, 0.94), 0.2)
    t["LiliyaHor4"] = rect(0.3, 0.34, 0.7, 0.42)
    t["CirclLines1"] = circle(0.5, 0.5, 0.22)
    for k in range(8):
        a = math.radians(90 - 45 * k)
        t["CirclLines%d" % (k + 2)] = circle(0.5 + 0.38 * math.cos(a), 0.5 + 0.38 * math.sin(a),
                                             0.08, n=12)
    orbit = circle(0.5, 0.5, 0.44, 0.14, n=24)
    for k in range(3):
        t["Atom%d" % (k + 1)] = turned(orbit, 60.0 * k)
    t["Atom4"] = circle(0.5, 0.5, 0.07, n=12)
    t["Triquctrum1"] = circle(0.5, 0.45, 0.42, n=28)
    lobe = petal((0.5, 0.45), (0.5, 0.88), 0.2, n=10)
    for k in range(3):
        t["Triquctrum%d" % (k + 2)] = turned(lobe, 120.0 * k, 0.5, 0.45)
    t["Circulation"] = [(0.5 + (0.3 + 0.14 * math.cos(5 * a)) * math.cos(a),
                         0.5 + (0.3 + 0.14 * math.cos(5 * a)) * math.sin(a))
                        for a in (math.pi / 2 - 2 * math.pi * i / 60 for i in range(60))]
    t["FourSquare1"] = rect(0.06, 0.56, 0.44, 0.94)
    t["FourSquare2"] = rect(0.56, 0.56, 0.94, 0.94)
    t["FourSquare3"] = rect(0.56, 0.06, 0.94, 0.44)
    t["FourSquare4"] = rect(0.06, 0.06, 0.44, 0.44)
    t["QuadroStar1"] = star(0.5, 0.5, 0.46, 0.14, 4)
    t["QuadroStar2"] = turned(rect(0.36, 0.36, 0.64, 0.64), 45)
    t["QuadroStar3"] = rect(0.42, 0.42, 0.58, 0.58)
    t["Labirint1"] = square_spiral(0.5, 0.5, 4, 0.11)
    t["Labirint2"] = turned(t["Labirint1"], 180)
    t["Magendovid1"] = [(0.5, 0.92), (0.86, 0.29), (0.14, 0.29)]
    t["Magendovid2"] = [(0.5, 0.08), (0.14, 0.71), (0.86, 0.71)]
    t["Hurt1"] = heart(0.5, 0.5, 0.9)
    t["Hurt2"] = heart(0.5, 0.52, 0.45)
    t["Peak1"] = [(0.04, 0.1), (0.2, 0.55), (0.32, 0.35), (0.5, 0.75), (0.68, 0.35), (0.8, 0.55),
                  (0.96, 0.1)]
    t["Peak2"] = [(0.5, 0.95), (0.62, 0.8), (0.38, 0.8)]
    t["Cross1"] = cross(0.5, 0.5, 0.2, 0.05)
    t["Cross2"] = cross(0.2, 0.75, 0.14, 0.04)
    t["Cross3"] = cross(0.8, 0.75, 0.14, 0.04)
    t["Cross4"] = cross(0.5, 0.2, 0.14, 0.04)
    three = []
    for k in range(3):
        arm = turned([(0.44, 0.56), (0.44, 0.94), (0.56, 0.94), (0.56, 0.56)], -120.0 * k)
        three += arm
    t["ThreeCross"] = three
    return t


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "assets/AnimationSettings.json"
    shapes = tracks()
    for name, nodes in shapes.items():
        for x, y in nodes:
            assert -1e-9 <= x <= 1 + 1e-9 and -1e-9 <= y <= 1 + 1e-9, (name, x, y)
    doc = {name: [[round(x, 4), round(y, 4)] for x, y in nodes] for name, nodes in shapes.items()}
    with open(out, "w") as f:
        f.write("{\n")
        f.write(",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v, separators=(",", ":")))
                           for k, v in doc.items()))
        f.write("\n}\n")
    print("%d tracks written to %s" % (len(doc), out))


if __name__ == "__main__":
    main()
