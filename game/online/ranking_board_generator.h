#pragma once

namespace marbo::game {

/// Registers the "RankingBoard" generator: one board's ranking object with its rows made from a row
/// template, so the scene need not spell out fifty rows.
///
///   {"generate": "RankingBoard", "name": "Board1", "path": "Menu/rankpage/Board1",
///    "rowTemplate": "RankRow", "rows": 50, "rowHeight": 64, "rowsParent": "List/Viewport/Content",
///    "components": [..., {"type": "DisplayHighscores1", ...}], "children": [...]}
///
/// The object keeps its own components and children; copies of the template named "Row1".."Row<rows>"
/// go, one under the other, into the child at `rowsParent`, whose height is set to hold them all. The
/// display component (the one whose type starts with "DisplayHighscores") gets the rows' "Name" and
/// "Score" texts as its name and score columns; `path` is the object's own path in the scene.
void RegisterRankingBoardGenerator();

}  // namespace marbo::game
