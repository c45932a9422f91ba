#include "engine/content/json_file.h"

#include <fstream>
#include <sstream>

namespace marbo {
namespace {

// Arrays and objects nested deeper than this are refused: nothing the game writes comes near it, and the
// readers that walk a document (copies, the object reader) recurse once per level.
constexpr size_t kMaxJsonDepth = 512;

// The library's document builder, told to stop rather than throw, that also notes where the text went
// wrong and why, and refuses nesting past kMaxJsonDepth. Every failure of the text (bad syntax, a number
// too large for a double, too deep) ends here with the offset reached.
class CheckedDomBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

  public:
    explicit CheckedDomBuilder(nlohmann::json& out) : Base(out, false) {}

    bool start_object(std::size_t n) { return Enter() && Base::start_object(n); }
    bool start_array(std::size_t n) { return Enter() && Base::start_array(n); }
    bool end_object() {
        --m_depth;
        return Base::end_object();
    }
    bool end_array() {
        --m_depth;
        return Base::end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        m_failed = true;
        m_position = position;
        m_outOfRange = e.id == 406;
        // A number out of range is read to its end before it is judged: point at its first character.
        if (m_outOfRange && token.size() <= position) m_position = position - token.size() + 1;
        return false;
    }

    bool failed() const { return m_failed || m_tooDeep; }
    bool tooDeep() const { return m_tooDeep; }
    bool outOfRange() const { return m_outOfRange; }
    std::size_t position() const { return m_position; }

  private:
    bool Enter() {
        if (++m_depth <= kMaxJsonDepth) return true;
        m_tooDeep = true;
        return false;
    }

    size_t m_depth = 0;
    bool m_failed = false;
    bool m_tooDeep = false;
    bool m_outOfRange = false;
    std::size_t m_position = 0;
};

std::string LineAndColumn(const std::string& text, std::size_t offset) {
    const size_t at = std::min(offset > 0 ? offset - 1 : 0, text.size());
    int line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset just past the opening bracket that goes `depth` levels deep, for the error's position.
std::size_t OffsetOfDepth(const std::string& text, size_t depth) {
    size_t level = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++level == depth) return i + 1;
        } else if (c == '}' || c == ']') {
            --level;
        }
    }
    return text.size();
}

}  // namespace

std::string ParseJson(const std::string& text, const std::string& file, nlohmann::json& out) {
    out = nlohmann::json();
    CheckedDomBuilder builder(out);
    const bool ok = nlohmann::json::sax_parse(text, &builder);
    if (ok && !builder.failed()) return {};
    out = nlohmann::json();
    std::string why;
    std::size_t at = builder.position();
    if (builder.tooDeep()) {
        at = OffsetOfDepth(text, kMaxJsonDepth + 1);
        why = ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else if (builder.outOfRange()) {
        why = ": number out of range";
    }
    return file + ": malformed JSON at " + LineAndColumn(text, at) + why;
}

std::string ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot be read";
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), file.string(), out);
}

}  // namespace marbo
