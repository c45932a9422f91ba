#!/usr/bin/env python3
"""Writes the solution script and hint picture of a board with pushable blocks or pipe pieces.

    push_solution.py lvl21 "RF LF RF ..." ["# header line" ...]

The swipes come from the solver (marbo-solver lvl21 prints the fewest hops and their order). A swipe toward
a block, or a bump against a pipe bed, is a push: the cube stays where it is, and the next swipe waits for the
bump to end. Header lines (for example "# paces: 0.6 0.8") go before the first swipe.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_tool as lt  # noqa: E402

FRAMES_AFTER_PUSH = 40  # a bump lasts 0.5 s, out and back


def play(board, moves):
    """The cell after each swipe (a push leaves the cube where it is) and the problems."""
    cell, path, taken, problems = board.start, [board.start], set(), []
    blocks = set(board.blocks)
    for i, move in enumerate(moves):
        dx, dz = lt.STEPS[move]
        target = (cell[0] + dx, cell[1] + dz)
        kind, _ = board.hop(cell, move)
        if target in blocks:
            blocks.remove(target)
            blocks.add((target[0] + dx, target[1] + dz))
            kind = "bump"
        if kind == "bump":
            path.append(cell)
            continue
        if kind != "hop":
            problems.append(f"move {i + 1} ({move}) from {cell} is a {kind}")
            continue
        cell = target
        path.append(cell)
        if cell in board.diamonds:
            taken.add(cell)
    if cell != board.finish:
        problems.append(f"the moves end on {cell}, not on the finish {board.finish}")
    problems += [f"the diamond at {d} is left on the board" for d in sorted(board.diamonds - taken)]
    return path, problems


def write_solution(scene, board, moves, path, header):
    hops = sum(1 for i in range(len(moves)) if path[i + 1] != path[i])
    lines = [f"# {scene}: {hops} hops and {len(moves) - hops} pushes that take every diamond and end on the finish.",
             "# One swipe every half second once the hop before has landed; after a push the next swipe",
             "# waits for the cube to bounce back."] + list(header)
    frame = lt.FIRST_FRAME
    for i, move in enumerate(moves):
        if i > 0:
            if path[i] == path[i - 1]:
                frame += FRAMES_AFTER_PUSH
            else:
                d = board.tiles[path[i + 1]][0] - board.tiles[path[i]][0] if path[i + 1] != path[i] else 0
                frame += lt.FRAMES_BEFORE_DEEP_DROP if d <= lt.DEEP_DROP else lt.FRAMES_PER_HOP
        lines.append(f"{frame} swipe {lt.NAMES[move]}")
    with open(os.path.join(lt.CONTENT, "solutions", scene + ".txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    scene, moves = argv[1], argv[2].split()
    board = lt.Board(scene)
    with open(os.path.join(lt.CONTENT, "scenes", scene + ".json")) as f:
        board.blocks = {(round(o["position"][0]), round(o["position"][2]))
                        for o in __import__("json").load(f)["objects"] if o.get("prefab") == "Block"}
    path, problems = play(board, moves)
    for p in problems:
        print(f"{scene}: {p}")
    if problems:
        sys.exit(1)
    write_solution(scene, board, moves, path, argv[3:])
    lt.write_hint(scene, board, [c for i, c in enumerate(path) if i == 0 or c != path[i - 1]])


if __name__ == "__main__":
    main(sys.argv)
