/*
 * Expands one short JSON entry into a holder object with ten digit children, each built from
 * scaled boxes. The content loader gets the expansion function through RegisterDigitGenerator,
 * under the name used in the "generate" key.
 */
#include "game/online/digit_generator.h"

#include <string>

#include "engine/content/content.h"

namespace marbo::game {
namespace {

// Segments lit per digit, as bits a..g: top, top right, bottom right, bottom, bottom left, top left, middle.
constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Returns an empty string on success, otherwise the error message. The result is appended to `out`
// as the last step, so an entry refused by the checks leaves `out` as it was.
std::string ExpandDigits(const nlohmann::json& e, nlohmann::json& out) {
    for (const auto& [key, v] : e.items())
        if (key != "generate" && key != "name" && key != "material" && key != "width" && key != "height" &&
            key != "thickness" && key != "position" && key != "rotation" && key != "active")
            return "unknown key \"" + key + "\"";
    if (!e.contains("material") || !e["material"].is_string()) return "\"material\" must be a string";
    const float w = e.value("width", 0.6f);
    const float h = e.value("height", 1.f);
    const float t = e.value("thickness", 0.12f);
    const float half = h * 0.5f;
    struct Segment {
        float x, y, sx, sy;
    };
    // Centre and size per segment, in the bit order of kSegments. With the default 0.6 by 1.0,
    // segment b is centred at (0.3, 0.25) and is 0.5 high, half the digit.
    const Segment segments[7] = {
        {0, half, w, t},              // a
        {w * 0.5f, half * 0.5f, t, half},   // b
        {w * 0.5f, -half * 0.5f, t, half},  // c
        {0, -half, w, t},             // d
        {-w * 0.5f, -half * 0.5f, t, half}, // e
        {-w * 0.5f, half * 0.5f, t, half},  // f
        {0, 0, w, t},                 // g
    };
    nlohmann::json digits = nlohmann::json::array();
    for (int d = 0; d < 10; ++d) {
        nlohmann::json parts = nlohmann::json::array();
        for (int s = 0; s < 7; ++s) {
            // Digit 1 is 0x06, bits 1 and 2, so it gets only the parts "b" and "c".
            if (!(kSegments[d] & (1 << s))) continue;
            const Segment& g = segments[s];
            parts.push_back({{"name", std::string(1, static_cast<char>('a' + s))},
                             {"position", {g.x, g.y, 0}},
                             {"scale", {g.sx, g.sy, t}},
                             {"components", {{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"material", e["material"]}}}}});
        }
        digits.push_back({{"name", "Digit" + std::to_string(d)}, {"active", false}, {"children", parts}});
    }
    nlohmann::json holder = {{"name", e.value("name", std::string("Digits"))}, {"children", digits}};
    // Copied only when given, so an absent key stays absent in the holder.
    for (const char* k : {"position", "rotation", "active"})
        if (e.contains(k)) holder[k] = e[k];
    out.push_back(holder);
    return {};
}

}  // namespace

void RegisterDigitGenerator() {
    Content::RegisterGenerator("SevenSegmentDigits", ExpandDigits);
}

}  // namespace marbo::game
