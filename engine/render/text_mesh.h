#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"
#include "engine/text/text_anchor.h"
#include "engine/ui/text_anchor_names.h"

namespace marbo {

/// Text standing in the 3D world, in its object's x-y plane (read the right way round by a camera
/// looking along the object's +z), placed around the object's position by `anchor`. Lines are
/// separated by '\n'; Persian is shaped right to left. The em height in world units is
/// fontSize × characterSize / 10 (fontSize 0 counts as 13), times the object's scale.
class TextMesh : public Component {
    MARBO_COMPONENT(TextMesh)
  public:
    static constexpr int kDefaultFontSize = 13;

    std::string text;
    /// A logical font name (see FontRegistry).
    std::string font = "latin";
    int fontSize = 0;
    float characterSize = 1.f;
    float lineSpacing = 1.f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    Color color{1, 1, 1, 1};

    /// The font size in use (kDefaultFontSize when fontSize is 0).
    int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
    /// The em height in the object's space.
    float emHeight() const { return static_cast<float>(effectiveFontSize()) * characterSize * 0.1f; }

    static void Describe(TypeBuilder<TextMesh>& t) {
        t.Field("text", &TextMesh::text)
            .Field("font", &TextMesh::font)
            .Field("fontSize", &TextMesh::fontSize)
            .Field("characterSize", &TextMesh::characterSize)
            .Field("lineSpacing", &TextMesh::lineSpacing)
            .Field("anchor", &TextMesh::anchor)
            .Field("color", &TextMesh::color);
    }
};

}  // namespace marbo
