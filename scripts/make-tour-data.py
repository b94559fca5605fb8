#!/usr/bin/env python3
"""Writes the tour's data: the routes of the three race scenes (assets/Routes/Scene<n>.xml),
the level file (assets/Levels.xml) and the tour's prizes and prices (assets/Tour.xml).

Routes are laid out from short descriptions of each road (its climbs, descents and bends);
the times of each level come from the time a reference bike needs on its road, ridden by the
same speed rules as the game. Run it again after changing a road or a level; the output is
deterministic.
"""

import math
import os
import random
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(__file__))
from tour_texts import TEXTS, LANGUAGES  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")
SPACING = 8.0          # units between waypoints
GRADE_EASE = 40.0      # units over which a change of gradient is eased in
RUN_OUT = 8            # waypoints after the finish, for the roll-out
ROAD_SCALE = 0.7       # every leg but the flat start, so a stage lasts three to four minutes
GRID_ROOM = 4          # spare waypoints behind the rearmost grid row
PELOTON_ROOM = 12      # spare waypoints ahead of where an uncaught peloton stands at the end

# ---------------------------------------------------------------------------------------------
# Roads. A road is a list of legs (length in units, gradient in percent, bend in degrees; a
# positive bend turns right). Bends are spread evenly over their leg.

FLAT_START = [(110, 0, 0)]


def rolling(seed, length, grades, bend=35, piece=(90, 170)):
    """Legs of `length` units whose gradients cycle through `grades`, with bends drawn from
    the seed; the heading keeps near its start so a road does not fold back onto itself."""
    rng = random.Random(seed)
    legs, done, heading, i = [], 0.0, 0.0, 0
    while done < length:
        leg = min(rng.uniform(*piece), length - done)
        turn = rng.uniform(-bend, bend)
        if abs(heading + turn) > 75:
            turn = -turn
        heading += turn
        legs.append((leg, grades[i % len(grades)], turn))
        done += leg
        i += 1
    return legs


