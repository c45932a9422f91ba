// The marbo executable's answers to command lines it cannot carry out: a clear message and a failing
// exit code, never a run that quietly does something else.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct AppRun {
    int exitCode = -1;
    std::string output;
};

// Runs the built app with `args` (already quoted for the shell), its saves in a scratch folder.
AppRun RunApp(const std::string& args) {
    const std::string command = std::string(MARBO_BINARY_DIR) + "/app/marbo " + args + " 2>&1";
    AppRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(CommandLine, RunsThatCannotDoWhatWasAskedSaySoAndFail) {
    const fs::path scratch = fs::temp_directory_path() / ("marbo_cli_" + std::to_string(::getpid()));
    fs::create_directories(scratch / "saves");
    const std::string saves = " --data-dir '" + (scratch / "saves").string() + "'";
    const std::string missingInput = (scratch / "no_such_input.txt").string();
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"--headless --scene lvl1 --frames 2 --input '" + scratch.string() + "'" + saves, 1,
         scratch.string() + ": is a folder, not an input script"},
        {"--headless --scene lvl1 --frames 2 --data-dir ''", 2, "--data-dir needs a directory"},
        {"--headless --frames 2 --window-size 800" + saves, 2,
         "--window-size needs WIDTHxHEIGHT, each from 16 to 16384"},
        {"--headless --frames 2 --window-size 0x600" + saves, 2,
         "--window-size needs WIDTHxHEIGHT, each from 16 to 16384"},
        {"--headless --scene ''", 2, "--scene needs a scene name"},
        {"--headless --frames 2 --content '" + (scratch / "no_content").string() + "'" + saves, 1,
         "no content folder " + (scratch / "no_content").string()},
        {"--headless --scene lvl1 --frames 2 --input '" + missingInput + "'" + saves, 1,
         missingInput + ": cannot open the input script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const AppRun run = RunApp(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_EQ(Count(RunApp("--headless --input '" + missingInput + "'" + saves).output, missingInput), 1u)
        << "the path is named once";
    fs::remove_all(scratch);
}

}  // namespace
