#pragma once
#include <string>

#include "engine/text/text_anchor.h"

namespace marbo::game {

/// How a localized text drives one kind of text widget. Fonts are logical names of the font registry.
class LocalizationStrategy {
  public:
    virtual ~LocalizationStrategy() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetFont(const std::string& font) = 0;
    virtual void SetFontSize(int fontSize) = 0;
    virtual void SetAlignment(marbo::TextAnchor anchor) = 0;
    virtual marbo::TextAnchor GetAlignment() const = 0;
};

}  // namespace marbo::game
