#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "game/text/language_font_size.h"
#include "game/text/localization_strategy.h"

namespace marbo::game {

/// Puts a text object's words, font, size and horizontal side in the current language: when the object is
/// enabled and whenever the language changes. Works on a UI text or, winning when both are there, a text
/// mesh on the same object. Fonts keep their authored weight: a bold text gets the language's bold face.
class LocalizedText : public marbo::Component {
    MARBO_COMPONENT(LocalizedText)
  public:
    /// The sheet key holding a language's direction, "LTR" or "RTL".
    static constexpr const char* LANGUAGE_ALLIGNMENT = "LANGUAGE_ALLIGNMENT";

    bool text = true;
    std::string textId;
    bool font = true;
    bool alignment = true;
    std::vector<LanguageFontSize> languageFontSizes;

    /// Receives the localization layer's change notification.
    void ChangedLanguage(std::string selectedLanguageCode);
    /// The widget adapter; empty until the first refresh found a widget.
    LocalizationStrategy* strategy() const { return locaclizedText.adapter.get(); }

    void OnEnable() override;

    static void Describe(marbo::TypeBuilder<LocalizedText>& t) {
        t.Field("text", &LocalizedText::text)
            .Field("textId", &LocalizedText::textId)
            .Field("font", &LocalizedText::font)
            .Field("alignment", &LocalizedText::alignment)
            .Field("languageFontSizes", &LocalizedText::languageFontSizes);
        t.Method("ChangedLanguage", &LocalizedText::ChangedLanguage);
    }

  private:
    void Refresh(const std::string& languageCode);
    /// The adapter is bound to this object's widget, so a copy of the component starts without one.
    struct AdapterSlot {
        std::unique_ptr<LocalizationStrategy> adapter;
        AdapterSlot() = default;
        AdapterSlot(const AdapterSlot&) {}
        AdapterSlot& operator=(const AdapterSlot&) {
            adapter.reset();
            return *this;
        }
    };
    AdapterSlot locaclizedText;
    /// The widget was authored in a bold face; the language's font is then used in bold too.
    bool m_bold = false;
};

}  // namespace marbo::game
