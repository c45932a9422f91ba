/*
 * Runs the language choice as two timed coroutines around one accepted tap. Start fades the images
 * in; SelectLanguage applies and stores the code, fades out the images not chosen and starts the
 * scene load, whose activation is held back while they fade.
 */
#include "game/text/language_select_scene_manager.h"

#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "engine/tween/tweens.h"
#include "game/save/save_keys.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LanguageSelectSceneManager)

namespace {
constexpr const char* kNextScene = "lvl1";
constexpr float kStagger = 0.15f;
constexpr float kFadeInSeconds = 2.f;
constexpr float kFadeOutSeconds = 1.f;
// Longer than the fade-out, which leaves about half a second between its end and the opening of
// the next scene.
constexpr float kHoldSeconds = 1.5f;
}  // namespace

void LanguageSelectSceneManager::Start() {
    isLanguageSelected = false;
    StartCoroutine(FadeIn());
}

Coroutine LanguageSelectSceneManager::FadeIn() {
    // The wait comes before each fade, so the fades start at about 0.15, 0.3, 0.45 and 0.6 s and
    // overlap.
    for (const Handle<Image>* image : {&englishButtonSprite, &germanButtonSprite, &franceButtonSprite,
                                       &espaniaButtonSprite}) {
        co_await WaitForSeconds{kStagger};
        Fade(*image, 1.f, kFadeInSeconds);
    }
}

void LanguageSelectSceneManager::Fade(const Handle<Image>& image, float alpha, float duration) {
    if (!image) return;
    // The tween outlives this call, so its callbacks hold their own copy of the handle and test it
    // at each step in case the image is gone.
    Handle<Image> target = image;
    Color end = image->color;
    end.a = alpha;
    Tweens::DoColor(*image, [target] { return target ? target->color : Color{}; },
                    [target](const Color& c) {
                        if (target) target->color = c;
                    },
                    end, duration);
}

void LanguageSelectSceneManager::SelectLanguage(std::string language) {
    if (isLanguageSelected) return;
    std::string code = language;
    // The fallback comes before the code is applied and stored, so "IT" is saved as "EN" and the
    // English image stays visible.
    if (code != "EN" && code != "FR" && code != "DE" && code != "ES") code = "EN";
    Localization::SetCurrentLanguage(code);
    SaveKeys::kLanguage.Set(code);
    const std::pair<const char*, const Handle<Image>*> images[] = {
        {"EN", &englishButtonSprite}, {"DE", &germanButtonSprite}, {"FR", &franceButtonSprite},
        {"ES", &espaniaButtonSprite}};
    for (const auto& entry : images)
        if (code != entry.first) Fade(*entry.second, 0.f, kFadeOutSeconds);
    if (code != language) Log::Warning("Input of SelectLanguage Not valid ! (EN Set Defulte)");
    isLanguageSelected = true;
    StartCoroutine(OpenNextScene());
}

Coroutine LanguageSelectSceneManager::OpenNextScene() {
    asyncOperation = SceneManager::LoadSceneAsync(kNextScene);
    asyncOperation->allowSceneActivation = false;
    co_await WaitForSeconds{kHoldSeconds};
    asyncOperation->allowSceneActivation = true;
}

}  // namespace marbo::game
