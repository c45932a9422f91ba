#!/usr/bin/env python3
"""Writes the plate and path boards: scene, recorded solution and hint picture of each.

    plate_boards.py            writes every board below
    plate_boards.py lvl10      writes one

A board here is its rows of tile heights (the "Board" generator's format), the wiring of its plate and path
tiles ("cells"), the bridges its plates drive, and the moves of its three-star solution. Bridges count as
tiles for the hint picture and the solution's timing; the moves themselves are checked by playing them
(marbo --play-solutions).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_tool  # noqa: E402

KINDS = {"w": "Tiles/Wall", "s": "Tiles/Ledge", "f": "Tiles/Finish", "p": "Tiles/Plate", "g": "Tiles/PathCube",
         "r": "Tiles/PathCubeRed", "h": "Tiles/Hidden", "b": "Tiles/Bridge", "q": "Tiles/Switch",
         "e": "Tiles/PipeBed", "t": "Tiles/PipeBedTaken"}


def tile(prefab, c, r, top, **extra):
    o = {"prefab": prefab, "name": f"Tile ({c},{r})", "position": [c, round(top - 1, 3), r], "scale": [1, 2, 1]}
    o.update(extra)
    return o


def bridge(name, controller, cells, prefab="Tiles/Bridge", tile_extra=None, active=False, animator_enabled=True):
    """An object whose "Tiles" child holds tiles that its animator shows and hides."""
    tiles = [tile(prefab, c, r, top, **(tile_extra or {})) for c, r, top in cells]
    # A beacon over the first tile: it pulses while the bridge stands and shrinks while it sinks.
    c, r, top = cells[0]
    glow = {"name": "Glow", "position": [c, round(top + 0.55, 3), r], "children": [
        {"name": "Light", "components": [{"type": "Light", "color": [0.55, 0.95, 1, 1], "intensity": 0.7,
                                          "range": 1.4}]},
        {"name": "Beacon", "rotation": [45, 0, 45], "scale": [0.12, 0.12, 0.12],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BridgeStripe"}]}]}
    return {"name": name,
            "components": [{"type": "Animator", "controller": controller, "enabled": animator_enabled}],
            "children": [{"name": "Tiles", "active": active, "children": tiles}, glow]}


def scene(b):
    # The wallet, the music, the level run and the HUD every level has.
    objects = [{"include": "LevelFrame"}]
    px, pz = b["start"]
    ptop = b["heights"][(px, pz)]
    objects.append({"prefab": "MainCamera", "position": [px + 7.8, round(ptop + 0.1 + 10, 3), pz + 7.8],
                    "components": [{"type": "Camera", "fieldOfView": b.get("fov", 36), "backgroundColor": b["sky"]},
                                   {"type": "CameraFollow", "Target": "Player", "offset": [7.8, 10, 7.8]}]})
    board = {"generate": "Board", "name": "Board", "thickness": 2, "tile": b["tile"], "kinds": KINDS,
             "rows": b["rows"]}
    if b.get("cells"):
        board["cells"] = b["cells"]
    objects.append(board)
    objects.extend(b.get("objects", []))
    objects.append({"prefab": "Player", "position": [px, round(ptop + 0.1, 3), pz]})
    for c, r in b["diamonds"]:
        objects.append({"prefab": "Diamond", "position": [c, round(b["heights"][(c, r)] + 0.3, 3), r]})
    fx, fz = b["finish"]
    objects.append({"prefab": "Finish", "position": [fx, b["heights"][(fx, fz)], fz]})
    return {"objects": objects}


def read_rows(rows):
    cells = {}
    for r, row in enumerate(rows):
        for c, token in enumerate(row.split()):
            if token == ".":
                continue
            h = token.rstrip("abcdefghijklmnopqrstuvwxyz")
            kind = token[len(h):]
            cells[(c, r)] = (float(h), KINDS.get(kind, "Tile") if kind else None)
    return cells


def write(name, b):
    cells = read_rows(b["rows"])
    heights = {k: v[0] for k, v in cells.items()}
    for c, r, top in b.get("extra_tiles", []):
        heights[(c, r)] = top
    b["heights"] = heights
    with open(os.path.join(level_tool.CONTENT, "scenes", name + ".json"), "w") as f:
        f.write(json.dumps(scene(b), indent=1) + "\n")
    board = level_tool.Board.__new__(level_tool.Board)
    board.tiles = {k: (v[0], v[1] or b["tile"]) for k, v in cells.items()}
    for c, r, top in b.get("extra_tiles", []):
        board.tiles[(c, r)] = (top, "Tiles/Ledge")
    board.diamonds = set(b["diamonds"])
    board.finish = b["finish"]
    board.start = b["start"]
    board.thickness = 2.0
    board.links = {}
    moves = b["moves"].split()
    path = [board.start]
    for m in moves:
        dx, dz = level_tool.STEPS[m]
        path.append((path[-1][0] + dx, path[-1][1] + dz))
    if b.get("teleport_end"):
        path.append(board.finish)  # the last hop lands in a portal that sets the cube down on the finish
    missing = [p for p in path if p not in board.tiles]
    if missing or path[-1] != board.finish or not board.diamonds <= set(path):
        sys.exit(f"{name}: the moves leave the board at {missing} or miss the finish or a diamond")
    level_tool.write_solution(name, board, moves, path[:len(moves) + 1])
    level_tool.write_hint(name, board, path)
    print(f"{name}: {len(moves)} hops")


def main(argv):
    import plate_board_defs
    boards = plate_board_defs.BOARDS
    names = argv[1:] or sorted(boards)
    for n in names:
        write(n, boards[n])


if __name__ == "__main__":
    main(sys.argv)