ROADS = {
    # Scene 1, the sierra: short, steep ramps (the scene eases every climb by half).
    1: {
        1: FLAT_START + [(140, 0, 20), (120, 6, 45), (90, 3, -30), (130, -7, -60), (110, -2, 40),
                         (140, 0, -25), (80, 0, 0)],
        2: FLAT_START + rolling(12, 1550, [0, 1, 0, -1, 2, 0, -2, 0], bend=25) + [(120, 0, 0)],
        3: FLAT_START + rolling(13, 1800, [2, 4, 1, -3, 0, 3, -4, 0], bend=40) + [(100, 0, 0)],
        4: FLAT_START + rolling(14, 1650, [5, 2, -6, 0, 4, 7, -5, -2], bend=45) + [(90, 0, 0)],
        5: FLAT_START + rolling(15, 1250, [0, 3, -3, 2, -2, 0], bend=70,
                                piece=(60, 110)) + [(80, 0, 0)],
        6: FLAT_START + rolling(16, 1750, [1, 3, 0, -2, 2, -3, 0], bend=30) + [(110, 0, 0)],
        7: FLAT_START + rolling(17, 1650, [4, 6, -5, 3, -7, 5, 0, -3], bend=50) + [(90, 0, 0)],
        8: FLAT_START + rolling(18, 700, [1, 3, 0], bend=30) + rolling(19, 1300, [7, 9, 6, 8],
                                                                      bend=60) + [(90, 2, 0)],
        9: FLAT_START + [(160, -2, 0)] + rolling(20, 1500, [-6, -8, -4, -7, -3, -5],
                                                 bend=45) + [(140, 0, 0)],
        10: FLAT_START + rolling(21, 900, [2, 0, 3, -2], bend=35) + rolling(
            22, 1300, [8, 10, 7, 9, 11], bend=55) + [(80, 3, 0)],
    },
    # Scene 2, the valley: long roads, gentle gradients felt in full (slope shown).
    2: {
        11: FLAT_START + rolling(31, 2000, [3, 4, 2, -3, 0, 4, 5, -2], bend=40) + [(100, 0, 0)],
        12: FLAT_START + rolling(32, 2300, [1, 2, 0, -1, 3, -2, 0, 1], bend=30) + [(120, 0, 0)],
        13: FLAT_START + rolling(33, 1000, [4, 5, 3, 4], bend=45) + rolling(
            133, 1200, [-4, -5, -4, -5], bend=50) + [(100, 0, 0)],
        # An energy stage opens downhill: the first bottles lie far up the road.
        14: FLAT_START + [(160, -2, 10)] + rolling(34, 1850, [2, 3, -2, 1, -3, 2, 3, -1],
                                                   bend=35) + [(100, 0, 0)],
        16: FLAT_START + rolling(36, 1600, [1, -2, 3, -1, 2, -3], bend=65,
                                 piece=(60, 120)) + [(90, 0, 0)],
        17: FLAT_START + rolling(37, 900, [3, 4, 2], bend=40) + rolling(
            137, 1100, [-3, -4, -5, -2], bend=45) + [(110, 0, 0)],
        18: FLAT_START + rolling(38, 2200, [2, 4, 5, -3, 3, -4, 5], bend=45) + [(100, 0, 0)],
        19: FLAT_START + rolling(39, 1200, [1, 2, 0], bend=30) + rolling(
            40, 1300, [4, 5, 5, 4, 5], bend=55) + [(90, 2, 0)],
        20: FLAT_START + rolling(41, 2300, [0, 2, 1, -2, 3, -1, 0], bend=35) + [(120, 0, 0)],
        21: FLAT_START + rolling(42, 1000, [2, 3, -2, 1], bend=40) + rolling(
            43, 1500, [5, 4, 5, -3, 5, 4], bend=60) + [(90, 2, 0)],
    },
    # Scene 3, the high mountains: hairpin climbs and long descents with the brake.
    3: {
        15: FLAT_START + [(120, 2, 0)] + rolling(51, 600, [9, 11, 8], bend=80, piece=(50, 90)) +
        rolling(52, 1500, [-9, -11, -7, -10, -6, -8], bend=85, piece=(50, 100)) +
        [(150, -1, 0), (100, 0, 0)],
        22: FLAT_START + rolling(53, 800, [7, 9, 10, 8], bend=75, piece=(50, 100)) +
        rolling(54, 1100, [-8, -10, -6, -9], bend=80, piece=(50, 100)) +
        rolling(55, 900, [0, 1, 0, -1], bend=25) + [(160, 0, 0)],
    },
}

# The Endless and Survival loop of scene 1, forward and reversed: its last waypoint leads
# back to its first.
LOOP_SLOTS = {1: (0, 11)}


