#include <cstdio>
#include <filesystem>

#include "app/options.h"
#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/render/colour_vision.h"
#include "engine/render/frame_stats.h"
#include "engine/render/real_time_driver.h"
#include "engine/runtime/runtime.h"
#include "engine/store/data_dir.h"
#include "engine/store/key_value_store.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store_backup.h"
#include "engine/text/localization.h"
#include "game/game_setup.h"
#include "game/play/solution_runner.h"
#include "game/text/text_content_check.h"
#include "tools/level_solver/level_solver.h"

using namespace marbo;

namespace {

int CheckContent(const std::vector<std::string>& loadProblems, const std::filesystem::path& contentDir) {
    std::vector<std::string> problems = loadProblems;
    const std::vector<std::string> sceneProblems = Content::Get().CheckScenes();
    problems.insert(problems.end(), sceneProblems.begin(), sceneProblems.end());
    // Boards without timed parts: the limit may not lie below the fewest hops, and the solution is optimal.
    for (const solver::LevelCheck& level : solver::CheckCatalogue(contentDir))
        problems.insert(problems.end(), level.problems.begin(), level.problems.end());
    // Texts: every id in all five sheets, no id nobody uses, every label inside its rectangle.
    if (!Localization::IsLoaded("EN"))
        for (const SheetError& e : Localization::Load(contentDir))
            problems.push_back(e.file.string() + ": " + e.message);
    for (const std::vector<std::string>& found : {game::CheckTextIds(contentDir), game::CheckLabelsFit()})
        problems.insert(problems.end(), found.begin(), found.end());
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    std::printf("%zu scenes checked, %zu problems\n", Content::Get().SceneNames().size(), problems.size());
    return problems.empty() ? 0 : 1;
}

std::filesystem::path DataDir(const std::string& given) {
    return given.empty() ? DefaultDataDir() : std::filesystem::path(given);
}

std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir) {
    const std::filesystem::path dir = DataDir(dataDir);
    KeyValueStore::OpenResult r = KeyValueStore::Open(dir);
    if (!r) {
        // The game still runs (on a store kept in memory) rather than refusing to start.
        Log::Error("Saves cannot be opened, playing without saving: " + r.error);
        return nullptr;
    }
    // A store that opened clean is the next good copy to fall back on.
    if (r.movedAside.empty())
        if (std::string e = r.store->BackUp(); !e.empty()) Log::Warning("Saves could not be backed up: " + e);
    return std::move(r.store);
}

