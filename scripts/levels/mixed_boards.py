#!/usr/bin/env python3
"""Writes the boards that mix pushable blocks with plates, path cubes and portals: scene, recorded
solution and hint picture of each, after searching the fewest hops that win with every diamond.

    mixed_boards.py            writes every board of mixed_board_defs.py
    mixed_boards.py lvl20      writes one
    mixed_boards.py --best     prints each board's fewest hops and their moves, writing nothing

A board is its rows of tile heights, the cells of its pushable blocks, its plates (a held plate keeps its
group up only while a block stands on it: the cube alone lets it sink before it can get anywhere; a latch
plate is switched on for good by the cube or a block), the tiles or portal each plate's group holds, and its
red path cubes (leaving one freezes every block). The search models exactly that; the recorded solution
is then played by the game itself (marbo --play-solutions).
"""
import collections
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_tool as lt  # noqa: E402
import plate_boards as pb  # noqa: E402

FRAMES_AFTER_PUSH = 40  # a bump lasts 0.5 s, out and back
PUSH_PACES = ["# A push bounces the cube back for half a second: the board holds for one swipe every 0.55 s or slower.",
              "# paces: 0.55 0.6 0.8 1.0 1.2 1.5 2.0"]


class Model:
    """The hop graph of a board with blocks, plates, groups, a portal and red cubes."""

    def __init__(self, b):
        self.b = b
        self.tiles = {k: v[0] for k, v in pb.read_rows(b["rows"]).items()}
        self.groups = {}  # group name -> {cell: top} of the tiles it shows
        for name, g in b.get("groups", {}).items():
            self.groups[name] = {(c, r): top for c, r, top in g.get("tiles", [])}
        self.plates = b.get("plates", {})  # "x,z" -> {"group": name, "latch": bool}
        self.red = {k for k, v in pb.read_rows(b["rows"]).items() if v[1] == "Tiles/PathCubeRed"}
        self.portal = b.get("portal")  # {"cell": (x, z), "exit": (x, z), "group": name or None}
        self.traps = set(map(tuple, b.get("traps", [])))  # tiles that lose the run when landed on
        for c in self.traps:
            self.tiles[c] = b["trap_top"]
        # Pipe beds: the cube bumps a bed to push the piece on it along the beds; the chain's group shows
        # once every cell of `chain` holds a piece.
        rows = pb.read_rows(b["rows"])
        self.beds = {k for k, v in rows.items() if v[1] in ("Tiles/PipeBed", "Tiles/PipeBedTaken")}
        self.taken = {k for k, v in rows.items() if v[1] == "Tiles/PipeBedTaken"} - set(map(tuple, b.get("pieces", [])))
        self.chain = b.get("chain")  # {"cells": [...], "group": name}
        # Cells that lose the run while a group shows (a grinder armed by the powered chain).
        self.armed = {tuple(c): a["group"] for a in b.get("armed", []) for c in a["cells"]}

    def plate_cells(self):
        return {tuple(int(v) for v in k.split(",")): p for k, p in self.plates.items()}

    def shown(self, blocks, latched, pieces=frozenset()):
        on = set(latched)
        if self.chain and all(tuple(c) in pieces for c in self.chain["cells"]):
            on.add(self.chain["group"])
        for cell, p in self.plate_cells().items():
            if cell in blocks:
                on.add(p["group"])
        return on

    def top(self, cell, on):
        if cell in self.tiles:
            return self.tiles[cell]
        for name in on:
            if cell in self.groups.get(name, {}):
                return self.groups[name][cell]
        return None

    def moves(self, state):
        """(move, next state, hops) for every swipe that changes something."""
        cell, blocks, mask, frozen, latched, pieces = state
        on = self.shown(blocks, latched, pieces)
        here = self.top(cell, on)
        diamonds = self.b["diamonds"]
        for move, (dx, dz) in lt.STEPS.items():
            t = (cell[0] + dx, cell[1] + dz)
            tt = self.top(t, on)
            if tt is None:
                continue
            if t in pieces:
                u = (t[0] + dx, t[1] + dz)
                d = tt - here
                if not 0.8 <= d <= 2.0 - lt.PROBE_DEPTH or u not in self.beds or u in self.taken or u in pieces:
                    continue
                yield move, (cell, blocks, mask, frozen, latched, (pieces - {t}) | {u}), 0
                continue
            if t in blocks:
                u = (t[0] + dx, t[1] + dz)
                ut = self.tiles.get(u)
                if frozen or ut is None or u in blocks or abs(ut - tt) > 0.1 or abs(tt - here) > 0.1:
                    continue
                nb = (blocks - {t}) | {u}
                nl = latched | {p["group"] for c, p in self.plate_cells().items() if c == u and p.get("latch")}
                yield move, (cell, nb, mask, frozen, frozenset(nl), pieces), 0
                continue
            d = tt - here
            if t in self.traps or t in self.beds or (t in self.armed and self.armed[t] in on):
                continue
            if d < -lt.PROBE_DEPTH or d > 2.0 - lt.PROBE_DEPTH or d >= 0.8 or abs(d + 0.085) > 0.7:
                continue
            nf = frozen or cell in self.red
            nl = latched | {p["group"] for c, p in self.plate_cells().items() if c == t and p.get("latch")}
            landing = t
            if self.portal and t == tuple(self.portal["cell"]):
                g = self.portal.get("group")
                if g is None or g in self.shown(blocks, nl):
                    landing = tuple(self.portal["exit"])
            nm = mask
            for c in {t, landing}:
                if c in diamonds:
                    nm |= 1 << diamonds.index(c)
            yield move, (landing, blocks, nm, nf, frozenset(nl), pieces), 1

    def start(self):
        return (tuple(self.b["start"]), frozenset(map(tuple, self.b.get("blocks", []))), 0, False, frozenset(),
                frozenset(map(tuple, self.b.get("pieces", []))))

    def best(self):
        """The fewest hops that end on the finish with every diamond (pushes cost no hop), and the swipes."""
        full = (1 << len(self.b["diamonds"])) - 1
        start = self.start()
        dist, previous = {start: 0}, {start: None}
        queue = collections.deque([start])
        finish = tuple(self.b["finish"])
        while queue:
            state = queue.popleft()
            if state[0] == finish:
                if state[2] != full:
                    continue
                hops, moves = dist[state], []
                while previous[state]:
                    state, move = previous[state]
                    moves.append(move)
                return hops, moves[::-1]
            for move, nxt, cost in self.moves(state):
                nd = dist[state] + cost
                if nxt not in dist or nd < dist[nxt]:
                    dist[nxt], previous[nxt] = nd, (state, move)
                    (queue.appendleft if cost == 0 else queue.append)(nxt)
        return None, None

    def replay(self, moves):
        """The cells the cube stands on after each swipe and the hops, or raises on a swipe that does nothing."""
        state = self.start()
        cells, hops, pushes = [state[0]], 0, []
        for i, m in enumerate(moves):
            found = [(n, c) for mv, n, c in self.moves(state) if mv == m]
            if not found:
                sys.exit(f"{self.b['name']}: swipe {i + 1} ({m}) from {state[0]} does nothing")
            state, cost = found[0]
            hops += cost
            pushes.append(cost == 0)
            cells.append(state[0])
        full = (1 << len(self.b["diamonds"])) - 1
        if state[0] != tuple(self.b["finish"]) or state[2] != full:
            sys.exit(f"{self.b['name']}: the swipes do not end on the finish with every diamond")
        return cells, hops, pushes


