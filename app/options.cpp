/*
 * Turns the command line into an AppOptions and holds the help text printed for it. ParseOptions
 * walks argv once from left to right, writes straight into the caller's struct and returns at the
 * first bad argument with a message; an empty string means success. Flags with a value take the
 * next argument through one shared lambda, and numbers then go through ToInt. A flag given twice
 * keeps its last value. Which flags make sense together is not checked here.
 */
#include "options.h"

#include <charconv>
#include <cstring>

#include "engine/render/colour_vision.h"

namespace {
bool ToInt(const char* s, long long& out) {
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

// One string literal with static lifetime, so the caller frees nothing. The list is kept by hand:
// a flag added to ParseOptions appears here only if a line is written for it.
const char* UsageText() {
    return "Usage: marbo [options]\n"
           "  --headless          run without a window, GL or audio device (fixed 1/60 s frames)\n"
           "  --scene NAME        start in this scene instead of the first one of the build order\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the engine's random generator\n"
           "  --data-dir DIR      keep saves in DIR instead of the user's data directory\n"
           "  --input FILE        play a scripted input stream\n"
           "  --record FILE       record this session's input in the same format\n"
           "  --screenshot FILE   after the last frame, write it as a PNG\n"
           "  --colour-vision V   write the screenshot as seen with protanopia, deuteranopia or tritanopia\n"
           "  --window-size WxH   open the window (or draw the screenshot) W by H pixels, e.g. 1920x1080\n"
           "  --content DIR       read content from DIR\n"
           "  --check-content     load every scene and data asset, print each problem\n"
           "  --play-solutions    play every level headless from its recorded solution\n"
           "  --bench             with --play-solutions: print simulated against wall time\n"
           "  --record-hashes     with --play-solutions: record each level's end state beside its solution\n"
           "  --export-save FILE  write a copy of the saves to FILE and stop\n"
           "  --import-save FILE  replace the saves with the copy in FILE (checked first; the old saves are\n"
           "                      kept as the newest backup) and stop\n"
           "  --stats             print frame time, draw calls, triangles, heap allocations per frame and\n"
           "                      memory (every 5 s in a window, and when the run ends)\n"
           "  --help              show this text\n";
}

// Fields whose flag is absent keep what the caller put there, so o should arrive with its
// defaults. After an error it may be partly filled.
std::string ParseOptions(int argc, char** argv, AppOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An empty value is refused too: `--data-dir ""` must not quietly mean the player's own saves.
        auto value = [&](std::string& out) -> bool {
            // On failure neither i nor out changes. On success i moves onto the value, and the
            // loop's own ++i then steps past it. The next argument is taken as it stands, even
            // when it begins with a dash.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
            out = argv[++i];
            return true;
        };
        // Holds values that must be converted first; plain text options go directly into their
        // field.
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--play-solutions") o.playSolutions = true;
        else if (a == "--bench") o.bench = true;
        else if (a == "--record-hashes")
            o.recordHashes = true;
        else if (a == "--stats")
            o.stats = true;
        else if (a == "--scene") {
            if (!value(o.scene)) return "--scene needs a scene name";
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return "--data-dir needs a directory";
        } else if (a == "--input") {
            if (!value(o.inputFile)) return "--input needs a file";
        } else if (a == "--record") {
            if (!value(o.recordFile)) return "--record needs a file";
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return "--screenshot needs a file";
        } else if (a == "--colour-vision") {
            // The name is tried here so that a misspelt one is refused before any content is
            // loaded. It is stored as text and looked up again when the screenshot is written.
            if (!value(o.colourVision) || !marbo::ColourVisionFromName(o.colourVision))
                return "--colour-vision needs protanopia, deuteranopia or tritanopia";
        } else if (a == "--export-save") {
            if (!value(o.exportSave)) return "--export-save needs a file";
        } else if (a == "--import-save") {
            if (!value(o.importSave)) return "--import-save needs a file";
        } else if (a == "--window-size") {
            long long w = 0, h = 0;
            // A missing value and one without an x both end as npos and share one message. For
            // 1920x1080, x is 4, leaving "1920" and "1080".
            const size_t x = value(v) ? v.find('x') : std::string::npos;
            // npos is tested first, so the substr calls run only with a real position. "800x"
            // leaves an empty height and "10x20x30" leaves "20x30", and ToInt refuses both. The
            // limits are compared as long long, before narrowing.
            if (x == std::string::npos || !ToInt(v.substr(0, x).c_str(), w) ||
                !ToInt(v.substr(x + 1).c_str(), h) || w < 16 || h < 16 || w > 16384 || h > 16384)
                return "--window-size needs WIDTHxHEIGHT, each from 16 to 16384";
            o.windowSize = std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
        } else if (a == "--content") {
            if (!value(o.contentDir)) return "--content needs a directory";
        } else if (a == "--frames" || a == "--seed") {
            long long n = 0;
            // The upper bound is the largest 32-bit int, so both casts below keep the value.
            // Refusing negatives keeps -1 free to mean that no frame limit was given.
            if (!value(v) || !ToInt(v.c_str(), n) || n < 0 || n > 0x7fffffff)
                return a + " needs a whole number from 0 to 2147483647";
            // A seed of 0 still fills the optional, so it differs from giving no seed at all.
            if (a == "--frames") o.frames = static_cast<int>(n);
            else o.seed = static_cast<unsigned>(n);
        } else {
            // Stray words without dashes end up here too, as no positional arguments are accepted.
            return "unknown option " + a;
        }
    }
    return {};
}
