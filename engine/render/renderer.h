#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame_lists.h"
#include "engine/render/picture.h"
#include "engine/render/text_mesh_layouts.h"
#include "engine/render/window.h"
#include "engine/ui/ui_draw_list.h"

namespace marbo {

class Camera;
class Engine;
class RenderGpu;
class RenderTarget;

/// Counts of the last drawn frame.
struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;
    int cameras = 0;
    int meshInstances = 0;
    int meshBatches = 0;
    int pointLights = 0;
    int particles = 0;
    int uiQuads = 0;
};

/// The OpenGL renderer, an engine service: every frame's render step draws the enabled cameras in order
/// of depth (each clears as its flags say, then draws opaque meshes, blended meshes, sprites, world
/// text and trails, then particles) and the UI's draw list on top. Every GL call of the engine is made
/// from here, so without a renderer (headless runs) nothing touches the GPU. Owns its window.
class Renderer {
  public:
    struct CreateResult {
        std::unique_ptr<Renderer> renderer;
        std::string error;
    };
    /// Builds the shaders and GPU objects on the window's context.
    static CreateResult Create(std::unique_ptr<Window> window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The current engine's renderer, or nullptr (headless).
    static Renderer* Current();

    Window& window() { return *m_window; }

    /// Draws one frame into the target (the engine's render step calls this).
    void Render();
    /// Draws into an offscreen picture of this size from now on; (0, 0) goes back to the window.
    /// Hidden windows always draw offscreen, at the window's size unless set here.
    std::string SetOffscreenSize(glm::ivec2 size);
    /// Pixels of what is drawn to: the window's drawable area or the offscreen picture.
    glm::ivec2 targetSize() const;

    /// The last drawn frame as an image (rows from the bottom, alpha 255).
    Picture ReadPixels() const;
    /// Writes the last drawn frame as a PNG; returns an error text, empty on success.
    std::string SavePng(const std::filesystem::path& path) const;

    const RenderStats& stats() const { return m_stats; }
    /// Signs every frame from now on (the real-time loop's idle rest compares them); off by default, as the
    /// signing reads through every drawn instance.
    void SignFrames(bool on) { m_signFrames = on; }
    /// The last drawn frame's signature; 0 when frames are not signed.
    std::uint64_t frameSignature() const { return m_signature; }
    /// With frames signed: while on, a frame that would draw what the last drawn one did is only built and
    /// signed, not drawn, and the picture already shown stays (the resting real-time loop then shows
    /// nothing new). Off, every frame is drawn.
    void KeepStillPicture(bool on) { m_keepStill = on; }
    /// The last render step drew (false when it kept the picture).
    bool drewLastFrame() const { return m_drewLastFrame; }
    /// The UI quads drawn on top: the UI system's list when the UI is installed, else a list of the
    /// renderer's own that a caller may fill.
    UiDrawList& uiDrawList();
    /// What the main camera drew last frame (tests inspect batching).
    const FrameLists& lastFrameLists() const { return m_lists; }

  private:
    Renderer() = default;
    bool offscreen() const;
    void CollectCameras();
    std::uint64_t SignWithoutDrawing(glm::ivec2 size);
    void RenderCamera(Camera& camera, glm::ivec2 size);
    void RenderUi(glm::ivec2 size);

    std::unique_ptr<Window> m_window;  // first, so the context outlives every GPU object below
    std::unique_ptr<RenderGpu> m_gpu;
    std::unique_ptr<RenderTarget> m_offscreen;
    std::unique_ptr<RenderTarget> m_scaled;
    glm::ivec2 m_offscreenSize{0, 0};
    TextMeshLayouts m_textLayouts;
    FrameLists m_lists;
    FrameLists m_scratch;
    std::vector<QuadVertex> m_uiQuads;
    std::vector<QuadRun> m_uiRuns;
    UiDrawList m_ownUi;
    std::vector<Camera*> m_cameras;  // kept for its capacity
    const GlyphAtlas* m_uiAtlas = nullptr;
    RenderStats m_stats;
    bool m_signFrames = false;
    bool m_keepStill = false;
    bool m_drewAny = false;
    bool m_drewLastFrame = false;
    std::uint64_t m_signature = 0;
};

/// Makes the renderer an engine service and adds its render step; returns it.
Renderer& InstallRenderer(Engine& engine, std::unique_ptr<Renderer> renderer);

}  // namespace marbo