def write_solution(name, model, moves, cells, hops, pushes, header):
    lines = [f"# {name}: {hops} hops and {sum(pushes)} pushes that take every diamond and end on the finish.",
             "# One swipe every half second once the hop before has landed; after a push the next swipe",
             "# waits for the cube to bounce back."] + list(header)
    frame = lt.FIRST_FRAME
    for i, move in enumerate(moves):
        if i > 0:
            if pushes[i - 1]:
                frame += FRAMES_AFTER_PUSH
            else:
                frame += lt.FRAMES_PER_HOP
        lines.append(f"{frame} swipe {lt.NAMES[move]}")
    with open(os.path.join(lt.CONTENT, "solutions", name + ".txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def hint(name, model, moves, cells, pushes):
    board = lt.Board.__new__(lt.Board)
    board.tiles = {k: (v[0], v[1] or model.b["tile"]) for k, v in pb.read_rows(model.b["rows"]).items()}
    for g in model.groups.values():
        for cell, top in g.items():
            board.tiles[cell] = (top, "Tiles/Ledge")
    for cell in model.traps:
        board.tiles[cell] = (model.b["trap_top"], "Traps/HidingTrap")
    board.diamonds = set(model.b["diamonds"])
    board.finish = tuple(model.b["finish"])
    board.start = tuple(model.b["start"])
    board.thickness = 2.0
    board.links = {}
    if model.portal:
        board.links[tuple(model.portal["cell"])] = (tuple(model.portal["exit"]), "portal")
    path = [cells[0]] + [c for c, p in zip(cells[1:], pushes) if not p]
    rides = set()
    if model.portal and tuple(model.portal["exit"]) in path:
        i = path.index(tuple(model.portal["exit"]))
        path.insert(i, tuple(model.portal["cell"]))
        rides.add(i + 1)
    blocks = [(f"Block ({c[0]},{c[1]})", tuple(c), "#b07a48ff", "Square") for c in model.b.get("blocks", [])]
    lt.write_hint(name, board, path, rides, blocks)


def write(name, b, best_only=False):
    b = dict(b, name=name)
    model = Model(b)
    _, moves = model.best()
    if moves is None:
        sys.exit(f"{name}: no way to win with every diamond")
    cells, hops, pushes = model.replay(moves)
    print(f"{name}: fewest {hops} hops and {sum(pushes)} pushes: {' '.join(moves)}")
    if best_only:
        return
    if b.get("moves"):
        moves = b["moves"].split()
        cells, h, pushes = model.replay(moves)
        if h != hops:
            sys.exit(f"{name}: the recorded moves take {h} hops, the fewest are {hops}")
    with open(os.path.join(lt.CONTENT, "scenes", name + ".json"), "w") as f:
        f.write(json.dumps(b["scene"](b), indent=1) + "\n")
    write_solution(name, model, moves, cells, hops, pushes, b.get("header", PUSH_PACES) + b.get("notes", []))
    hint(name, model, moves, cells, pushes)


def main(argv):
    import mixed_board_defs
    best_only = "--best" in argv
    names = [a for a in argv[1:] if not a.startswith("--")] or sorted(mixed_board_defs.BOARDS)
    for n in names:
        write(n, mixed_board_defs.BOARDS[n], best_only)


if __name__ == "__main__":
    main(sys.argv)
