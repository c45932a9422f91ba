#include "game/text/text_content_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/text_mesh.h"
#include "engine/text/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_text_renderer.h"
#include "game/text/code_text_ids.h"
#include "game/text/localized_text.h"

namespace fs = std::filesystem;

namespace marbo::game {
namespace {

// Reference pixels of ink a glyph may stand past its box: side bearings and antialiasing, not a cut.
constexpr float kSlack = 3.f;
// The text scales the settings offer above 100 %.
constexpr int kScaledTextPercents[] = {125, 150};

void CollectIds(const nlohmann::json& node, std::set<std::string>& ids) {
    if (node.is_object()) {
        const auto type = node.find("type");
        const auto id = node.find("textId");
        if (type != node.end() && *type == "LocalizedText" && id != node.end() && id->is_string() &&
            !id->get<std::string>().empty())
            ids.insert(id->get<std::string>());
        for (const auto& [key, value] : node.items()) CollectIds(value, ids);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectIds(value, ids);
    }
}

std::map<std::string, std::set<std::string>> SheetKeys(const fs::path& contentDir,
                                                       std::vector<std::string>& problems) {
    std::map<std::string, std::set<std::string>> sheets;
    for (std::string_view code : Localization::kLanguages) {
        const fs::path file = contentDir / "strings" / (std::string(code) + ".json");
        std::ifstream in(file);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        std::set<std::string>& keys = sheets[std::string(code)];
        if (!doc.is_object() || !doc.contains("strings") || !doc["strings"].is_object()) {
            problems.push_back(file.string() + ": not a string sheet");
            continue;
        }
        for (const auto& [key, value] : doc["strings"].items()) keys.insert(key);
    }
    return sheets;
}

bool BuiltByCode(const std::string& key) {
    for (std::string_view prefix : kCodeTextIdPrefixes)
        if (key.rfind(prefix, 0) == 0) return true;
    return false;
}

std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

std::string Format(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return buffer;
}

UiTextRenderer& Renderer() {
    static UiTextRenderer renderer;
    return renderer;
}

// How far the shaped text's ink leaves its box, in reference pixels (0 when it fits): the glyphs as the
// widget places them, so a Persian face's tall line box does not count, only the letters.
float InkOverflow(const TextLayoutResult& layout, Vec2 box) {
    float out = 0;
    for (const GlyphQuad& q : layout.quads)
        out = std::max({out, -q.left, q.right - box.x, -q.bottom, q.top - box.y});
    return out;
}

float Overflow(const Text& text, Vec2 box, int fontSize) {
    return InkOverflow(Renderer().Layout({text.text, text.font, fontSize, box, text.alignment, text.wordWrap,
                                          text.lineSpacing}),
                       box);
}

// Empty when the label, fitting at its own size, also fits as the widget enlarges it at text scale
// `percent`; otherwise how it misses. A label too big at its own size is told once, at 100 %.
std::string MisfitAtScale(const Text& text, const RectTransform& rect, int percent) {
    const Vec2 box = rect.size();
    if (box.x <= 0 || box.y <= 0 || Overflow(text, box, text.fontSize) > kSlack) return {};
    const TextLayoutResult layout =
        text.LayoutScaled(Renderer(), text.fontSize, box, static_cast<float>(percent) / 100.f);
    const float over = InkOverflow(layout, box);
    if (over <= kSlack) return {};
    return "at " + std::to_string(percent) + " % text scale it leaves its " + Format(box.x) + " x " +
           Format(box.y) + " box by " + Format(std::ceil(over));
}

// Empty when the label fits; otherwise how it misses and the largest size at which it would fit.
std::string Misfit(const Text& text, const RectTransform& rect) {
    const Vec2 box = rect.size();
    // A rectangle that is empty until the UI lays it out at run time has nothing to measure against.
    if (box.x <= 0 || box.y <= 0) return {};
    const float over = Overflow(text, box, text.fontSize);
    if (over <= kSlack) return {};
    int fits = text.fontSize - 1;
    while (fits > 8 && Overflow(text, box, fits) > kSlack) --fits;
    return "size " + std::to_string(text.fontSize) + " leaves its " + Format(box.x) + " x " + Format(box.y) +
           " box by " + Format(std::ceil(over)) + "; fits at " + std::to_string(fits);
}

}  // namespace

std::vector<std::string> TextIdsUsedByContent(const fs::path& contentDir) {
    std::set<std::string> ids;
    for (const char* folder : {"scenes", "prefabs", "parts"}) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(contentDir / folder, ec)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
            if (!doc.is_discarded()) CollectIds(doc, ids);
        }
    }
    return {ids.begin(), ids.end()};
}

std::vector<std::string> CheckTextIds(const fs::path& contentDir) {
    std::vector<std::string> problems;
    const std::map<std::string, std::set<std::string>> sheets = SheetKeys(contentDir, problems);
    std::set<std::string> used;
    for (const std::string& id : TextIdsUsedByContent(contentDir)) used.insert(id);
    for (std::string_view id : kCodeTextIds) used.insert(std::string(id));
    for (const auto& [code, keys] : sheets) {
        for (const std::string& id : used)
            if (!keys.count(id)) problems.push_back("strings/" + code + ".json: no text \"" + id + "\"");
        for (const std::string& key : keys)
            if (!used.count(key) && !BuiltByCode(key))
                problems.push_back("strings/" + code + ".json: \"" + key +
                                   "\" is used by no scene and no code");
    }
    return problems;
}

std::vector<std::string> CheckLabelsFit() {
    // The level HUD and other shared parts repeat in many scenes: each misfit is told once, with the
    // first scene that shows it.
    std::vector<std::string> problems;
    std::set<std::string> told;
    const std::string before = Localization::CurrentLanguage();
    for (const std::string& scene : Content::Get().SceneNames()) {
        for (std::string_view code : Localization::kLanguages) {
            if (!Localization::IsLoaded(code) || !Localization::SetCurrentLanguage(code)) continue;
            // Built afresh for each language, as a scene loaded in that language starts: sizes of other
            // languages do not carry over.
            Engine scratch;
            std::string error;
            scratch.world().ReplaceActiveScene(std::make_unique<Scene>(scene, -1), [&](Scene& s) {
                if (!Content::Get().BuildScene(scene, s, error)) return false;
                for (const std::unique_ptr<GameObject>& object : s.objects()) {
                    LocalizedText* localized = object->GetComponent<LocalizedText>();
                    Text* text = object->GetComponent<Text>();
                    RectTransform* rect = object->GetComponent<RectTransform>();
                    if (!localized || !text || !rect || object->GetComponent<TextMesh>()) continue;
                    localized->ChangedLanguage(std::string(code));
                    if (text->text.empty()) continue;
                    std::vector<std::string> misfits = {Misfit(*text, *rect)};
                    for (int percent : kScaledTextPercents)
                        misfits.push_back(MisfitAtScale(*text, *rect, percent));
                    for (const std::string& misfit : misfits) {
                        if (misfit.empty()) continue;
                        const std::string what = PathOf(*object) + " (" + std::string(code) + ", \"" +
                                                 localized->textId + "\"): " + misfit;
                        if (told.insert(what).second) problems.push_back(scene + ": " + what);
                    }
                }
                return false;
            });
        }
    }
    Localization::SetCurrentLanguage(before);
    return problems;
}

}  // namespace marbo::game
