#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/time/coroutine.h"
#include "engine/ui/image.h"

namespace marbo::game {

/// The first-run language picker: fades its four language images in one after another, takes one choice
/// per visit, stores it and goes on to the tutorial level.
class LanguageSelectSceneManager : public marbo::Component {
    MARBO_COMPONENT(LanguageSelectSceneManager)
  public:
    marbo::Handle<marbo::Image> englishButtonSprite;
    marbo::Handle<marbo::Image> germanButtonSprite;
    marbo::Handle<marbo::Image> franceButtonSprite;
    marbo::Handle<marbo::Image> espaniaButtonSprite;
    /// A choice has been made; later taps are ignored.
    bool isLanguageSelected = false;
    /// The background load of the next scene; empty before a choice.
    std::shared_ptr<marbo::AsyncOperation> asyncOperation;

    /// "EN", "FR", "DE" or "ES"; anything else counts as English.
    void SelectLanguage(std::string language);

    void Start() override;

    static void Describe(marbo::TypeBuilder<LanguageSelectSceneManager>& t) {
        t.Field("englishButtonSprite", &LanguageSelectSceneManager::englishButtonSprite)
            .Field("germanButtonSprite", &LanguageSelectSceneManager::germanButtonSprite)
            .Field("franceButtonSprite", &LanguageSelectSceneManager::franceButtonSprite)
            .Field("espaniaButtonSprite", &LanguageSelectSceneManager::espaniaButtonSprite);
        t.Method("SelectLanguage", &LanguageSelectSceneManager::SelectLanguage);
    }

  private:
    marbo::Coroutine FadeIn();
    marbo::Coroutine OpenNextScene();
    void Fade(const marbo::Handle<marbo::Image>& image, float alpha, float duration);
};

}  // namespace marbo::game
