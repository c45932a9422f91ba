/*
 * Connects the engine's subsystems for one run and then drives its frames. The calls go in order:
 * register the types, load the content that names them, install the subsystems, run the loop.
 * Headless runs take other branches on the way: a null audio backend, no SDL input, and a plain
 * counted loop in place of the window. Failures that should end the start come back as text or an
 * exit code, while lesser ones are only logged.
 */
#include "engine/runtime/runtime.h"

#include "engine/anim/animator_service.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/input/sdl_input_source.h"
#include "engine/net/http_client.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/real_time_driver.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime/window_choice.h"
#include "engine/store/player_prefs.h"
#include "engine/text/localization.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace marbo {
namespace {

// The localization layer remembers its own language under a key of its own: the game's "language" key
// never holds Persian.
constexpr const char* kLocalizationLanguageKey = "LocalizationLanguage";

// Sheet errors are logged and the start goes on, unlike an input error, which ends InstallRuntime.
void InstallLocalization(const RuntimeOptions& options) {
    for (const SheetError& e : Localization::Load(options.contentDir))
        Log::Error(e.file.string() + ": " + e.message);
    Localization::SetPersistence(
        {[] { return PlayerPrefs::GetString(kLocalizationLanguageKey); },
         [](const std::string& code) { PlayerPrefs::SetString(kLocalizationLanguageKey, code); }});
    // A language switch reaches every active receiver named "ChangedLanguage" in the loaded scenes.
    Localization::SetChangeHandler([] {
        // The handler is not tied to one engine, so it can be called while none is current; then
        // there are no scenes to tell.
        if (!Engine::HasCurrent()) return;
        const MethodArg code = Localization::CurrentLanguage();
        Engine::Current().world().ForEachLive(
            [&code](Component& c) { c.SendMessage("ChangedLanguage", code); });
    });
}

}  // namespace

void RegisterEngineTypes() {
    TypeRegistry::RegisterAsset<Prefab>();
    Audio::RegisterTypes();
    RegisterAnimTypes();
    RegisterUiTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
}

std::vector<std::string> LoadContent(const std::filesystem::path& contentDir) {
    // InstallRuntime sets the same root again, so neither function relies on the other for finding
    // the sounds.
    Audio::Clips().SetRoot((contentDir / "sounds").string());
    return Content::Get().Load(contentDir);
}

// Takes the first source that applies: events given directly, then an input file, then the SDL
// devices. A scripted source therefore replaces the player's devices in a windowed run too. A
// headless run with no script passes a null source on to InstallInput. The returned text is empty
// on success.
std::string InstallInputSource(Engine& engine, const RuntimeOptions& options) {
    std::unique_ptr<InputSource> source;
    if (options.inputEvents) {
        source = std::make_unique<ScriptedInputSource>(*options.inputEvents);
    } else if (!options.inputFile.empty()) {
        std::string error;
        source = ScriptedInputSource::FromFile(options.inputFile, error);
        if (!source) return error;  // it names the file
    } else if (!options.headless) {
        source = std::make_unique<SdlInputSource>();
    }
    InputSystem& input = InstallInput(engine, std::move(source));
    // Recording is independent of the source chosen above, so a scripted run can be recorded as
    // well.
    if (!options.recordFile.empty())
        if (std::string e = input.StartRecording(options.recordFile); !e.empty()) return e;
    return {};
}

