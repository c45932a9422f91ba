#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font.h"

namespace marbo {

/// A string sheet that could not be used: which file and why.
struct SheetError {
    std::filesystem::path file;
    std::string message;
};

/// Where the current language is remembered between runs. The app connects it to its save store;
/// either function may be empty.
struct LanguagePersistence {
    std::function<std::string()> load;
    std::function<void(const std::string&)> save;
};

/// The process-wide localization layer: one string sheet per language, the current language, the
/// per-language font and a notification when the language changes.
///
/// Sheets are `<contentDir>/strings/<CODE>.json`:
///     { "font": "persian", "strings": { "KEY": "text", ... } }
/// where "font" (optional) is a logical name of the FontRegistry.
class Localization {
  public:
    /// The language codes the layer knows, in menu order.
    static constexpr std::array<std::string_view, 5> kLanguages = {"EN", "ES", "FR", "DE", "FA"};

    /// Replaces all sheets with those under `contentDir`/strings and chooses the starting language:
    /// the remembered one (through the persistence hook) when it is known and loaded, else the default
    /// language. Returns one error per sheet that is missing or malformed; the other sheets stay usable.
    static std::vector<SheetError> Load(const std::filesystem::path& contentDir);

    /// The text of `key` in the current language. A missing key returns the key itself and logs one
    /// warning per language and key.
    static std::string GetText(std::string_view key);
    /// True when the current language's sheet has `key`.
    static bool HasText(std::string_view key);

    /// A per-language asset by name; "font" is the only one: the current language's font, or empty
    /// when its sheet names none or the font cannot be loaded.
    static std::shared_ptr<Font> GetAsset(std::string_view name);
    /// The logical font name of the current language's sheet ("" when it names none).
    static std::string FontName();

    /// The current language's code, e.g. "EN".
    static std::string CurrentLanguage();
    /// Switches to a language: remembers it through the persistence hook, then calls the change
    /// handler. Refuses (false, warning in the log) a code that is not in kLanguages or has no loaded
    /// sheet. Switching to the current language succeeds and does nothing.
    static bool SetCurrentLanguage(std::string_view code);

    /// True for the five codes of kLanguages.
    static bool IsKnownLanguage(std::string_view code);
    /// True when the language's sheet loaded without error.
    static bool IsLoaded(std::string_view code);

    /// The language used when nothing is remembered (initially "EN"). Unknown codes are refused.
    /// Takes effect at the next Load.
    static bool SetDefaultLanguage(std::string_view code);
    /// Sets the hook that remembers the language across runs. Set it before Load; when sheets are
    /// already loaded a valid remembered language is applied at once (without the change handler).
    static void SetPersistence(LanguagePersistence persistence);
    /// Called after every switch that changed the language.
    static void SetChangeHandler(std::function<void()> handler);

    /// Forgets sheets, hooks, the default language and reported warnings (for tests and restarts).
    static void Reset();
};

}  // namespace marbo
