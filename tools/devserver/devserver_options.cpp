/*
 * Walks the argument list once, checking each option as it is met and writing its value into
 * Options, whose initial values serve as defaults. The first problem ends the walk with a message,
 * so out may then be half filled and should not be used. A repeated option overrides the earlier
 * one.
 */
#include "tools/devserver/devserver_options.h"

#include <charconv>
#include <string_view>

namespace marbo::devserver {
namespace {

// Accepts a whole decimal int with an optional minus; "+5", " 5", "12x" and an overflowing number
// give false. On "12x" out has already become 12, so callers must drop it after a failure.
bool ParseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

const char* UsageText() {
    return "usage: marbo-devserver [options]\n"
           "Serves the leaderboard protocol (below /lb/) and the ad-configuration endpoint\n"
           "(POST /cgi-bin/gset_adsdata_2.php) on 127.0.0.1 only, for local play and tests.\n"
           "The board codes come from the game's settings file; a request with another code gets 404.\n"
           "\n"
           "  --port N            port to listen on (default 8787; 0 picks a free one)\n"
           "  --db FILE           SQLite file keeping boards and ad configurations (default: in memory)\n"
           "  --settings FILE     settings file with the board codes (default: the game's content/settings.json)\n"
           "  --fault KIND        spoil every leaderboard answer: 500, slow, html, empty, truncated,\n"
           "                      malformed (a row with a bad score) or huge (a 2 MiB body)\n"
           "  --fault-delay-ms N  how long a slow answer waits (default 3000)\n"
           "  --help              show this text\n"
           "\n"
           "Once listening it prints \"marbo-devserver listening on http://127.0.0.1:PORT/\" on stdout.\n";
}

std::string ParseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. It does not look at the text: in "--db --help" the file is named
        // "--help".
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line is reported instead of
            // the help.
            out.help = true;
        } else if (a == "--port") {
            // The order matters: the range test reads out.port only once ParseInt has filled it.
            if (!value(v) || !ParseInt(v, out.port) || out.port < 0 || out.port > 65535)
                return "--port needs a number from 0 to 65535";
        } else if (a == "--db") {
            if (!value(out.db)) return "--db needs a file";
        } else if (a == "--settings") {
            if (!value(out.settings)) return "--settings needs a file";
        } else if (a == "--fault") {
            if (!value(v) || !ParseFault(v, out.fault)) return "--fault needs one of: 500 slow html empty truncated malformed huge";
        } else if (a == "--fault-delay-ms") {
            if (!value(v) || !ParseInt(v, out.faultDelayMs) || out.faultDelayMs < 0)
                return "--fault-delay-ms needs a number of milliseconds";
        } else {
            return "unknown option " + std::string(a);
        }
    }
    return {};
}

}  // namespace marbo::devserver
