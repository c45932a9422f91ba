/*
 * Loads one JSON string sheet per language and answers text, font and language queries from
 * whichever sheet is current. Load reads and validates each file, stores the sheets that pass,
 * then picks the starting language. Text and font lookups go through CurrentSheet, so a language
 * switch takes effect at the next call. Sheets, current and default language, hooks and already
 * reported keys share one process-wide state. Sheets must be loaded before SetCurrentLanguage can
 * succeed, while the default language and the persistence hook should be set before Load, which
 * consults both.
 */
#include "engine/text/localization.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/text/font_registry.h"

namespace marbo {
namespace {

struct Sheet {
    std::unordered_map<std::string, std::string> strings;
    std::string font;
};

struct LocalizationState {
    // The transparent comparator lets IsLoaded search with a string_view without building a
    // string. Sheet::strings has no such lookup, so GetText and HasText convert the key first.
    std::map<std::string, Sheet, std::less<>> sheets;
    std::string current = "EN";
    std::string defaultLanguage = "EN";
    LanguagePersistence persistence;
    std::function<void()> changeHandler;
    std::set<std::string, std::less<>> reportedMissing;
};

// Constructed at the first call, so it is ready even for callers that run during static
// initialisation.
LocalizationState& State() {
    static LocalizationState state;
    return state;
}

// Null when the current language has no sheet, for example before Load. The pointer refers into
// the sheet map and dies with the next Load or Reset, so callers use it at once and do not keep
// it.
const Sheet* CurrentSheet() {
    auto it = State().sheets.find(State().current);
    return it == State().sheets.end() ? nullptr : &it->second;
}

/// nlohmann prefixes its messages with an id such as "[json.exception.parse_error.101] ".
std::string JsonMessage(const std::exception& e) {
    std::string text = e.what();
    if (!text.empty() && text.front() == '[') {
        const std::size_t close = text.find("] ");
        if (close != std::string::npos) text.erase(0, close + 2);
    }
    return text;
}

std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error) {
    // Binary mode avoids newline translation, so positions in parse errors match the bytes of the
    // file.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the string sheet";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::exception& e) {
        error = JsonMessage(e);
        return std::nullopt;
    }
}

bool ReadStrings(const nlohmann::json& value, Sheet& sheet, std::string& error) {
    if (!value.is_object()) {
        error = "field 'strings' must be an object of texts";
        return false;
    }
    for (const auto& [key, text] : value.items()) {
        if (!text.is_string()) {
            error = "text '" + key + "' must be a string";
            return false;
        }
        sheet.strings[key] = text.get<std::string>();
    }
    return true;
}

bool ReadFont(const nlohmann::json& value, Sheet& sheet, std::string& error) {
    if (!value.is_string()) {
        error = "field 'font' must be a string";
        return false;
    }
    sheet.font = value.get<std::string>();
    // Checking the name here turns a misspelt font into a load error for this sheet instead of a
    // failure when the font is first requested.
    if (!FontRegistry::IsKnown(sheet.font)) {
        error = "unknown font '" + sheet.font + "'";
        return false;
    }
    return true;
}

// Stops at the first problem and returns nothing. The half-filled sheet is local, so a file with
// one bad text never becomes partly usable.
std::optional<Sheet> ReadSheet(const std::filesystem::path& file, std::string& error) {
    const std::optional<nlohmann::json> root = ReadJson(file, error);
    if (!root) return std::nullopt;
    if (!root->is_object()) {
        error = "the sheet must be a JSON object";
        return std::nullopt;
    }
    Sheet sheet;
    for (const auto& [field, value] : root->items()) {
        if (field == "font") {
            if (!ReadFont(value, sheet, error)) return std::nullopt;
        } else if (field == "strings") {
            if (!ReadStrings(value, sheet, error)) return std::nullopt;
        } else {
            error = "unknown field '" + field + "'";
            return std::nullopt;
        }
    }
    if (!root->contains("strings")) {
        error = "missing field 'strings'";
        return std::nullopt;
    }
    return sheet;
}

std::string RememberedLanguage() {
    const LanguagePersistence& p = State().persistence;
    return p.load ? p.load() : std::string();
}

}  // namespace

