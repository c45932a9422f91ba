#pragma once

namespace marbo::game {

/// Registers the "Board" generator: a scene writes a board as rows of tile heights and gets tile objects.
///
///   {"generate": "Board", "name": "Board", "origin": [x, y, z], "thickness": 0.4,
///    "tile": "Tile", "kinds": {"g": "GlowTile"},
///    "rows": ["0 0 .", "0 0.6g 0"]}
///
/// Row r lies at z = origin.z + r, column c at x = origin.x + c. A cell is "." (no tile) or the height of
/// the tile's top face, optionally followed by a letter that picks another template from "kinds". Each
/// tile is a copy of its template named "Tile (c,r)", scaled to the thickness, under one parent object.
/// "cells" gives single tiles more: {"3,1": {"name": "Plate", "tag": "...", "components": [...],
/// "children": [...]}} (column, row) adds those keys to that tile's template instance, which is how a
/// board wires a plate or a path cube into the scene.
void RegisterBoardGenerator();

}  // namespace marbo::game
