#pragma once
#include "engine/core/handle.h"
#include "engine/render/text_mesh.h"
#include "game/text/localization_strategy.h"

namespace marbo::game {

/// Drives a text mesh standing in the 3D world; its anchor is its alignment.
class LocalizedTextMesh : public LocalizationStrategy {
  public:
    explicit LocalizedTextMesh(marbo::TextMesh& mesh) : mTextMesh(&mesh) {}
    void SetText(const std::string& text) override;
    void SetFont(const std::string& font) override;
    void SetFontSize(int fontSize) override;
    void SetAlignment(marbo::TextAnchor anchor) override;
    marbo::TextAnchor GetAlignment() const override;

  private:
    marbo::Handle<marbo::TextMesh> mTextMesh;
};

}  // namespace marbo::game
