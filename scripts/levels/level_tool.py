#!/usr/bin/env python3
"""Checks a level board against its solution and writes the solution script and the hint picture.

    level_tool.py check lvl3                 plays content/solutions/lvl3.txt on the board by the hop rules
    level_tool.py write lvl3 "RF RF LF RB"   writes content/solutions/lvl3.txt and content/prefabs/Hints/lvl3.json
    level_tool.py best lvl3                  the fewest hops that collect every diamond and reach the finish
    level_tool.py hint lvl5 "LF LF @4,3 LF"  writes only the hint picture of a path on a board with mechanics

The board is read from the scene file: the "Board" generator entry (rows of tile heights), the "Player"
template instance (the start), the "Diamond" instances and the "Finish" instance. Moves are RF, LF, RB,
LB (RightForward, LeftForward, RightBack, LeftBack: one tile towards -x, -z, +z, +x). Only plain hopping
is modelled, plus tiles placed as "Tiles/..." template instances (hidden ones count as there: a mechanic
reveals them; a green `redOrGreen` tile at the height it rises to) and the links that carry the cube away from a tile it lands on: a free `portal` to its
`otherPortal`, a `NextPos` to its `nextPos`, an `easterEggPortal` to its `target`. Boards whose mechanics
move tiles need their solutions checked by playing them (marbo --play-solutions). Trap tiles placed as objects of their own
(templates under Traps/) are drawn with the board, and "hint" draws a path without the hop rules: a move
"@x,z" is a ride (a platform or a trap carries the cube to that cell) and gets no step number.
"""
import collections
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
NAMES = {"RF": "RightForward", "LF": "LeftForward", "RB": "RightBack", "LB": "LeftBack"}
STEPS = {"RF": (-1, 0), "LF": (0, -1), "RB": (0, 1), "LB": (1, 0)}
PROBE_DEPTH = 0.79  # the direction probes sit this far below the cube's bottom face
FIRST_FRAME = 30  # the cube settles on its tile first
FRAMES_PER_HOP = 30  # a hop lasts 24 frames; the next swipe comes once it has landed
# The probes ride with the cube's height scale, so while the landing squash lasts they sit higher and a
# deep drop is not seen: a hop down by more than DEEP_DROP waits until the cube has stood up again.
DEEP_DROP = -0.5
FRAMES_BEFORE_DEEP_DROP = 50
# A link carries the cube this long after the landing swipe: the hop, the link's delay and a moment to
# stand (a portal also takes the input for its first second).
LINK_DELAYS = {"portal": 1.4, "NextPos": 0.6, "easterEggPortal": 0.6}
LINK_FIELDS = {"portal": "otherPortal", "NextPos": "nextPos", "easterEggPortal": "target"}
# The paces (seconds between swipes) a board with links holds for: every swipe must wait out the slowest.
LINK_NAMES = {"portal": "portal", "NextPos": "jump point", "easterEggPortal": "party portal"}
LINK_PACES = {"portal": "1.8 2.2", "NextPos": "1.2 1.5", "easterEggPortal": "1.2 1.5"}


# A bridge raised by its switch: the child its clip lifts counts as raised.
RAISED_CHILD = {"SwitchBridgeRise": "Span"}


def flatten(objects, origin=(0, 0, 0)):
    """The scene's objects with their children, each with its position in the world (rotations ignored)."""
    out = []
    for o in objects:
        local = list(o.get("position", [0, 0, 0]))
        o = dict(o, position=[origin[i] + local[i] for i in range(3)])
        out.append(o)
        raised = [RAISED_CHILD[c.get("controller")] for c in components(o)
                  if c.get("type") == "Animator" and c.get("controller") in RAISED_CHILD]
        children = [dict(c, position=[*c.get("position", [0, 0, 0])[:1], 0, *c.get("position", [0, 0, 0])[2:]])
                    if c.get("name") in raised else c for c in o.get("children", [])]
        if "generate" not in o:
            out.extend(flatten(children, o["position"]))
    return out


