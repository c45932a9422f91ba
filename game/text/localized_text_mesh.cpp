/*
 * Passes each strategy call to the world text mesh through a handle, so that the setters do
 * nothing once the mesh is gone.
 */
#include "game/text/localized_text_mesh.h"

namespace marbo::game {

void LocalizedTextMesh::SetText(const std::string& text) {
    if (mTextMesh) mTextMesh->text = text;
}

void LocalizedTextMesh::SetFont(const std::string& font) {
    if (mTextMesh) mTextMesh->font = font;
}

void LocalizedTextMesh::SetFontSize(int fontSize) {
    if (mTextMesh) mTextMesh->fontSize = fontSize;
}

void LocalizedTextMesh::SetAlignment(marbo::TextAnchor anchor) {
    if (mTextMesh) mTextMesh->anchor = anchor;
}

marbo::TextAnchor LocalizedTextMesh::GetAlignment() const {
    // Without a mesh the answer is upper left, so callers need no check.
    return mTextMesh ? mTextMesh->anchor : marbo::TextAnchor::UpperLeft;
}

}  // namespace marbo::game
