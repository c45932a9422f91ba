/*
 * Formats integers as ASCII decimal text, then swaps the digits for Persian ones when the language
 * code is exactly "FA".
 */
#include "engine/text/shown_number.h"

#include "engine/text/localization.h"

namespace marbo {

std::string DigitsFor(std::string_view languageCode, std::string_view text) {
    if (languageCode != "FA") return std::string(text);
    std::string out;
    // Each Persian digit takes two bytes, so "12" grows to four; doubling covers text made only of
    // digits.
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // U+06F0 + d in UTF-8: 0xDB, 0xB0 + d.
            out += static_cast<char>(0xDB);
            out += static_cast<char>(0xB0 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::string ShownDigits(std::string_view text) {
    return DigitsFor(Localization::CurrentLanguage(), text);
}

std::string ShownNumber(long long value) {
    return ShownDigits(std::to_string(value));
}

}  // namespace marbo