def components(o):
    """The components of a scene object, a template instance's merged with its template's."""
    merged = {}
    if "prefab" in o:
        path = os.path.join(CONTENT, "prefabs", o["prefab"] + ".json")
        if os.path.exists(path):
            with open(path) as f:
                for c in json.load(f).get("components", []):
                    merged[c["type"]] = dict(c)
    for c in o.get("components", []):
        merged.setdefault(c["type"], {}).update(c)
    return list(merged.values())


# Trap tiles placed as objects of their own: their template and the height of the tile's top face above
# the object's position.
TRAP_TILES = {"Traps/Lvl5Platform": 0.2, "Traps/Carrier": 0.0, "Traps/HidingTrap": 0.0,
              "Traps/HiddenTrap": 0.0, "Traps/Spikes": 1.0, "Traps/Lvl6Floor": 1.0, "Traps/SafeCount": 1.0}


class Board:
    def __init__(self, scene):
        path = os.path.join(CONTENT, "scenes", scene + ".json")
        with open(path) as f:
            objects = json.load(f)["objects"]
        self.tiles = {}  # (x, z) -> (top, template)
        self.diamonds = set()
        self.finish = None
        self.start = None
        self.thickness = 2.0
        self.links = {}  # (x, z) of a linked tile -> (x, z) where the cube is set down, and the link's kind
        placed, named, linked = [], {}, []
        for o in flatten(objects):
            if "position" in o:
                named[o.get("name", o.get("prefab", ""))] = o["position"]
            if str(o.get("prefab", "")).startswith("Tiles/"):
                placed.append(o)
            for c in components(o):
                if c.get("type") in LINK_FIELDS and (c["type"] != "portal" or c.get("free")):
                    linked.append((o, c))
            if o.get("generate") == "Board":
                self.read_board(o)
            elif o.get("prefab") == "Player":
                p = o["position"]
                self.start = (round(p[0]), round(p[2]))
            elif o.get("prefab") == "Diamond":
                p = o["position"]
                self.diamonds.add((round(p[0]), round(p[2])))
            elif o.get("prefab", "") in TRAP_TILES:
                p = o["position"]
                self.tiles[(round(p[0]), round(p[2]))] = (p[1] + TRAP_TILES[o["prefab"]], o["prefab"])
            elif o.get("prefab") == "Finish":
                p = o["position"]
                self.finish = (round(p[0]), round(p[2]))
        for o in placed:
            p = o["position"]
            half = o.get("scale", [1, self.thickness, 1])[1] * 0.5
            y = p[1]
            # A green tile is counted at the height it rises to: a solution comes back to it once it has.
            for c in components(o):
                if c.get("type") == "redOrGreen" and c.get("green"):
                    y = max(y, c.get("moveUpY", y))
            self.tiles[(round(p[0]), round(p[2]))] = (y + half, o["prefab"])
        for o, c in linked:
            p, q = o["position"], named.get(c[LINK_FIELDS[c["type"]]])
            if q is None:
                sys.exit(f"{scene}: the {c['type']} at {p} leads to an unknown object")
            self.links[(round(p[0]), round(p[2]))] = ((round(q[0]), round(q[2])), c["type"])
        for what, cell in (("start", self.start), ("finish", self.finish)):
            if cell not in self.tiles:
                sys.exit(f"{scene}: the {what} {cell} is not on a tile")
        for d in self.diamonds:
            if d not in self.tiles:
                sys.exit(f"{scene}: the diamond at {d} is not on a tile")

    def read_board(self, entry):
        ox, oy, oz = entry.get("origin", [0, 0, 0])
        self.thickness = entry.get("thickness", 0.4)
        kinds = entry.get("kinds", {})
        for r, row in enumerate(entry["rows"]):
            for c, token in enumerate(row.split()):
                if token == ".":
                    continue
                height = token.rstrip("abcdefghijklmnopqrstuvwxyz")
                kind = token[len(height):]
                template = kinds.get(kind, entry.get("tile", "Tile")) if kind else entry.get("tile", "Tile")
                self.tiles[(round(ox + c), round(oz + r))] = (oy + float(height), template)

    def hop(self, cell, move):
        """What a swipe does from `cell`: ("hop", next), ("bump", cell) or ("none", cell)."""
        dx, dz = STEPS[move]
        target = (cell[0] + dx, cell[1] + dz)
        if target not in self.tiles:
            return "none", cell
        d = self.tiles[target][0] - self.tiles[cell][0]
        if d < -PROBE_DEPTH or d > self.thickness - PROBE_DEPTH:
            return "none", cell  # the probe does not reach into that tile
        if d >= 0.8:
            return "bump", cell
        if abs(d + 0.085) <= 0.7:
            return "hop", target
        return "none", cell

    def carried(self, cell):
        """Where the cube ends up after landing on `cell`."""
        return self.links[cell][0] if cell in self.links else cell

    def best(self):
        """Fewest hops that take every diamond and end on the finish (which ends the run), with the moves."""
        diamonds = sorted(self.diamonds)
        full = (1 << len(diamonds)) - 1
        start = (self.start, 0)
        previous = {start: None}
        queue = collections.deque([start])
        while queue:
            state = queue.popleft()
            cell, mask = state
            if cell == self.finish:
                if mask != full:
                    continue
                moves = []
                while previous[state]:
                    state, move = previous[state]
                    moves.append(move)
                return moves[::-1]
            for move in STEPS:
                kind, landing = self.hop(cell, move)
                if kind != "hop":
                    continue
                nxt = self.carried(landing)
                m = mask
                for c in (landing, nxt):
                    m |= (1 << diamonds.index(c)) if c in self.diamonds else 0
                if (nxt, m) not in previous:
                    previous[(nxt, m)] = (state, move)
                    queue.append((nxt, m))
        return None

    def play(self, moves):
        """Plays the moves; returns (visited cells, problems)."""
        cell, path, problems, taken = self.start, [self.start], [], set()
        for i, move in enumerate(moves):
            if cell == self.finish:
                problems.append(f"move {i + 1} comes after the finish")
                break
            kind, landing = self.hop(cell, move)
            if kind != "hop":
                problems.append(f"move {i + 1} ({move}) from {cell} is a {kind}")
                continue
            cell = self.carried(landing)
            path.append(landing)
            taken.update(c for c in (landing, cell) if c in self.diamonds)
        if cell != self.finish:
            problems.append(f"the moves end on {cell}, not on the finish {self.finish}")
        for d in sorted(self.diamonds - taken):
            problems.append(f"the diamond at {d} is left on the board")
        return path, problems


