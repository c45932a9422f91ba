/*
 * Turns the current engine's cameras and UI into one finished picture per render step. Render
 * settles the target size, collects and sorts the cameras, draws each through RenderCamera into
 * the scene target, stretches that to the real target when the scene is drawn smaller, and puts
 * the UI on top at full size. The cameras share m_scratch, so whatever is needed from it has to be
 * taken before the next camera is drawn. With signing on, the same lists also feed a signature
 * that can spare the GPU an unchanged picture.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/frame_signature.h"
#include "engine/render/gl.h"
#include "engine/render/render_gpu.h"
#include "engine/ui/ui_system.h"

namespace marbo {

Renderer::CreateResult Renderer::Create(std::unique_ptr<Window> window) {
    CreateResult r;
    if (!window) {
        r.error = "no window";
        return r;
    }
    // The constructor is private, so make_unique can't be used. The renderer soon owns the window
    // too, and a failed step below destroys both.
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->m_window = std::move(window);
    renderer->m_gpu = std::make_unique<RenderGpu>();
    if (std::string e = renderer->m_gpu->Build(renderer->m_window->isGles()); !e.empty()) {
        r.error = "cannot build the shaders: " + e;
        return r;
    }
    renderer->m_offscreen = std::make_unique<RenderTarget>();
    renderer->m_scaled = std::make_unique<RenderTarget>();
    if (renderer->m_window->isHidden()) {
        if (std::string e = renderer->SetOffscreenSize(renderer->m_window->drawableSize()); !e.empty()) {
            r.error = e;
            return r;
        }
    }
    r.renderer = std::move(renderer);
    return r;
}

Renderer::~Renderer() {
    // GPU objects go while the window's context still exists.
    m_offscreen.reset();
    m_scaled.reset();
    m_gpu.reset();
}

Renderer* Renderer::Current() {
    return Engine::HasCurrent() ? Engine::Current().Service<Renderer>() : nullptr;
}

bool Renderer::offscreen() const {
    return m_offscreenSize.x > 0 && m_offscreenSize.y > 0;
}

// A size with a zero or negative side means back to the window. A hidden window instead gets an
// offscreen picture of its drawable size; a visible one frees the target, which makes offscreen()
// false.
std::string Renderer::SetOffscreenSize(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        if (m_window->isHidden())
            size = m_window->drawableSize();
        else {
            m_offscreenSize = {0, 0};
            m_offscreen->Release();
            return {};
        }
    }
    if (std::string e = m_offscreen->Resize(size); !e.empty()) return e;
    m_offscreenSize = size;
    return {};
}

glm::ivec2 Renderer::targetSize() const {
    return offscreen() ? m_offscreenSize : m_window->drawableSize();
}

UiDrawList& Renderer::uiDrawList() {
    if (UiSystem* ui = UiSystem::Current()) return ui->drawList();
    return m_ownUi;
}

// The pointers are gathered anew for each frame. Depths 2, 0, 0 sort to 0, 0, 2, with the two
// zeros in the order they were found.
void Renderer::CollectCameras() {
    std::vector<Camera*>& cameras = m_cameras;
    cameras.clear();
    if (Engine::HasCurrent())
        Engine::Current().world().ForEachObject([&](GameObject& o) {
            // Compares the exact type, so the cast below is valid and a type derived from Camera
            // isn't collected.
            for (const auto& c : o.components())
                if (&c->Type() == &Camera::StaticType() && c->isActiveAndEnabled())
                    cameras.push_back(static_cast<Camera*>(c.get()));
        });
    // By depth, equal depths as found: an insertion sort is stable without the buffer std::stable_sort
    // allocates, and there are only a few cameras.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);
}

// Has to add the same data in the same order as Render does: the size, each camera's lists and
// matrix, then the UI quads and runs. A difference between the two would make an unchanged frame
// look new. It builds into m_scratch and leaves m_lists as the last drawn frame set it.
std::uint64_t Renderer::SignWithoutDrawing(glm::ivec2 size) {
    FrameSignature signature;
    signature.Add(&size, sizeof size);
    for (Camera* cam : m_cameras) {
        BuildFrameLists(*cam, m_textLayouts, m_scratch);
        signature.Add(m_scratch, cam->viewProjectionMatrix());
    }
    m_uiQuads.clear();
    m_uiRuns.clear();
    BuildUiLists(uiDrawList(), m_uiQuads, m_uiRuns);
    signature.Add(m_uiQuads);
    signature.Add(m_uiRuns);
    return signature.value();
}

void Renderer::Render() {
    // A side of at least 1 keeps the sizes derived from it usable when the drawable area is empty.
    const glm::ivec2 size = glm::max(targetSize(), glm::ivec2(1));
    // The input system, the UI and the cameras all take the screen size from the same place.
    if (InputSystem* input = InputSystem::Current(); input && input->screenSize() != Vec2(size))
        input->SetScreenSize(Vec2(size));
    CollectCameras();
    // The picture on screen is kept when it would come out the same: the lists are built and signed, but
    // nothing reaches the GPU.
    if (m_keepStill && m_signFrames && m_drewAny && SignWithoutDrawing(size) == m_signature) {
        // This path leaves m_stats and m_signature describing the last drawn frame.
        m_textLayouts.Sweep();
        m_drewLastFrame = false;
        return;
    }
    m_drewLastFrame = true;
    m_drewAny = true;
    RenderGpu& gpu = *m_gpu;
    gpu.drawCalls = 0;
    gpu.triangles = 0;
    m_stats = {};
    const unsigned target = offscreen() ? m_offscreen->framebuffer() : 0;

    const float scale = RenderSettings::quality().renderScale;
    glm::ivec2 sceneSize = size;
    unsigned sceneTarget = target;
    if (scale < 1.f) {
        // Rounded to whole pixels and at least 1: 1280 by 720 at 0.75 gives 960 by 540. When that
        // target can't be made, the scene goes straight to the real one at full size.
        sceneSize = glm::max(glm::ivec2(glm::round(Vec2(size) * scale)), glm::ivec2(1));
        if (m_scaled->Resize(sceneSize).empty())
            sceneTarget = m_scaled->framebuffer();
        else
            sceneSize = size;
    }
    // Bound after Resize, which leaves framebuffer 0 bound when it remakes its attachments.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    glDisable(GL_SCISSOR_TEST);

    const std::vector<Camera*>& cameras = m_cameras;
    // What no camera covers shows black; a first camera that clears the whole screen does it alone.
    const bool firstClearsAll = !cameras.empty() && cameras.front()->rect == Vec4(0, 0, 1, 1) &&
                                (cameras.front()->clearFlags == CameraClearFlags::SolidColor ||
                                 cameras.front()->clearFlags == CameraClearFlags::Skybox);
    if (!firstClearsAll) {
        glClearColor(0, 0, 0, 1);
        // glClear leaves the depth buffer alone while depth writes are off.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    FrameSignature signature;
    signature.Add(&size, sizeof size);
    const Camera* mainCamera = Camera::main();
    for (Camera* cam : cameras) {
        RenderCamera(*cam, sceneSize);
        // Signed before the swap, which moves the main camera's lists to m_lists and leaves older
        // ones in m_scratch.
        if (m_signFrames) signature.Add(m_scratch, cam->viewProjectionMatrix());
        if (cam == mainCamera) std::swap(m_lists, m_scratch);
    }
    m_stats.cameras = static_cast<int>(cameras.size());

    if (sceneTarget != target) {
        // Copying colour alone is enough, as the UI that follows draws without depth testing.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, sceneSize.x, sceneSize.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }
    glViewport(0, 0, size.x, size.y);
    RenderUi(size);
    if (m_signFrames) {
        signature.Add(m_uiQuads);
        signature.Add(m_uiRuns);
        m_signature = signature.value();
    }

    m_textLayouts.Sweep();
    // RenderUi sets m_uiAtlas, so this has to come after it.
    gpu.textures.ForgetAtlasesExcept(&m_textLayouts.atlas(), m_uiAtlas);
    m_stats.drawCalls = gpu.drawCalls;
    m_stats.triangles = gpu.triangles;
}

// The rect holds fractions of the target, as left, bottom, width and height: (0.5, 0, 0.5, 1) on
// 1280 by 720 becomes x 640, y 0, 640 wide and 720 high.
void Renderer::RenderCamera(Camera& camera, glm::ivec2 size) {
    RenderGpu& gpu = *m_gpu;
    const Vec4 r = camera.rect;
    const int x = static_cast<int>(std::lround(std::clamp(r.x, 0.f, 1.f) * static_cast<float>(size.x)));
    const int y = static_cast<int>(std::lround(std::clamp(r.y, 0.f, 1.f) * static_cast<float>(size.y)));
    const int w = static_cast<int>(std::lround(std::clamp(r.z, 0.f, 1.f) * static_cast<float>(size.x)));
    const int h = static_cast<int>(std::lround(std::clamp(r.w, 0.f, 1.f) * static_cast<float>(size.y)));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so the scissor box keeps a split-screen camera from clearing
    // its neighbours.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    BuildFrameLists(camera, m_textLayouts, m_scratch);
    const Mat4 vp = camera.viewProjectionMatrix();
    gpu.DrawMeshes(m_scratch, vp);
    gpu.DrawQuads(m_scratch.quads, m_scratch.quadRuns, vp, true);
    gpu.DrawParticles(m_scratch, vp);

    m_stats.meshInstances += static_cast<int>(m_scratch.instances.size());
    m_stats.meshBatches += static_cast<int>(m_scratch.opaque.size() + m_scratch.transparent.size());
    // The largest count of a single camera, while the other counts here are sums: cameras with 5
    // and 8 lights give 8.
    m_stats.pointLights = std::max(m_stats.pointLights, m_scratch.lights.pointCount);
    m_stats.particles += static_cast<int>(m_scratch.particles.size());
}

void Renderer::RenderUi(glm::ivec2 size) {
    UiDrawList& list = uiDrawList();
    m_uiAtlas = list.atlas;
    m_uiQuads.clear();
    m_uiRuns.clear();
    BuildUiLists(list, m_uiQuads, m_uiRuns);
    // Six vertices make a quad, so 12 vertices count as 2.
    m_stats.uiQuads = static_cast<int>(m_uiQuads.size() / 6);
    // One unit is one pixel, with (0, 0) at the bottom left.
    const Mat4 pixels =
        glm::ortho(0.f, static_cast<float>(size.x), 0.f, static_cast<float>(size.y), -1.f, 1.f);
    m_gpu->DrawQuads(m_uiQuads, m_uiRuns, pixels, false);
}

Picture Renderer::ReadPixels() const {
    Picture img;
    const glm::ivec2 size = targetSize();
    if (size.x <= 0 || size.y <= 0) return img;
    img.width = size.x;
    img.height = size.y;
    // The cast comes first so that the product is computed in size_t, not int.
    img.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
    if (offscreen()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_offscreen->framebuffer());
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Steps over the alpha bytes, at 3, 7, 11 and so on; whatever blending left there could make
    // the image see-through.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

std::string Renderer::SavePng(const std::filesystem::path& path) const {
    return marbo::SavePng(path, ReadPixels());
}

// Ownership moves to the engine, and the render step keeps a plain pointer that is valid only
// while the engine holds the service.
Renderer& InstallRenderer(Engine& engine, std::unique_ptr<Renderer> renderer) {
    Renderer& r = engine.AddService<Renderer>(std::move(renderer));
    Renderer* raw = &r;
    engine.AddStage(Stage::Render, "render", [raw](float) { raw->Render(); });
    return r;
}

}  // namespace marbo
