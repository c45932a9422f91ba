/*
 * Turns key codes into names and names back into key codes. Both directions read one table built
 * from the key X-list, so a key added to that list gets its name here without further work. A
 * second table holds short spellings, tried when no enum name fits.
 */
#include "engine/input/key_code.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace marbo {
namespace {

#define MARBO_KEY_NAME_ITEM(name) #name,
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    MARBO_KEY_CODES(MARBO_KEY_NAME_ITEM)};
#undef MARBO_KEY_NAME_ITEM

struct Alias {
    std::string_view name;
    KeyCode key;
};

constexpr Alias kAliases[] = {
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"enter", KeyCode::KeypadEnter},
    {"back", KeyCode::Escape},
    {"page up", KeyCode::PageUp},
    {"page down", KeyCode::PageDown},
    {"left shift", KeyCode::LeftShift},
    {"right shift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl},
    {"right ctrl", KeyCode::RightControl},
    {"left alt", KeyCode::LeftAlt},
    {"right alt", KeyCode::RightAlt},
    {"-", KeyCode::Minus},
    {"=", KeyCode::Equals},
    {",", KeyCode::Comma},
    {".", KeyCode::Period},
    {"/", KeyCode::Slash},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a holds. The
    // casts are needed because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Starts at 1 to pass over None, so the text "None" counts as unknown.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (SameIgnoringCase(a.name, name)) return a.key;
    // "7" gives '7' - '0' = 7 and so Alpha7; this needs Alpha0 to Alpha9 to stay adjacent in the
    // key list.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    return std::nullopt;
}

}  // namespace marbo
