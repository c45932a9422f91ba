/*
 * Turns text meshes into positioned glyph quads and keeps each result under the mesh's handle. Get
 * compares the mesh with the copy of its inputs in the entry, lays out again on a difference, and
 * marks the entry used. Sweep erases unmarked entries and clears the marks on the rest, so it
 * belongs after a frame's Get calls; a Laid pointer is good until its entry is erased.
 */
#include "engine/render/text_mesh_layouts.h"

#include <algorithm>

#include "engine/render/text_mesh.h"

namespace marbo {

int TextMeshLayouts::RasterSize(int fontSize) {
    return std::clamp(fontSize, 32, 96);
}

TextMeshLayouts::Laid TextMeshLayouts::Get(const TextMesh& mesh) {
    const std::uint64_t key = RemapKey(mesh.HandleId());
    Entry& e = m_entries[key];
    e.used = true;
    const int raster = RasterSize(mesh.effectiveFontSize());
    const int anchor = static_cast<int>(mesh.anchor);
    // An empty layout counts as stale, so a fresh entry is filled even when its fields happen to
    // equal the mesh's.
    const bool stale = e.layout.quads.empty() && e.layout.lines.empty();
    if (stale || e.text != mesh.text || e.font != mesh.font || e.rasterSize != raster || e.anchor != anchor ||
        e.lineSpacing != mesh.lineSpacing) {
        e.text = mesh.text;
        e.font = mesh.font;
        e.rasterSize = raster;
        e.anchor = anchor;
        e.lineSpacing = mesh.lineSpacing;
        UiTextRequest r;
        r.text = mesh.text;
        r.font = mesh.font;
        r.pixelSize = raster;
        r.anchor = mesh.anchor;
        r.wordWrap = false;
        r.lineSpacing = mesh.lineSpacing;
        e.layout = m_text.Layout(r);
    }
    // characterSize enters only here, so changing it needs no new layout. Font size 13 at
    // characterSize 1 is an em of 1.3 units; rasterised at 32 pixels, that gives about 0.041 units
    // per pixel.
    return {&e.layout, mesh.emHeight() / static_cast<float>(raster)};
}

void TextMeshLayouts::Sweep() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second.used) {
            it = m_entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace marbo