def read_solution(scene):
    moves = []
    back = {v: k for k, v in NAMES.items()}
    with open(os.path.join(CONTENT, "solutions", scene + ".txt")) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and not parts[0].startswith("#") and parts[1] == "swipe":
                moves.append(back[parts[2]])
    return moves


def write_solution(scene, board, moves, path):
    lines = [f"# {scene}: {len(moves)} hops that take every diamond and end on the finish.",
             "# One swipe every half second once the hop before has landed; a deep drop waits for the",
             "# cube to stand up again after its landing squash."]
    kinds = {kind for _, kind in board.links.values()}
    if kinds:
        slowest = max(kinds, key=lambda k: LINK_DELAYS[k])
        lines += [f"# After landing on a {LINK_NAMES[slowest]} the next swipe waits until it has carried the cube, so",
                  "# evenly spaced swipes must all wait that long.", f"# paces: {LINK_PACES[slowest]}"]
    frame = FIRST_FRAME
    for i, move in enumerate(moves):
        if i > 0:
            start = board.carried(path[i]) if i > 0 else path[0]
            d = board.tiles[path[i + 1]][0] - board.tiles[start][0]
            frame += FRAMES_BEFORE_DEEP_DROP if d <= DEEP_DROP else FRAMES_PER_HOP
            if path[i] in board.links:
                frame += round((LINK_DELAYS[board.links[path[i]][1]] + 0.4) * 60)
        lines.append(f"{frame} swipe {NAMES[move]}")
    os.makedirs(os.path.join(CONTENT, "solutions"), exist_ok=True)
    with open(os.path.join(CONTENT, "solutions", scene + ".txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


# The hint picture: the board drawn as the camera sees it (each tile a block: a flat rhombus on a column
# whose length shows its height, drawn back to front), then a numbered dot on every tile the cube lands
# on, in order. Heights are drawn flatter than the camera sees them so that no tile hides another.
HINT_SIZE = 420
HEIGHT_SCALE = 0.35
TILE_COLOURS = {"Tiles/Wall": "#4a5068ff", "Tiles/Ledge": "#7d86a8ff", "Tiles/Finish": "#ffd75eff",
                "Traps/Lvl5Platform": "#9cff8aff", "Traps/Carrier": "#9af0ffff", "Traps/HidingTrap": "#c0304cff",
                "Traps/Spikes": "#ff5a3cff", "Traps/Lvl6Floor": "#8fc4ffff", "Traps/SafeCount": "#ffb347ff",
                "Traps/HiddenTrap": "#ffb347ff"}
LINK_COLOURS = {"portal": "#d070ffff", "NextPos": "#b6ff6aff", "easterEggPortal": "#ff4fd8ff"}
THEME_COLOURS = {"Tile": "#3fd6cfff", "Tiles/Violet": "#b58cffff", "Tiles/Amber": "#ffb347ff",
                 "Tiles/Lime": "#a6f25aff", "Tiles/Rose": "#ff7ab8ff", "Tiles/Ice": "#8fc4ffff"}


def screen(x, z, top):
    return 0.7071 * (z - x), -0.4082 * (x + z) + HEIGHT_SCALE * top


def rect(x, y, w, h):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [round(x, 1), round(y, 1)], "sizeDelta": [round(w, 1), round(h, 1)]}


def image(name, x, y, w, h, colour, sprite):
    return {"name": name, "components": [rect(x, y, w, h),
                                         {"type": "Image", "color": colour, "sprite": sprite, "raycastTarget": False}]}


def shade(colour, f):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02xff" % (int(r * f), int(g * f), int(b * f))


def write_hint(scene, board, path, rides=(), marks=()):
    """`marks` are (name, cell, colour, sprite) drawn on their tiles under the step numbers: a block's start."""
    lowest = min(top for top, _ in board.tiles.values())
    column = {cell: 0.2 + HEIGHT_SCALE * (top - lowest) for cell, (top, _) in board.tiles.items()}
    points = {cell: screen(cell[0], cell[1], top) for cell, (top, _) in board.tiles.items()}
    xs = [p[0] for p in points.values()]
    ys = [p[1] for p in points.values()] + [points[c][1] - column[c] for c in points]
    s = min(HINT_SIZE / (max(xs) - min(xs) + 2.0), HINT_SIZE / (max(ys) - min(ys) + 1.4), 90)
    cx = (max(xs) + min(xs)) * 0.5
    cy = (max(ys) + min(ys)) * 0.5 + 0.1
    def at(cell):
        if cell not in points:  # a cell the cube only reaches by a ride: drawn at the board's lowest height
            points[cell] = screen(cell[0], cell[1], lowest)
        return (points[cell][0] - cx) * s, (points[cell][1] - cy) * s
    children = []
    for cell in sorted(board.tiles, key=lambda c: (c[0] + c[1], board.tiles[c][0])):
        top, template = board.tiles[cell]
        colour = TILE_COLOURS.get(template, THEME_COLOURS.get(template, "#3fd6cfff"))
        x, y = at(cell)
        h = column[cell] * s
        name = f"({cell[0]},{cell[1]})"
        children.append(image("Base " + name, x, y - h, 1.414 * s, 0.816 * s, shade(colour, 0.35), "Diamond"))
        children.append(image("Side " + name, x, y - h * 0.5, 1.38 * s, h, shade(colour, 0.45), "Square"))
        children.append(image("Tile " + name, x, y, 1.38 * s, 0.8 * s, shade(colour, 0.85), "Diamond"))
    x, y = at(board.finish)
    children.append(image("Finish", x, y + 0.12 * s, 0.6 * s, 0.6 * s, "#fff2b0ff", "Star"))
    for d in sorted(board.diamonds):
        x, y = at(d)
        children.append(image(f"Gem ({d[0]},{d[1]})", x + 0.32 * s, y + 0.26 * s, 0.26 * s, 0.36 * s,
                              "#9ff3ffff", "Diamond"))
    for cell, (dest, kind) in sorted(board.links.items()):
        x, y = at(cell)
        children.append(image(f"Link ({cell[0]},{cell[1]})", x, y, 0.9 * s, 0.52 * s, LINK_COLOURS[kind], "Ring"))
        x, y = at(dest)
        children.append(image(f"Link exit ({dest[0]},{dest[1]})", x, y, 0.5 * s, 0.29 * s, LINK_COLOURS[kind], "Ring"))
    for name, cell, colour, sprite in marks:
        x, y = at(cell)
        children.append(image(name, x, y + 0.18 * s, 0.5 * s, 0.5 * s, colour, sprite))
    x, y = at(board.start)
    children.append(image("Start", x, y + 0.05 * s, 0.34 * s, 0.34 * s, "#ffffffff", "Square"))
    # One label per tile: a tile the cube lands on twice shows both step numbers.
    steps = collections.OrderedDict()
    number = 0
    for i, cell in enumerate(path[1:], start=1):
        if i in rides:
            continue
        number += 1
        steps.setdefault(cell, []).append(number)
    for cell, numbers in steps.items():
        x, y = at(cell)
        text = ",".join(str(n) for n in numbers)
        width = 0.46 * s if len(text) <= 2 else (0.2 + 0.13 * len(text)) * s
        dot = image("Step " + text, x, y, width, 0.46 * s, "#101526eb",
                    "Circle" if len(text) <= 2 else "RoundedRect")
        dot["children"] = [{"name": "Number", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            {"type": "Text", "text": text, "font": "latin-bold", "fontSize": max(12, round(0.3 * s)),
             "color": "#f5f7ffff", "alignment": "MiddleCenter", "wordWrap": False, "raycastTarget": False}]}]
        children.append(dot)
    root = {"name": scene + " hint", "components": [rect(0, 0, HINT_SIZE, HINT_SIZE)]}
    out = os.path.join(CONTENT, "prefabs", "Hints", scene + ".json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write("{\"name\": " + json.dumps(root["name"]) + ",\n \"components\": [" +
                json.dumps(root["components"][0]) + "],\n \"children\": [\n  " +
                ",\n  ".join(json.dumps(c) for c in children) + "\n]}\n")


def main(argv):
    if len(argv) < 3 or argv[1] not in ("check", "write", "best", "hint"):
        sys.exit(__doc__)
    scene = argv[2]
    board = Board(scene)
    if argv[1] == "best":
        moves = board.best()
        print(f"{scene}: " + (f"{len(moves)} hops: {' '.join(moves)}" if moves is not None else "no way"))
        return
    if argv[1] == "hint":
        cell, path, rides = board.start, [board.start], set()
        for move in argv[3].split():
            if move.startswith("@"):
                x, z = move[1:].split(",")
                cell = (int(x), int(z))
                rides.add(len(path))
            else:
                cell = (cell[0] + STEPS[move][0], cell[1] + STEPS[move][1])
            path.append(cell)
        write_hint(scene, board, path, rides)
        return
    moves = argv[3].split() if argv[1] == "write" else read_solution(scene)
    for m in moves:
        if m not in STEPS:
            sys.exit(f"unknown move {m} (use RF, LF, RB, LB)")
    path, problems = board.play(moves)
    best = board.best()
    for p in problems:
        print(f"{scene}: {p}")
    print(f"{scene}: {len(moves)} hops, {len(board.diamonds)} diamonds, {len(board.tiles)} tiles; "
          f"fewest possible {len(best) if best is not None else 'none'}")
    if argv[1] == "write" and not problems:
        write_solution(scene, board, moves, path)
        write_hint(scene, board, path)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main(sys.argv)
