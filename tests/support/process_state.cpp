#include "tests/support/process_state.h"

#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/bindings.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/application.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_library.h"
#include "engine/store/player_prefs.h"
#include "engine/text/font_registry.h"
#include "engine/text/localization.h"
#include "engine/ui/text.h"

namespace marbo::test {

bool ShippedContentLoaded() {
    const Content& content = Content::Get();
    return content.dir() == std::filesystem::path(MARBO_CONTENT_DIR) && !content.SceneNames().empty();
}

void ResetProcessState(ContentReset content) {
    // The audio state is made before the content's: statics go in reverse order at exit, and the kept
    // content's templates hold audio sources that still reach the audio backend when they go.
    Audio::Shutdown();
    const bool keepContent = content == ContentReset::KeepShipped && ShippedContentLoaded();
    if (!keepContent) Content::Get().Clear();
    SpriteLibrary::Reset();
    // The shipped content's sounds stay where its loading pointed the clip library.
    if (keepContent) Audio::Clips().SetRoot((Content::Get().dir() / "sounds").string());
    PlayerPrefs::InstallFreshMemoryStore();
    Localization::Reset();
    FontRegistry::Reset();
    RenderSettings::Reset();
    Application::Reset();
    AndroidBridge::Reset();
    Screen::Reset();
    Text::textScale = 1.f;
    Bindings::SetActive(Bindings::Defaults());
    Log::EndCapture();
}

}  // namespace marbo::test
