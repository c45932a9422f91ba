/*
 * Turns player names into path text and leaderboard answers into entries or scores. Both answer
 * parsers leave the number check to ParseLenientInt and pass its failure on as an empty optional,
 * which lets the client keep its previous data.
 */
#include "game/online/leaderboard_text.h"

#include <pugixml.hpp>

#include <climits>

namespace marbo::game {
namespace {

bool Reserved(unsigned char c) {
    static constexpr std::string_view kReserved = "!\"#$%&'+,/:;<=>?@[\\]^`{|}";
    return c < 0x20 || c > 0x7E || kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string EscapeLeaderboardName(std::string_view name) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char ch : name) {
        // Unsigned, because `c >> 4` indexes kHex and a negative char would give a negative index.
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (Reserved(c)) {
            // "é" in UTF-8 is C3 A9 and becomes "%c3%a9". A real "+" becomes "%2b", which keeps it
            // distinct from a space.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::optional<int> ParseLenientInt(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops long before `value` could overflow, however many digits follow. One above INT_MAX
        // is let through because -2147483648 is valid; without the minus sign the range check
        // below refuses it.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::vector<Highscore>> ParsePipeList(std::string_view text, bool isInfi1) {
    std::vector<Highscore> out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline leaves `text` empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank lines are skipped, so an empty answer is a valid empty list and not a failure.
        if (line.empty()) continue;
        const size_t bar = line.find('|');
        if (bar == std::string_view::npos) return std::nullopt;
        const std::string_view rest = line.substr(bar + 1);
        // Only the field after the name is read: "ann|1500|30" gives 1500. With no second bar,
        // find returns npos and substr takes the whole rest.
        const std::optional<int> score = ParseLenientInt(rest.substr(0, rest.find('|')));
        if (!score) return std::nullopt;
        out.emplace_back(std::string(line.substr(0, bar)), *score, isInfi1);
    }
    return out;
}

std::optional<int> ParseFirstXmlScore(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    const pugi::xml_node score =
        doc.find_node([](const pugi::xml_node& n) { return n.type() == pugi::node_element && std::string_view(n.name()) == "score"; });
    if (!score) return std::nullopt;
    // An empty element has no child; pugixml then gives an empty string, which ParseLenientInt
    // refuses.
    return ParseLenientInt(score.first_child().value());
}

}  // namespace marbo::game
