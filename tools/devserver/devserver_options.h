#pragma once
#include <string>

#include "tools/devserver/leaderboard_service.h"

namespace marbo::devserver {

/// The command line of marbo-devserver.
struct Options {
    int port = 8787;
    std::string db = ":memory:";
    std::string settings;
    Fault fault = Fault::None;
    int faultDelayMs = 3000;
    bool help = false;
};

/// Parses the arguments; an empty text on success, otherwise what is wrong.
std::string ParseOptions(int argc, char** argv, Options& out);
const char* UsageText();

}  // namespace marbo::devserver
