#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/real_time_driver.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace marbo::test {

/// Where tests write their pictures.
inline std::filesystem::path RenderOutputDir() {
    const std::filesystem::path dir = std::filesystem::path(MARBO_BINARY_DIR) / "test_output" / "render";
    std::filesystem::create_directories(dir);
    return dir;
}

/// Opens a hidden window with its renderer on the engine, drawing offscreen at `width` × `height`.
/// Null when this machine can make no GL context (the caller skips).
inline Renderer* MakeRenderer(Engine& engine, int width = 320, int height = 240, std::string* why = nullptr) {
    // No display is needed: SDL's offscreen driver runs on Mesa's software EGL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings s;
    s.width = width;
    s.height = height;
    s.hidden = true;
    s.vsync = false;
    if (std::string e = EnsureRenderer(engine, s); !e.empty()) {
        if (why) *why = e;
        return nullptr;
    }
    return engine.Service<Renderer>();
}

/// A camera at the isometric offset (+d, +h, +d) from `target`, looking at it (towards −x −z).
inline Camera* MakeIsometricCamera(Vec3 target, float d = 6.f, float h = 8.f) {
    GameObject* o = GameObject::Create("Main Camera");
    o->tag = "MainCamera";
    const Vec3 offset(d, h, d);
    o->transform().SetPosition(target + offset);
    const float pitch = glm::degrees(std::atan2(h, std::sqrt(2.f) * d));
    o->transform().SetEulerAngles({pitch, 225.f, 0.f});
    Camera* cam = o->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::FromBytes(10, 12, 24);
    return cam;
}

/// A box with its own material of a colour and emission.
inline MeshRenderer* MakeBox(const std::string& name, Vec3 position, Color color,
                             Color emission = {0, 0, 0, 1}, Vec3 scale = {1, 1, 1}) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    o->transform().localScale = scale;
    auto* r = o->AddComponent<MeshRenderer>();
    r->material()->color = color;
    r->material()->emissionColor = emission;
    return r;
}

}  // namespace marbo::test
