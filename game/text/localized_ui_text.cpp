/*
 * Passes each strategy call to the screen text widget, testing the handle first because the
 * adapter does not own the widget.
 */
#include "game/text/localized_ui_text.h"

namespace marbo::game {

void LocalizedUIText::SetText(const std::string& text) {
    if (mText) mText->text = text;
}

void LocalizedUIText::SetFont(const std::string& font) {
    if (mText) mText->font = font;
}

void LocalizedUIText::SetFontSize(int fontSize) {
    if (mText) mText->fontSize = fontSize;
}

void LocalizedUIText::SetAlignment(marbo::TextAnchor anchor) {
    if (mText) mText->alignment = anchor;
}

marbo::TextAnchor LocalizedUIText::GetAlignment() const {
    // The widget's `alignment` plays the part that `anchor` plays on a text mesh.
    return mText ? mText->alignment : marbo::TextAnchor::UpperLeft;
}

}  // namespace marbo::game
