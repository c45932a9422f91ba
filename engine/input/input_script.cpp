/*
 * Converts between input events and the lines of a text script. LoadInputScript reads a whole file
 * and passes it to ParseInputScript, which tokenizes each line, checks its frame number and lets
 * LineParser fill the event. Errors travel back as text, empty meaning success, and gain a prefix
 * on the way: the line number, then the path. The first error ends parsing and empties the event
 * list, so a caller gets a full script or none. FormatInputEvent goes the other way and produces a
 * line from an event.
 */
#include "engine/input/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace marbo {
namespace {

// The view points into the line being parsed, so a token must not outlive that text.
struct Token {
    std::string_view text;
    size_t end;  // offset just past the token in its line
};

// Splits on runs of spaces and tabs, so a blank line gives no tokens and a token is never empty.
// For "5 text hi" the ends are 1, 6 and 9; the text command uses the second one to find where its
// raw text begins.
std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        out.push_back({line.substr(start, i - start), i});
    }
    return out;
}

// The whole token has to be consumed, so "12px" fails, and the isfinite test refuses "inf" and
// "nan", which from_chars accepts.
bool ParseFloat(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A number too large for int64_t fails through ec; "3.5" fails because p stops at the dot.
bool ParseInt(std::string_view s, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

/// Reads one line's command into `e`; returns an error text without the line prefix.
class LineParser {
  public:
    // Both arguments must outlive the parser: the line is a view and the tokens are held by
    // reference.
    LineParser(std::string_view line, const std::vector<Token>& tokens) : m_line(line), m_tokens(tokens) {}

    // Needs at least two tokens, which ParseInputScript checks beforehand; otherwise the
    // subtraction for args would wrap. Token 0 is the frame and token 1 the command, so arguments
    // begin at index 2. A branch must check args before it calls Arg, which has no bounds check.
    // On an error, e may already be partly filled.
    std::string Parse(InputEvent& e) {
        const std::string_view cmd = m_tokens[1].text;
        const size_t args = m_tokens.size() - 2;
        if (cmd == "down" || cmd == "up" || cmd == "move") {
            e.kind = cmd == "down" ? InputEventKind::PointerDown
                     : cmd == "up" ? InputEventKind::PointerUp
                                   : InputEventKind::PointerMove;
            if (args != 2 && args != 3) return "usage: FRAME " + std::string(cmd) + " X Y [BUTTON]";
            if (auto err = Position(2, e.position); !err.empty()) return err;
            // In "120 down 640 360 1" the button is token 4, so e.id becomes 1.
            if (args == 3) {
                int64_t b = 0;
                if (!ParseInt(Arg(4), b) || b < 0 || b > 2)
                    return "mouse button must be 0, 1 or 2, got " + Quote(Arg(4));
                e.id = static_cast<int>(b);
            }
            return {};
        }
        if (cmd == "touch") {
            if (args != 4) return "usage: FRAME touch ID down|move|up X Y";
            int64_t id = 0;
            // The range is checked on the 64-bit value, so a huge number cannot turn into a valid
            // id when it is narrowed to int.
            if (!ParseInt(Arg(2), id) || id < 0 || id > 1000) return Quote(Arg(2)) + " is not a finger id";
            e.id = static_cast<int>(id);
            const std::string_view phase = Arg(3);
            if (phase == "down")
                e.kind = InputEventKind::TouchDown;
            else if (phase == "move")
                e.kind = InputEventKind::TouchMove;
            else if (phase == "up")
                e.kind = InputEventKind::TouchUp;
            else
                return "touch phase must be down, move or up, got " + Quote(phase);
            return Position(4, e.position);
        }
        if (cmd == "key" || cmd == "keyup" || cmd == "navkey") {
            e.kind = cmd == "keyup" ? InputEventKind::KeyUp : InputEventKind::KeyDown;
            // key and navkey both give KeyDown; with the flag set, the input system counts the
            // press as pad input and skips captures and bindings.
            e.flag = cmd == "navkey";
            if (args != 1) return "usage: FRAME " + std::string(cmd) + " KEY";
            auto key = KeyCodeFromName(Arg(2));
            // A name that reads as None is refused as well, since the input system would ignore
            // the event without a word.
            if (!key || *key == KeyCode::None) return "unknown key " + Quote(Arg(2));
            e.key = *key;
            return {};
        }
        if (cmd == "pad" || cmd == "padup") {
            e.kind = cmd == "pad" ? InputEventKind::PadDown : InputEventKind::PadUp;
            if (args != 1) return "usage: FRAME " + std::string(cmd) + " BUTTON";
            auto button = PadButtonFromName(Arg(2));
            if (!button) return "unknown pad button " + Quote(Arg(2));
            e.id = static_cast<int>(*button);
            return {};
        }
        if (cmd == "text") {
            e.kind = InputEventKind::Text;
            // Everything after the one space that follows the command, spaces included.
            const size_t start = m_tokens[1].end + 1;
            if (args == 0 || start > m_line.size()) return "usage: FRAME text TEXT";
            e.text = std::string(m_line.substr(start));
            return {};
        }
        if (cmd == "swipe") {
            e.kind = InputEventKind::Swipe;
            // A start needs both coordinates or neither, so two arguments are an error.
            if (args != 1 && args != 3)
                return "usage: FRAME swipe RightForward|LeftForward|RightBack|LeftBack [X Y]";
            auto d = ScreenDiagonalFromName(Arg(2));
            if (!d)
                return "unknown swipe direction " + Quote(Arg(2)) +
                       " (expected RightForward, LeftForward, RightBack or LeftBack)";
            e.diagonal = *d;
            if (args == 3) {
                e.hasPosition = true;
                return Position(3, e.position);
            }
            return {};
        }
        if (cmd == "focus" || cmd == "pause") {
            e.kind = cmd == "focus" ? InputEventKind::Focus : InputEventKind::Pause;
            // The count is tested first so that Arg(2) is not read when the line has no argument.
            if (args != 1 || (Arg(2) != "0" && Arg(2) != "1"))
                return Quote(cmd) + " takes 0 or 1" + (args == 1 ? ", got " + Quote(Arg(2)) : std::string());
            e.flag = Arg(2) == "1";
            return {};
        }
        if (cmd == "accel") {
            e.kind = InputEventKind::Acceleration;
            if (args != 3) return "usage: FRAME accel X Y Z";
            for (int i = 0; i < 3; ++i)
                if (!ParseFloat(Arg(2 + i), e.vector[i])) return Quote(Arg(2 + i)) + " is not a number";
            return {};
        }
        if (cmd == "resize") {
            e.kind = InputEventKind::Resize;
            if (args != 2) return "usage: FRAME resize WIDTH HEIGHT";
            if (auto err = Position(2, e.position); !err.empty()) return err;
            // InputSystem::SetScreenSize drops such sizes silently; refusing them here points to
            // the line instead.
            if (e.position.x <= 0 || e.position.y <= 0) return "screen size must be positive";
            return {};
        }
        if (cmd == "quit") {
            e.kind = InputEventKind::Quit;
            return args == 0 ? std::string() : "usage: FRAME quit";
        }
        return "unknown command " + Quote(cmd);
    }

  private:
    std::string_view Arg(size_t i) const { return m_tokens[i].text; }
    // Reads X from token `first` and Y from the one after it; the caller has made sure that both
    // exist. If Y is bad, X has already been stored.
    std::string Position(size_t first, Vec2& out) const {
        for (int i = 0; i < 2; ++i)
            if (!ParseFloat(Arg(first + static_cast<size_t>(i)), out[i]))
                return Quote(Arg(first + static_cast<size_t>(i))) + " is not a number";
        return {};
    }

    std::string_view m_line;
    const std::vector<Token>& m_tokens;
};

// Without a precision, to_chars writes the shortest text that from_chars reads back as the same
// float, so 0.1f becomes "0.1" and a recorded position replays exactly.
std::string FormatNumber(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

std::string FormatPosition(Vec2 p) {
    return FormatNumber(p.x) + " " + FormatNumber(p.y);
}

}  // namespace

InputScript ParseInputScript(std::string_view text) {
    InputScript script;
    // Starting at the lowest permitted frame lets the first line pass the order check.
    int64_t previousFrame = 1;
    size_t lineNumber = 0;
    size_t pos = 0;
    // The loop ends once pos is past the size. For "1 quit" without a line break, eol is 6 and pos
    // becomes 7. A text that ends in a line break gives one more, empty line, which is skipped.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Blank and comment lines are counted too, so an error names the line an editor shows.
        ++lineNumber;
        // Tokenize does not treat '\r' as a space, so in a file with CRLF line ends it would stick
        // to the last argument.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<Token> tokens = Tokenize(line);
        if (tokens.empty() || tokens[0].text[0] == '#') continue;

        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        int64_t frame = 0;
        if (!ParseInt(tokens[0].text, frame)) {
            script.error = where + "expected a frame number, got " + Quote(tokens[0].text);
            break;
        }
        if (frame < 1) {
            script.error = where + "frame numbers start at 1, got " + std::to_string(frame);
            break;
        }
        // Equal frames pass: several events may share a frame and keep the order of their lines.
        if (frame < previousFrame) {
            script.error = where + "frame " + std::to_string(frame) + " comes before frame " +
                           std::to_string(previousFrame) + " of an earlier line";
            break;
        }
        if (tokens.size() < 2) {
            script.error = where + "missing command after the frame number";
            break;
        }
        ScriptedEvent ev{frame, {}};
        if (std::string err = LineParser(line, tokens).Parse(ev.event); !err.empty()) {
            script.error = where + err;
            break;
        }
        previousFrame = frame;
        script.events.push_back(std::move(ev));
    }
    // A break above leaves the events of the earlier lines in the list; a broken script must not
    // play halfway.
    if (!script.ok()) script.events.clear();
    return script;
}

InputScript LoadInputScript(const std::filesystem::path& path) {
    std::error_code ec;
    // Some platforms let a folder be opened as a stream, so it is caught before the open. With ec
    // the call does not throw, and a missing path goes on to the open check below.
    if (std::filesystem::is_directory(path, ec)) {
        InputScript s;
        s.error = path.string() + ": is a folder, not an input script";
        return s;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        InputScript s;
        s.error = path.string() + ": cannot open the input script";
        return s;
    }
    std::ostringstream text;
    text << in.rdbuf();
    InputScript s = ParseInputScript(text.str());
    if (!s.ok()) s.error = path.string() + ": " + s.error;
    return s;
}

// The counterpart of LineParser::Parse: a command's spelling and argument order must change in
// both together, or recordings no longer load.
std::string FormatInputEvent(const InputEvent& e) {
    // Button 0 is left out, so id 0 gives "down 640 360" and id 1 gives "down 640 360 1".
    const std::string button = e.id != 0 ? " " + std::to_string(e.id) : std::string();
    switch (e.kind) {
        case InputEventKind::PointerDown:
            return "down " + FormatPosition(e.position) + button;
        case InputEventKind::PointerUp:
            return "up " + FormatPosition(e.position) + button;
        case InputEventKind::PointerMove:
            return "move " + FormatPosition(e.position) + button;
        case InputEventKind::TouchDown:
            return "touch " + std::to_string(e.id) + " down " + FormatPosition(e.position);
        case InputEventKind::TouchMove:
            return "touch " + std::to_string(e.id) + " move " + FormatPosition(e.position);
        case InputEventKind::TouchUp:
            return "touch " + std::to_string(e.id) + " up " + FormatPosition(e.position);
        case InputEventKind::KeyDown:
            return (e.flag ? "navkey " : "key ") + std::string(KeyCodeName(e.key));
        case InputEventKind::KeyUp:
            return "keyup " + std::string(KeyCodeName(e.key));
        case InputEventKind::PadDown:
            return "pad " + std::string(PadButtonName(static_cast<PadButton>(e.id)));
        case InputEventKind::PadUp:
            return "padup " + std::string(PadButtonName(static_cast<PadButton>(e.id)));
        case InputEventKind::Text:
            return "text " + e.text;
        case InputEventKind::Swipe:
            return "swipe " + std::string(ScreenDiagonalName(e.diagonal)) +
                   (e.hasPosition ? " " + FormatPosition(e.position) : std::string());
        case InputEventKind::Focus:
            return e.flag ? "focus 1" : "focus 0";
        case InputEventKind::Pause:
            return e.flag ? "pause 1" : "pause 0";
        case InputEventKind::Acceleration:
            return "accel " + FormatNumber(e.vector.x) + " " + FormatNumber(e.vector.y) + " " +
                   FormatNumber(e.vector.z);
        case InputEventKind::Resize:
            return "resize " + FormatPosition(e.position);
        case InputEventKind::Quit:
            return "quit";
    }
    // The switch has no default, which lets a compiler warn about a kind without a case; this
    // return covers values outside the enum's list.
    return "quit";
}

}  // namespace marbo