// --export-save and --import-save: one copy in or out of the saves, then stop.
int CopySaves(KeyValueStore* store, const AppOptions& opts) {
    if (!store) {
        std::fprintf(stderr, "marbo: the saves cannot be opened (see the error above)\n");
        return 1;
    }
    if (!opts.exportSave.empty()) {
        if (std::string e = store->ExportTo(opts.exportSave); !e.empty()) {
            std::fprintf(stderr, "marbo: cannot export the saves: %s\n", e.c_str());
            return 1;
        }
        std::printf("saves exported to %s\n", opts.exportSave.c_str());
        return 0;
    }
    int keys = 0;
    if (std::string e = store->ImportFrom(opts.importSave, keys); !e.empty()) {
        std::fprintf(stderr, "marbo: nothing was replaced: %s\n", e.c_str());
        return 1;
    }
    std::printf("saves imported from %s (%d keys); the saves before are kept as %s\n",
                opts.importSave.c_str(), keys, BackupFile(store->Path(), 1).string().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions opts;
    if (std::string e = ParseOptions(argc, argv, opts); !e.empty()) {
        std::fprintf(stderr, "marbo: %s\n%s", e.c_str(), UsageText());
        return 2;
    }
    if (opts.help) {
        std::printf("%s", UsageText());
        return 0;
    }
    const std::filesystem::path contentDir = opts.contentDir.empty() ? MARBO_CONTENT_DIR : opts.contentDir;
    if (std::error_code ec; !std::filesystem::is_directory(contentDir, ec)) {
        std::fprintf(stderr, "marbo: no content folder %s\n", contentDir.string().c_str());
        return 1;
    }
    // A copy of the saves in or out needs nothing of the game.
    if (!opts.exportSave.empty() || !opts.importSave.empty()) {
        std::unique_ptr<KeyValueStore> store = OpenStore(opts.dataDir);
        return CopySaves(store.get(), opts);
    }
    RegisterEngineTypes();
    game::RegisterGameTypes();
    // Synthesised sounds are kept beside the saves, so a sound is made once per recipe, not once a run.
    if (const std::filesystem::path dir = DataDir(opts.dataDir); !dir.empty())
        Audio::Clips().SetCacheFolder((dir / "sound-cache").string());
    const std::vector<std::string> problems = LoadContent(contentDir);
    if (opts.checkContent) return CheckContent(problems, contentDir);
    for (const std::string& p : problems) Log::Error(p);
    if (opts.playSolutions) return game::PlayAllSolutions(contentDir, opts.bench, opts.recordHashes);

    // The shipped settings, with the data directory's settings.json over them for local play.
    const std::filesystem::path dataDir = DataDir(opts.dataDir);
    for (const std::string& p :
         Settings::Load(contentDir / "settings.json",
                        dataDir.empty() ? std::filesystem::path() : dataDir / "settings.json"))
        Log::Error(p);
    std::unique_ptr<KeyValueStore> store = OpenStore(opts.dataDir);
    PlayerPrefs::Install(store.get());
    game::ApplySavedSettings();

    RuntimeOptions runtime;
    // A screenshot run draws offscreen and needs no sound device or live input.
    runtime.headless = opts.headless || !opts.screenshot.empty();
    runtime.contentDir = contentDir;
    runtime.inputFile = opts.inputFile;
    runtime.recordFile = opts.recordFile;
    runtime.seed = opts.seed;
    runtime.windowSize = opts.windowSize;
    Engine engine;
    if (std::string e = InstallRuntime(engine, runtime); !e.empty()) {
        std::fprintf(stderr, "marbo: %s\n", e.c_str());
        return 1;
    }
    Content::Get().RegisterScenes(engine);
    if (store) {
        // Writes that found the store locked by another process are kept; try them again twice a second.
        engine.AddStage(Stage::AfterFrame, "store-retry", [s = store.get(), next = 0.f](float) mutable {
            if (s->pendingWrites() == 0 || Time::realtimeSinceStartup() < next) return;
            next = Time::realtimeSinceStartup() + 0.5f;
            s->RetryPending();
        });
    }

    FrameStats stats;
    if (opts.stats) {
        stats.Attach(engine);
        if (!runtime.headless)
            engine.AddStage(Stage::AfterFrame, "stats-print", [&stats, next = 5.f](float) mutable {
                if (Time::realtimeSinceStartup() < next) return;
                next = Time::realtimeSinceStartup() + 5.f;
                std::printf("%s\n", FrameStats::Format(stats.Summarize()).c_str());
                std::fflush(stdout);
            });
    }
    // Printed once the run is over, whichever way it ends.
    struct PrintAtExit {
        const FrameStats* stats;
        ~PrintAtExit() {
            if (stats) std::printf("%s\n", FrameStats::Format(stats->Summarize()).c_str());
        }
    } printAtExit{opts.stats ? &stats : nullptr};

    std::string first = opts.scene;
    if (first.empty() && !engine.buildOrder().empty()) first = engine.buildOrder().front();
    if (first.empty() || !engine.HasScene(first)) {
        std::fprintf(stderr, "marbo: no scene named \"%s\" (see content/scenes)\n", first.c_str());
        return 1;
    }
    if (!engine.LoadSceneNow(first)) {
        std::fprintf(stderr, "marbo: scene \"%s\" could not be loaded (see the error above)\n",
                     first.c_str());
        return 1;
    }
    if (!opts.screenshot.empty()) {
        // A picture of the last of --frames frames (1 when not given), drawn offscreen at fixed steps.
        WindowSettings window;
        if (opts.windowSize) {
            window.width = opts.windowSize->first;
            window.height = opts.windowSize->second;
        }
        if (!RenderFramesToPng(engine, window, opts.frames < 0 ? 1 : opts.frames, opts.screenshot)) return 1;
        if (const auto vision = ColourVisionFromName(opts.colourVision)) {
            PictureLoadResult shot = LoadImageFile(opts.screenshot);
            if (shot) {
                SimulateColourVision(shot.image, *vision);
                shot.error = SavePng(opts.screenshot, shot.image);
            }
            if (!shot.error.empty()) {
                std::fprintf(stderr, "marbo: %s\n", shot.error.c_str());
                return 1;
            }
        }
        return 0;
    }
    return RunMainLoop(engine, runtime, opts.frames);
}