std::vector<SheetError> Localization::Load(const std::filesystem::path& contentDir) {
    LocalizationState& s = State();
    s.sheets.clear();
    // Cleared with the sheets so that keys still missing after a reload are reported again.
    s.reportedMissing.clear();
    std::vector<SheetError> errors;
    for (std::string_view code : kLanguages) {
        const std::filesystem::path file = contentDir / "strings" / (std::string(code) + ".json");
        std::string error;
        if (std::optional<Sheet> sheet = ReadSheet(file, error))
            s.sheets.emplace(std::string(code), std::move(*sheet));
        else
            errors.push_back({file, error});
    }

    // An absent hook or a first run yields an empty string. That is never a key of the sheet map,
    // so the choice moves on to the default. If that is not loaded either, the first loaded code
    // in kLanguages order wins: with only DE and FA loaded, DE is chosen. With no sheets at all
    // the current code stays as it was.
    const std::string remembered = RememberedLanguage();
    if (IsLoaded(remembered))
        s.current = remembered;
    else if (IsLoaded(s.defaultLanguage))
        s.current = s.defaultLanguage;
    else if (!s.sheets.empty())
        for (std::string_view code : kLanguages)
            if (IsLoaded(code)) {
                s.current = std::string(code);
                break;
            }
    return errors;
}

std::string Localization::GetText(std::string_view key) {
    if (const Sheet* sheet = CurrentSheet()) {
        auto it = sheet->strings.find(std::string(key));
        if (it != sheet->strings.end()) return it->second;
    }
    std::string reportKey = State().current + ":" + std::string(key);
    // insert reports true only for a new entry, so "FA:TITLE" is logged once however often the
    // text is drawn, while "DE:TITLE" still gets its own warning.
    if (State().reportedMissing.insert(std::move(reportKey)).second)
        Log::Warning("Localization: missing text '" + std::string(key) + "' in " + State().current);
    return std::string(key);
}

bool Localization::HasText(std::string_view key) {
    const Sheet* sheet = CurrentSheet();
    return sheet && sheet->strings.count(std::string(key)) > 0;
}

std::shared_ptr<Font> Localization::GetAsset(std::string_view name) {
    if (name != "font") return nullptr;
    const std::string font = FontName();
    return font.empty() ? nullptr : FontRegistry::Get(font);
}

std::string Localization::FontName() {
    const Sheet* sheet = CurrentSheet();
    return sheet ? sheet->font : std::string();
}

std::string Localization::CurrentLanguage() {
    return State().current;
}

bool Localization::SetCurrentLanguage(std::string_view code) {
    if (!IsKnownLanguage(code)) {
        Log::Warning("Localization: unknown language code '" + std::string(code) + "'");
        return false;
    }
    if (!IsLoaded(code)) {
        Log::Warning("Localization: no string sheet loaded for " + std::string(code));
        return false;
    }
    LocalizationState& s = State();
    if (s.current == code) return true;
    // The order matters: the new code is stored first, then saved, then announced, so a handler
    // that calls GetText already receives the new language.
    s.current = std::string(code);
    if (s.persistence.save) s.persistence.save(s.current);
    // A copy, so a handler that replaces itself does not destroy the function while it runs.
    if (std::function<void()> handler = s.changeHandler) handler();
    return true;
}

bool Localization::IsKnownLanguage(std::string_view code) {
    for (std::string_view known : kLanguages)
        if (known == code) return true;
    return false;
}

bool Localization::IsLoaded(std::string_view code) {
    return State().sheets.find(code) != State().sheets.end();
}

bool Localization::SetDefaultLanguage(std::string_view code) {
    if (!IsKnownLanguage(code)) {
        Log::Warning("Localization: unknown language code '" + std::string(code) + "'");
        return false;
    }
    // Only the code is checked, not whether its sheet is loaded, because this may run before Load.
    // Load makes that check when it needs the default.
    State().defaultLanguage = std::string(code);
    return true;
}

void Localization::SetPersistence(LanguagePersistence persistence) {
    State().persistence = std::move(persistence);
    // Before Load no sheet exists, so this changes nothing and Load asks the hook again itself. An
    // empty or unloaded code leaves the current language alone.
    const std::string remembered = RememberedLanguage();
    if (IsLoaded(remembered)) State().current = remembered;
}

void Localization::SetChangeHandler(std::function<void()> handler) {
    State().changeHandler = std::move(handler);
}

void Localization::Reset() {
    // Assigns into the same static object, so references from State() stay valid, but pointers to
    // sheets do not. The current language returns to "EN".
    State() = LocalizationState{};
}

}  // namespace marbo