// Input is the one step whose error is returned; the steps before it stay installed in that case.
// A sound device that cannot be opened only logs a warning, and the run goes on without sound.
std::string InstallRuntime(Engine& engine, const RuntimeOptions& options) {
    // Seeding comes first, so random numbers drawn during the steps below would already follow the
    // seed. Without a seed the generator is left as it is.
    if (options.seed) Random::InitState(*options.seed);
    Audio::Clips().SetRoot((options.contentDir / "sounds").string());
    if (options.headless) {
        Audio::InstallNullBackend();
    } else {
        SdlMixerBackend::OpenResult r = SdlMixerBackend::Open();
        if (r.backend)
            Audio::InstallBackend(std::move(r.backend));
        else
            Log::Warning("No sound: " + r.error);
    }
    Audio::AttachTo(engine);
    if (std::string e = InstallInputSource(engine, options); !e.empty()) return e;
    HttpLimits limits;
    // The setting is in seconds and the limit in milliseconds, so 15 becomes 15000. The built-in
    // default passes through whole seconds too, which would drop a fraction: 2500 would come back
    // as 2000.
    limits.timeoutMs =
        1000L * Settings::GetInt("http.timeoutSeconds", static_cast<int>(limits.timeoutMs / 1000));
    // The default passes through int here, so it has to stay within int's range.
    limits.maxBodyBytes =
        static_cast<size_t>(Settings::GetInt("http.maxBodyBytes", static_cast<int>(limits.maxBodyBytes)));
    InstallNet(engine, limits);
    InstallPhysics(engine);
    InstallTweens(engine);
    InstallAnimators(engine);
    InstallUi(engine);
    InstallLocalization(options);
    SpriteLibrary::SetRoot(options.contentDir / "sprites");
    // Rounded panels keep sharp corners on any size (the built-in pictures' corners lie in their outer
    // quarter).
    Image::SetSpriteBorder("RoundedRect", 0.25f);
    Image::SetSpriteBorder("RoundedFrame", 0.25f);
    // Handed over as a function, not as values, so the quality settings are read when it is called
    // and later changes to them count.
    RenderSettings::SetQualitySource([] {
        return RenderQuality{QualitySettings::renderScale(), QualitySettings::particleFraction(),
                             QualitySettings::maxLights()};
    });
    return {};
}

int RunMainLoop(Engine& engine, const RuntimeOptions& options, int frames) {
    if (options.headless) {
        // A negative count runs until something asks to quit, and 0 runs no frame. The quit flag
        // is looked at after the frame, so the frame that raises it is still completed.
        for (int i = 0; frames < 0 || i < frames; ++i) {
            // Each frame is given the same length however long it really took: 60 frames at the
            // default 1/60 make about one second of game time.
            engine.Frame(options.headlessFrameTime);
            if (engine.quitRequested) break;
        }
        return 0;
    }
    // Later sources override earlier ones: the WindowSettings defaults, then the stored choice,
    // then this run's size. A size given for the run leaves the stored fullscreen choice in force.
    WindowSettings settings = WindowChoice::Restore(WindowSettings{});
    if (options.windowSize) {
        settings.width = options.windowSize->first;
        settings.height = options.windowSize->second;
    }
    settings.onWindowChanged = [](int w, int h, bool fullscreen) { WindowChoice::Save(w, h, fullscreen); };
    // The setting is tested for presence, not for its value, because 0 is a choice of its own (no
    // cap) and must not fall back to the game's target rate.
    if (!Settings::Get("window.frameRateCap").is_null())
        settings.frameRateCap = FramePacer::OfferedCap(Settings::GetInt("window.frameRateCap"));
    else
        settings.frameRateSource = [] { return Application::targetFrameRate(); };
    // Resting is on unless the setting is 0, the reverse of the default in WindowSettings.
    settings.restWhenIdle = Settings::GetInt("window.restWhenIdle", 1) != 0;
    if (frames >= 0) {
        // A windowed run with a frame count stops itself once that many frames have run.
        engine.AddStage(Stage::AfterFrame, "frame-limit", [&engine, frames](float) {
            if (Time::frameCount() >= frames) engine.quitRequested = true;
        });
    }
    if (std::string e = RunRealTime(engine, settings, InputFeedSdlEvent); !e.empty()) {
        Log::Error("The window could not open: " + e);
        return 1;
    }
    return 0;
}

}  // namespace marbo
