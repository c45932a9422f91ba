#pragma once
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/text/localization_strategy.h"

namespace marbo::game {

/// Drives a screen-space text widget. Persian is shaped by the widget itself when it lays out.
class LocalizedUIText : public LocalizationStrategy {
  public:
    explicit LocalizedUIText(marbo::Text& text) : mText(&text) {}
    void SetText(const std::string& text) override;
    void SetFont(const std::string& font) override;
    void SetFontSize(int fontSize) override;
    void SetAlignment(marbo::TextAnchor anchor) override;
    marbo::TextAnchor GetAlignment() const override;

  private:
    marbo::Handle<marbo::Text> mText;
};

}  // namespace marbo::game
