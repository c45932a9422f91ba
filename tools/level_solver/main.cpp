// marbo-solver: the fewest hops that win each level board with every diamond.
//
//   marbo-solver [--content DIR] lvl21 lvl25     the optimum and one optimal sequence of swipes per board
//   marbo-solver [--content DIR] --check          every catalogue level against its limit and solution
#include <cstdio>
#include <string>
#include <vector>

#include "tools/level_solver/level_solver.h"

using namespace marbo::solver;

// Exit status is 2 for a bad option, 1 when a check finds problems or a named board yields no
// solution, and 0 otherwise.
int main(int argc, char** argv) {
    std::filesystem::path content = MARBO_CONTENT_DIR;
    bool check = false;
    std::vector<std::string> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A trailing "--content" with no directory after it fails this test and falls through to
        // the "--" case, which prints the usage.
        if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (a == "--check")
            check = true;
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: marbo-solver [--content DIR] (--check | scene...)\n");
            return 2;
        } else
            scenes.push_back(a);
    }
    // Check mode returns before the scene loop, so scene names given beside --check are ignored.
    if (check) {
        int problems = 0;
        for (const LevelCheck& c : CheckCatalogue(content)) {
            if (!c.skipped.empty())
                std::printf("%-6s not modelled: %s\n", c.scene.c_str(), c.skipped.c_str());
            else if (c.optimum >= 0)
                std::printf("%-6s fewest hops %d, limit %d, solution %d\n", c.scene.c_str(), c.optimum, c.limit,
                            c.solutionHops);
            // Runs for skipped levels too; being skipped does not by itself raise the exit status.
            for (const std::string& p : c.problems) std::printf("%s\n", p.c_str()), ++problems;
        }
        return problems ? 1 : 0;
    }
    int failed = 0;
    for (const std::string& scene : scenes) {
        const BoardRead read = ReadBoard(content, scene);
        if (!read.board) {
            // The joined string is a temporary that lives until the end of this full expression,
            // so its c_str() stays valid through printf; don't store the pointer first.
            std::printf("%s: %s\n", scene.c_str(), read.error.empty() ? ("not modelled: " + read.skipped).c_str() : read.error.c_str());
            ++failed;
            continue;
        }
        const auto best = Solve(*read.board);
        if (!best) {
            std::printf("%s: no way to win\n", scene.c_str());
            ++failed;
            continue;
        }
        std::printf("%s: %d hops:", scene.c_str(), best->hops);
        // Pushes are listed but cost nothing, so three hops and one push print "3 hops:" followed
        // by four directions.
        for (Swipe s : best->swipes) std::printf(" %s", SwipeName(s));
        std::printf("\n");
    }
    return failed ? 1 : 0;
}
