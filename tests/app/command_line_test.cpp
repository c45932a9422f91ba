// The marbo executable's answers to command lines it cannot carry out: a clear message and a failing
// exit code, never a run that quietly does something else.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 if the command could not be started or did not end by a normal exit; no
// real exit code can equal it.
struct AppRun {
    int exitCode = -1;
    std::string output;
};

// Runs the built app with `args` (already quoted for the shell), its saves in a scratch folder.
AppRun RunApp(const std::string& args) {
    // The pipe carries standard output only, so standard error is merged into it and a message is
    // found on either stream.
    const std::string command = std::string(MARBO_BINARY_DIR) + "/app/marbo " + args + " 2>&1";
    AppRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // The output is read to its end before pclose; a program with more to say than the pipe holds
    // would otherwise not get to finish normally.
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, and WEXITSTATUS has a meaning only
    // when WIFEXITED holds.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Counts matches that don't overlap, as each search resumes behind the last match: "aa" occurs
// twice in "aaaa", not three times. The part must not be empty, or the search would never move on.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(CommandLine, RunsThatCannotDoWhatWasAskedSaySoAndFail) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path scratch = fs::temp_directory_path() / ("marbo_cli_" + std::to_string(::getpid()));
    fs::create_directories(scratch / "saves");
    // Single quotes keep a temporary path with spaces together as one shell argument.
    const std::string saves = " --data-dir '" + (scratch / "saves").string() + "'";
    const std::string missingInput = (scratch / "no_such_input.txt").string();
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    // Exit code 2 stands for an option whose value is malformed, 1 for a well-formed one whose
    // file or folder cannot be used. Of the two bad window sizes, 800 has no height and 0x600 has
    // a width below 16.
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
        // Names the failing command line in the report, as all cases share the same two checks.
        SCOPED_TRACE(c.args);
        const AppRun run = RunApp(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_EQ(Count(RunApp("--headless --input '" + missingInput + "'" + saves).output, missingInput), 1u)
        << "the path is named once";
    fs::remove_all(scratch);
}

// Exports from one data folder, imports into another, then offers a text file to the second folder
// and compares its database before and after.
TEST(CommandLine, SavesGoOutAndComeBackInWholeAndABadFileReplacesNothing) {
    const fs::path scratch = fs::temp_directory_path() / ("marbo_cli_saves_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run could otherwise supply old saves.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const std::string first = " --data-dir '" + (scratch / "first").string() + "'";
    const std::string second = " --data-dir '" + (scratch / "second").string() + "'";
    const std::string copy = (scratch / "copy.db").string();

    // The saves of one data folder go out and into a second one.
    const AppRun exported = RunApp("--export-save '" + copy + "'" + first);
    // Stops the test here, because the import below needs the exported copy.
    ASSERT_EQ(exported.exitCode, 0) << exported.output;
    EXPECT_NE(exported.output.find("saves exported to " + copy), std::string::npos) << exported.output;
    const AppRun imported = RunApp("--import-save '" + copy + "'" + second);
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_NE(imported.output.find("saves imported from " + copy), std::string::npos) << imported.output;
    // The sizes must agree; file_size throws, and so fails the test, if the import created no
    // database.
    EXPECT_EQ(fs::file_size(scratch / "second" / "marbo.db"), fs::file_size(copy));

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // app opens it.
    std::ofstream(scratch / "notes.txt") << "Diamond=99999\n";
    const std::string before =
        (std::ostringstream() << std::ifstream(scratch / "second" / "marbo.db").rdbuf()).str();
    const AppRun refused = RunApp("--import-save '" + (scratch / "notes.txt").string() + "'" + second);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("nothing was replaced"), std::string::npos) << refused.output;
    const std::string after =
        (std::ostringstream() << std::ifstream(scratch / "second" / "marbo.db").rdbuf()).str();
    // Compared inside EXPECT_TRUE, so a failure does not print two binary databases.
    EXPECT_TRUE(before == after) << "a refused file changes nothing";
    fs::remove_all(scratch);
}

}  // namespace
