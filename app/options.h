#pragma once
#include <optional>
#include <string>
#include <utility>

/// What the command line asked for.
struct AppOptions {
    bool headless = false;
    bool help = false;
    bool checkContent = false;
    bool playSolutions = false;
    bool bench = false;
    bool recordHashes = false;
    bool stats = false;
    std::string scene;
    int frames = -1;  // -1: run until quit
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string inputFile;
    std::string recordFile;
    std::string screenshot;
    /// `--colour-vision NAME`: the screenshot as a viewer with that deficiency sees it.
    std::string colourVision;
    std::string contentDir;
    std::string exportSave;
    std::string importSave;
    /// `--window-size WxH`: the window's (or the screenshot's) size in pixels.
    std::optional<std::pair<int, int>> windowSize;
};

/// Parses argv; returns an error text for an unknown flag or a missing or bad value.
std::string ParseOptions(int argc, char** argv, AppOptions& out);
const char* UsageText();
