#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace marbo::game {

/// The text ids the scenes, templates and parts name in their LocalizedText components, sorted, once each.
std::vector<std::string> TextIdsUsedByContent(const std::filesystem::path& contentDir);

/// The sheets against their users: every id a scene or the code uses is in all five sheets, and no sheet
/// holds an id nobody uses. One line per problem.
std::vector<std::string> CheckTextIds(const std::filesystem::path& contentDir);

/// Every localized UI label of every scene, in every language, laid out as the text widget lays it out
/// at the reference canvas (its language's face and size, its rectangle, its wrapping): a line wider than
/// the rectangle (a word cut off) or lines taller than it are reported; and again at each text scale the
/// settings offer (125 and 150 %), as the widget enlarges the text there. Content and sheets must be
/// loaded.
std::vector<std::string> CheckLabelsFit();

}  // namespace marbo::game
