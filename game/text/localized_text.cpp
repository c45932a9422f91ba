/*
 * Enabling the object and a language change both lead to Refresh, which binds an adapter to the
 * widget on first use and then works through it. The language code passed in selects only the font
 * size; words, face and direction come from the localization layer's current state, so that layer
 * must have switched before ChangedLanguage is called.
 */
#include "game/text/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/text/font_registry.h"
#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "game/text/localized_text_mesh.h"
#include "game/text/localized_ui_text.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(LocalizedText)

namespace {

/// The anchor on the language's side of the same row; the centre column never moves.
TextAnchor Mirrored(TextAnchor anchor, const std::string& direction) {
    const int row = AnchorRow(anchor);
    const int column = AnchorColumn(anchor);
    // Anchors are numbered row by row, three to a row: under "LTR", row 1 column 2 (5) becomes 1 *
    // 3 = 3, the left end of the same row.
    if (direction == "LTR" && column == 2) return static_cast<TextAnchor>(row * 3);
    if (direction == "RTL" && column == 0) return static_cast<TextAnchor>(row * 3 + 2);
    return anchor;
}

bool IsBold(const std::string& font) {
    constexpr std::string_view kBold = "-bold";
    // The length test comes first so that the subtraction cannot wrap below zero for a short name.
    return font.size() > kBold.size() && font.compare(font.size() - kBold.size(), kBold.size(), kBold) == 0;
}

}  // namespace

void LocalizedText::OnEnable() {
    Refresh(Localization::CurrentLanguage());
}

void LocalizedText::ChangedLanguage(std::string selectedLanguageCode) {
    Refresh(selectedLanguageCode);
}

void LocalizedText::Refresh(const std::string& languageCode) {
    std::unique_ptr<LocalizationStrategy>& adapter = locaclizedText.adapter;
    if (!adapter) {
        if (TextMesh* mesh = GetComponent<TextMesh>()) {
            adapter = std::make_unique<LocalizedTextMesh>(*mesh);
            // The weight is read once, before SetFont overwrites the authored font name; a later
            // read could find a face without "-bold" and lose it.
            m_bold = IsBold(mesh->font);
        } else if (Text* ui = GetComponent<Text>()) {
            adapter = std::make_unique<LocalizedUIText>(*ui);
            m_bold = IsBold(ui->font);
        } else {
            // The adapter stays empty, so the next refresh looks for a widget again.
            return;
        }
    }
    if (text) adapter->SetText(Localization::GetText(textId));
    if (font && Localization::GetAsset("font")) {
        // The language's face in the weight the text was authored in, when the registry has that weight.
        std::string face = Localization::FontName();
        if (m_bold && FontRegistry::IsKnown(face + "-bold")) face += "-bold";
        adapter->SetFont(face);
    }
    // The first matching entry wins; a language without an entry keeps the size the widget has
    // now, even one set for another language.
    for (const LanguageFontSize& size : languageFontSizes)
        if (size.languageCode == languageCode) {
            adapter->SetFontSize(size.fontsize);
            break;
        }
    if (alignment)
        adapter->SetAlignment(
            Mirrored(adapter->GetAlignment(), Localization::GetText(LANGUAGE_ALLIGNMENT)));
}

}  // namespace marbo::game