def loop_points():
    """A closed loop: a rounded, lopsided oval with two climbs and two descents."""
    samples = 4000
    raw = []
    for k in range(samples):
        t = 2 * math.pi * k / samples
        x = 520 * math.cos(t) + 90 * math.cos(3 * t)
        z = 380 * math.sin(t) + 60 * math.sin(2 * t)
        raw.append((x, 0.0, z))
    # Resample at even spacing along the curve.
    lengths = [0.0]
    for a, b in zip(raw, raw[1:] + raw[:1]):
        lengths.append(lengths[-1] + math.dist(a, b))
    total = lengths[-1]
    count = int(total // SPACING)
    step = total / count
    points, j = [], 0
    for n in range(count):
        s = n * step
        while lengths[j + 1] < s:
            j += 1
        a, b = raw[j], raw[(j + 1) % samples]
        f = (s - lengths[j]) / (lengths[j + 1] - lengths[j])
        # Heights follow the distance along the loop, so every ramp stays rideable.
        u = 2 * math.pi * s / total
        y = 15 * math.sin(2 * u) + 3.5 * math.sin(5 * u + 0.7)
        points.append((a[0] + (b[0] - a[0]) * f, y, a[2] + (b[2] - a[2]) * f))
    return points


def lay_out(legs):
    """Waypoint positions every SPACING units along the legs, from the origin, heading +Z."""
    pieces = []  # (start distance, length, grade, turn)
    d = 0.0
    for k, (length, grade, turn) in enumerate(legs):
        if k > 0:
            length *= ROAD_SCALE
        pieces.append((d, length, grade / 100.0, math.radians(turn)))
        d += length
    total = d
    count = int(total // SPACING) + 1
    x = y = z = 0.0
    heading = 0.0
    points = [(x, y, z)]
    prev_grade = 0.0
    p = 0
    for n in range(1, count):
        s = n * SPACING
        while p + 1 < len(pieces) and pieces[p + 1][0] <= s:
            prev_grade = pieces[p][2]
            p += 1
        start, length, grade, turn = pieces[p]
        ease = min(1.0, (s - start) / GRADE_EASE)
        g = prev_grade + (grade - prev_grade) * ease
        heading += turn * SPACING / length
        x += SPACING * math.sin(heading)
        z += SPACING * math.cos(heading)
        y += SPACING * g
        points.append((x, y, z))
    return points


# ---------------------------------------------------------------------------------------------
# Ride-time estimate with the game's speed rules: the top speed eased by the slope, climbs
# halved in scenes 1 and 3.

def pitch_degrees(a, b):
    run = math.hypot(b[0] - a[0], b[2] - a[2])
    return math.degrees(math.atan2(a[1] - b[1], run))  # positive downhill


def effective_pitch(p, scene):
    if scene in (1, 3):
        p = max(p, -16.0)
        return p * 0.5 if p < 0 else p
    if p < -5:
        p = (p + 5) * 0.5 - 5
    return max(p, -8.0)


def ride_time(points, scene, top, accel=2.0, first=0, last=None):
    last = len(points) - 1 if last is None else last
    t, v, cap = 0.0, 0.0, top
    for a, b in zip(points[first:last], points[first + 1:last + 1]):
        p = effective_pitch(pitch_degrees(a, b), scene)
        if p > 0:
            target = top + 0.35 * p
        elif p < 0:
            target = top * math.exp(-11 * math.tan(0.017 * -p))
        else:
            target = top
        cap += (target - cap) * 0.5
        step = math.dist(a, b)
        while step > 0:
            dt = 0.05
            v = min(cap, v + accel * dt) if v < cap else cap
            d = max(v, 0.5) * dt
            step -= d
            t += dt
    return t


# ---------------------------------------------------------------------------------------------
# Levels: what each stage is. Times follow from the road and a reference top speed that
# grows through the tour (the first bike reaches 10; upgrades and new bikes are needed later).

LEVELS = [
    # level, type, start template, rivals, reference top speed, rival top speed, extras
    dict(level=1, type="", start=0, riders=3, ref=10.0, rival=8.4),
    dict(level=2, type="", start=1, riders=7, ref=10.2, rival=8.8),
    dict(level=3, type="Peloton", start=0, riders=0, ref=10.4, rival=0, peloton=12,
         peloton_at=34, peloton_speed=7.6, pursuit=2),
    dict(level=4, type="Energy", start=2, riders=5, ref=10.6, rival=9.0, zones="1"),
    dict(level=5, type="Yinkana", start=1, riders=4, ref=10.8, rival=8.9, zones="3"),
    dict(level=6, type="", start=0, riders=6, ref=11.0, rival=9.4, cars=4, zones="4"),
    dict(level=7, type="Specs", start=2, riders=8, ref=11.2, rival=9.6),
    dict(level=8, type="EscapedMountCars", start=3, riders=0, ref=11.4, rival=9.5, cars=3,
         zones="2", breakaway=6, breakaway_at=30),
    dict(level=9, type="", start=1, riders=10, ref=11.6, rival=10.4, auto=True),
    dict(level=10, type="", start=0, riders=12, ref=11.8, rival=10.2, pursuit=1, zones="5"),
    dict(level=11, type="SpecsMount", start=2, riders=9, ref=12.0, rival=10.4, mountain=2,
         zones="1"),
    dict(level=12, type="Peloton", start=0, riders=0, ref=12.1, rival=0, peloton=16,
         peloton_at=44, peloton_speed=8.6, pursuit=2),
    dict(level=13, type="EscapedMount", start=3, riders=0, ref=12.2, rival=10.8, mountain=2,
         breakaway=10, breakaway_at=30),
    dict(level=14, type="Energy", start=1, riders=8, ref=12.3, rival=10.6, zones="4"),
    dict(level=15, type="", start=3, riders=8, ref=12.4, rival=10.9, cars=3, auto=True,
         zones="2"),
    dict(level=16, type="Yinkana", start=1, riders=6, ref=12.5, rival=10.8, cars=2, zones="2"),
    dict(level=17, type="Specs", start=2, riders=12, ref=12.6, rival=11.2),
    dict(level=18, type="EscapedMountCars", start=3, riders=0, ref=12.7, rival=11.0, cars=5,
         zones="5", breakaway=9, breakaway_at=30),
    dict(level=19, type="", start=0, riders=16, ref=12.8, rival=11.6, mountain=2, pursuit=1,
         zones="3"),
    dict(level=20, type="Peloton", start=1, riders=0, ref=12.9, rival=0, peloton=20,
         peloton_at=40, peloton_speed=9.4, pursuit=2, cars=2),
    dict(level=21, type="EscapedMount", start=3, riders=0, ref=13.0, rival=11.6, mountain=2,
         zones="6", breakaway=12, breakaway_at=30),
    dict(level=22, type="", start=0, riders=20, ref=13.2, rival=12.0, pursuit=1, zones="1"),
    dict(level=100, type="Endless", start=0, riders=0, ref=0, rival=0),
    dict(level=101, type="Survival", start=2, riders=0, ref=0, rival=0),
]

ENDLESS_HOURS = 36000  # the hidden clock of Endless ends the run after ten hours

PRIZES = [50, 60, 70, 80, 90, 100, 110, 120, 130, 150, 160, 170, 180, 190, 220, 200, 210,
          220, 240, 260, 300, 400]
UNLOCK_PRICES = [0, 40, 60, 80, 100, 120, 150, 180, 210, 250, 300, 340, 380, 420, 480, 520,
                 560, 600, 650, 700, 800, 1000]

# Zones of each scene, numbered from 1: (route slot, start and end as fractions of the road,
# kind). Water runs beside the road (ride off it and you are in); crowds and cones line it.
ZONES = {
    1: [(4, 0.25, 0.45, "Water"), (8, 0.80, 0.95, "Crowd"), (5, 0.20, 0.50, "Water"),
        (6, 0.35, 0.60, "Cones"), (10, 0.85, 0.97, "Crowd")],
    2: [(11, 0.30, 0.55, "Water"), (16, 0.25, 0.50, "Water"), (19, 0.85, 0.97, "Crowd"),
        (14, 0.40, 0.65, "Water"), (18, 0.50, 0.70, "Cones"), (21, 0.85, 0.97, "Crowd")],
    3: [(22, 0.88, 0.98, "Crowd"), (15, 0.45, 0.60, "Water")],
}

SCENE_NAMES = {1: "Sierra", 2: "Valley", 3: "Alps"}


def scene_of(level):
    if 1 <= level <= 10 or level in (100, 101):
        return 1
    if 11 <= level <= 14 or 16 <= level <= 21:
        return 2
    if level in (15, 22):
        return 3
    raise ValueError(level)


def round_to(value, step):
    return int(math.ceil(value / step) * step)


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


# Forks: scene -> slot -> (first, last, metres). Each waypoint from first to last gets an
# Alt point that far to its right, which rivals on the right half of the road ride to.
FORKS = {1: {4: (20, 35, 2.0)}}


def fork_of(points, i, metres):
    (ax, _, az), (bx, _, bz) = points[i - 1], points[i + 1]
    fx, fz = bx - ax, bz - az
    n = math.hypot(fx, fz)
    x, y, z = points[i]
    return x + fz / n * metres, y, z - fx / n * metres


def write_scene(scene, routes, starts):
    lines = [f'<RaceScene index="{scene}" name="{SCENE_NAMES[scene]}">']
    if starts:
        lines.append(f"  <StartingPoints>{' '.join(map(str, starts))}</StartingPoints>")
    for slot in sorted(routes):
        points, facing = routes[slot]
        closed = ' closed="1"' if slot in LOOP_SLOTS.get(scene, ()) else ""
        lines.append(f'  <Route slot="{slot}" facing="{facing}"{closed}>')
        first, last, metres = FORKS.get(scene, {}).get(slot, (-1, -2, 0.0))
        for i, (x, y, z) in enumerate(points):
            p = f'    <P x="{fmt(x)}" y="{fmt(y)}" z="{fmt(z)}"'
            if first <= i <= last:
                ax, ay, az = fork_of(points, i, metres)
                p += f'><Alt x="{fmt(ax)}" y="{fmt(ay)}" z="{fmt(az)}"/></P>'
            else:
                p += "/>"
            lines.append(p)
        lines.append("  </Route>")
    for number, (slot, first, last, kind) in enumerate(ZONES[scene], start=1):
        count = len(routes[slot][0])
        first, last = int(first * count), int(last * count)
        lines.append(f'  <Zone number="{number}" slot="{slot}" from="{first}" to="{last}" '
                     f'kind="{kind}"/>')
    lines.append("</RaceScene>")
    path = os.path.join(ROOT, "Routes", f"Scene{scene}.xml")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def start_of(stage):
    return 6 + stage["riders"] // 8 + GRID_ROOM // 2


def times_of(stage, points, scene, end):
    """MaxTime, HalfTime and GoalTime: the reference bike's ride with some room."""
    t = ride_time(points, scene, stage["ref"], first=start_of(stage), last=end)
    return round_to(t * 1.30, 5), round_to(t * 1.12, 5), round_to(t * 1.0, 5)


def peloton_tail(stage, points, scene):
    """Units of flat road a peloton stage needs past its end: a peloton never caught rides on
    until the clock stops the stage, and must not run off the road's end and wrap round to
    its start, where it would count as behind the player."""
    if not stage.get("peloton"):
        return 0.0
    end = len(points) - 1 - RUN_OUT
    max_time = times_of(stage, points, scene, end)[0]
    reach = (start_of(stage) + stage["peloton_at"] +
             math.ceil(stage["peloton_speed"] * max_time / SPACING) + PELOTON_ROOM)
    return max(0, reach - (len(points) - 1)) * SPACING / ROAD_SCALE


def level_elements(stage, points, scene, end):
    n = stage["level"]
    riders = stage["riders"]
    start = start_of(stage)
    race = [("Type", stage["type"])] if stage["type"] else []
    race.append(("StartType", str(stage["start"])))
    if stage.get("mountain"):
        race.append(("Mountain", str(stage["mountain"])))
    if stage["type"] == "Endless":
        race.append(("MaxTime", str(ENDLESS_HOURS)))
    elif stage["type"] != "Survival":
        max_time, half_time, goal_time = times_of(stage, points, scene, end)
        race += [("MaxTime", str(max_time)), ("HalfTime", str(half_time)),
                 ("GoalTime", str(goal_time))]
    if stage["rival"]:
        race.append(("MaxEnemySpeed", fmt(stage["rival"])))
    if stage.get("pursuit"):
        race.append(("PursuitMode", str(stage["pursuit"])))
    if stage.get("auto"):
        race.append(("AutoAccel", ""))
    route = [("StartPlayer", str(start))]
    if stage["type"] not in ("Endless", "Survival"):
        # The marker stands halfway between start and finish.
        route.append(("Half", str((start + end) // 2)))
    route.append(("EndPlayer", str(end)))
    if stage.get("zones"):
        route.append(("ActiveZone", stage["zones"]))
    field = [("Cyclists", str(riders))]
    if stage.get("peloton"):
        field += [("PelotonStart", str(start + stage["peloton_at"])),
                  ("PelotonSpeed", fmt(stage["peloton_speed"])),
                  ("Peloton", str(stage["peloton"]))]
    if stage.get("breakaway"):
        # The escaped group: rivals that start up the road, paced like any rival; the stage
        # is won on catching its last rider (or at the finish).
        field += [("PelotonStart", str(start + stage["breakaway_at"])),
                  ("Peloton", str(stage["breakaway"]))]
    if stage.get("cars"):
        field.append(("Cars", str(stage["cars"])))
    texts = []
    for code in LANGUAGES:
        for line, text in enumerate(TEXTS[n][code], start=1):
            texts.append((f"{code}{line}", text))
    return [("Race", race), ("Route", route), ("Field", field), ("Description", texts)]


def write_levels(routes_by_scene, ends):
    out = ["<?xml version=\"1.0\" encoding=\"utf-8\"?>",
           "<!-- The tour: one entry per level. Generated by scripts/make-tour-data.py. -->",
           "<Levels>"]
    for stage in LEVELS:
        n = stage["level"]
        scene = scene_of(n)
        slot = 0 if n >= 100 else n
        points = routes_by_scene[scene][slot][0]
        out.append(f"  <L{n}A>")
        end = ends.get(n, len(points) - 1 - RUN_OUT)
        for group, elements in level_elements(stage, points, scene, end):
            out.append(f"    <{group}>")
            for name, value in elements:
                out.append(f"      <{name}>{escape(value)}</{name}>")
            out.append(f"    </{group}>")
        out.append(f"  </L{n}A>")
    out.append("</Levels>")
    with open(os.path.join(ROOT, "Levels.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def write_tour():
    lines = ["<Tour>",
             f"  <Prizes>{' '.join(map(str, PRIZES))}</Prizes>",
             f"  <UnlockPrices>{' '.join(map(str, UNLOCK_PRICES))}</UnlockPrices>",
             "</Tour>"]
    with open(os.path.join(ROOT, "Tour.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs(os.path.join(ROOT, "Routes"), exist_ok=True)
    routes_by_scene = {}
    ends = {}  # finish waypoints of the roads lengthened past their finish
    stages = {stage["level"]: stage for stage in LEVELS}
    for scene, roads in ROADS.items():
        routes = {}
        for slot, legs in roads.items():
            points = lay_out(legs)
            tail = peloton_tail(stages[slot], points, scene)
            if tail:
                ends[slot] = len(points) - 1 - RUN_OUT
                points = lay_out(legs + [(tail, 0, 0)])
            routes[slot] = (points, "forward")
        starts = []
        if scene == 1:
            loop = loop_points()
            routes[0] = (loop, "forward")
            # The same road the other way round: its waypoints face the previous point.
            routes[11] = (loop, "backward")
            quarter = len(loop) // 4
            starts = [12, 12 + 2 * quarter, 12 + quarter, 12 + 3 * quarter]
        routes_by_scene[scene] = routes
        write_scene(scene, routes, starts)
    write_levels(routes_by_scene, ends)
    write_tour()
    for scene, routes in routes_by_scene.items():
        for slot, (points, facing) in sorted(routes.items()):
            ys = [p[1] for p in points]
            print(f"scene {scene} slot {slot:2d}: {len(points):3d} waypoints, "
                  f"height {min(ys):6.1f} .. {max(ys):6.1f} ({facing})")


if __name__ == "__main__":
    main()
