#pragma once
#include <string>
#include <string_view>

namespace marbo {

/// Every number the code writes into a shown text goes through here, so a player reading Persian sees
/// Persian digits (U+06F0..U+06F9) and everyone else sees 0-9. Reads the localization layer's current
/// language at the call; a display refreshes with its own events.
std::string ShownNumber(long long value);
/// The text with each ASCII digit written in the current language's digits; other characters stay.
std::string ShownDigits(std::string_view text);
/// The same for a given language code ("FA" gives Persian digits; any other code leaves the text).
std::string DigitsFor(std::string_view languageCode, std::string_view text);

}  // namespace marbo
