/*
 * Keeps one process-wide table of sprites by name and fills it on demand. Find looks in the table
 * first, then draws a built-in shape or loads a PNG under the root, and stores either through Add;
 * names that lead nowhere are remembered as missing. The built-in shapes are distance functions
 * that DrawShape turns into white pictures with an alpha edge. Sprites stay at their address until
 * Reset, even when Add replaces their content.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace marbo {
namespace {

constexpr int kBuiltInSize = 128;

/// Draws a white shape from a signed distance (negative inside, in pixels) with a soft edge.
Picture DrawShape(const std::function<float(Vec2)>& distance) {
    Picture img;
    img.width = img.height = kBuiltInSize;
    img.rgba.resize(static_cast<size_t>(kBuiltInSize) * kBuiltInSize * 4);
    for (int y = 0; y < kBuiltInSize; ++y)
        for (int x = 0; x < kBuiltInSize; ++x) {
            // p in -1..1, y up.
            const Vec2 p((x + 0.5f) / kBuiltInSize * 2.f - 1.f, (y + 0.5f) / kBuiltInSize * 2.f - 1.f);
            // Shapes measure in the -1..1 space, where one unit is 64 pixels.
            const float d = distance(p) * kBuiltInSize * 0.5f;
            // The edge is a ramp one pixel wide: alpha is 1 at d = -0.5, one half at 0 and 0 at
            // 0.5.
            const float a = Clamp01(0.5f - d);
            std::uint8_t* px = &img.rgba[(static_cast<size_t>(y) * kBuiltInSize + x) * 4];
            // Transparent pixels are white as well, so filtering across the edge does not darken
            // it.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
        }
    return img;
}

// Distance to a regular polygon, found by turning the point into the sector of its nearest side.
// `radius` reaches the corners, and `turn` is the direction of the middle of a side. With 6
// corners, radius 0.96 and turn 0, a side stands at x = 0.96 * cos(30°) = 0.83 and a corner at (0,
// 0.96).
float Polygon(Vec2 p, int corners, float radius, float turn) {
    const float step = 2.f * std::numbers::pi_v<float> / static_cast<float>(corners);
    const float angle = std::atan2(p.y, p.x) - turn;
    const float sector = std::floor(angle / step + 0.5f);
    const float local = angle - sector * step;
    return std::cos(local) * glm::length(p) - radius * std::cos(step * 0.5f);
}

// `half` includes the rounding: the box is shrunk by `radius` and the distance then lowered by the
// same amount. The length term counts outside the shrunken box, the min term inside it.
float RoundBox(Vec2 p, Vec2 half, float radius) {
    const Vec2 q = glm::abs(p) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    // Clamping to the ends gives the stroke round caps. The two ends must differ, or this divides
    // by zero.
    const float h = Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h);
}

// A five-pointed star, one point up: the plane folded into one tenth of the star, then the distance to
// that point's edge.
float Star(Vec2 p, float radius, float innerFraction) {
    const Vec2 k1(0.809016994f, -0.587785252f);
    const Vec2 k2(-k1.x, k1.y);
    p.x = std::abs(p.x);
    // Mirrors only points on the positive side of the line; the others stay where they are.
    p -= 2.f * std::max(glm::dot(k1, p), 0.f) * k1;
    p -= 2.f * std::max(glm::dot(k2, p), 0.f) * k2;
    p.x = std::abs(p.x);
    p.y -= radius;
    // Runs from the tip to the inner corner of a star of radius 1, which is why h goes up to
    // `radius` and not to 1.
    const Vec2 ba = innerFraction * Vec2(-k1.y, k1.x) - Vec2(0, 1);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.f, radius);
    // The sign tells inside from outside: the star's centre is (0, -radius) here and ba.x is
    // positive, so it comes out negative, meaning inside.
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side < 0 ? -1.f : 1.f);
}

float Padlock(Vec2 p) {
    const float body = RoundBox(p - Vec2(0, -0.38f), Vec2(0.66f, 0.52f), 0.12f);
    const Vec2 s = p - Vec2(0, 0.3f);
    // The shackle: a half ring over the body, its legs running down into it.
    const float shackle =
        s.y > 0 ? std::abs(glm::length(s) - 0.4f) - 0.12f : std::abs(std::abs(s.x) - 0.4f) - 0.12f;
    const float keyhole = std::min(glm::length(p - Vec2(0, -0.3f)) - 0.12f,
                                   RoundBox(p - Vec2(0, -0.5f), Vec2(0.055f, 0.18f), 0.04f));
    // min joins shapes, max intersects them, and max with a negated distance cuts one out. The
    // legs end at s.y = -0.3, which is y = 0 and still inside the body, whose top is at 0.14.
    return std::max(std::min(body, std::max(shackle, -(s.y + 0.3f))), -keyhole);
}

// An isometric cube seen from above: the top face white, the left and right faces in two greys, so a
// tint shows it lit from above.
Picture CubeIcon() {
    Picture img = DrawShape([](Vec2 p) { return Polygon(p, 6, 0.96f, 0.f); });
    for (int y = 0; y < kBuiltInSize; ++y)
        for (int x = 0; x < kBuiltInSize; ++x) {
            const Vec2 p((x + 0.5f) / kBuiltInSize * 2.f - 1.f, (y + 0.5f) / kBuiltInSize * 2.f - 1.f);
            // 0.577 is the tangent of 30°, the slope of the top face's lower edges.
            const float edge = std::abs(p.y - 0.577f * std::abs(p.x));
            const bool top = p.y > 0.577f * std::abs(p.x);
            float shade = top ? 1.f : p.x < 0 ? 0.74f : 0.52f;
            // Darker seams between the faces read as edges.
            if (edge < 0.03f || (!top && std::abs(p.x) < 0.03f)) shade *= 0.6f;
            std::uint8_t* px = &img.rgba[(static_cast<size_t>(y) * kBuiltInSize + x) * 4];
            // Only the colour is overwritten; alpha keeps the hexagon's outline.
            px[0] = px[1] = px[2] = static_cast<std::uint8_t>(std::lround(shade * 255.f));
        }
    return img;
}

// Draws the picture of a built-in name, or returns an empty one for any other. Each name in
// kBuiltInNames needs a branch here, and Find reaches a branch only if its name is listed.
Picture BuiltIn(std::string_view name) {
    // A constant -1 is deep inside everywhere, so the whole picture is opaque.
    if (name == "Square") return DrawShape([](Vec2) { return -1.f; });
    if (name == "Circle") return DrawShape([](Vec2 p) { return glm::length(p) - 0.98f; });
    if (name == "Ring") return DrawShape([](Vec2 p) { return std::abs(glm::length(p) - 0.8f) - 0.16f; });
    if (name == "RoundedRect")
        return DrawShape([](Vec2 p) {
            // 0.72 plus the rounding of 0.26 puts the sides at 0.98.
            const Vec2 q = glm::abs(p) - Vec2(0.72f);
            return glm::length(glm::max(q, Vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - 0.26f;
        });
    if (name == "Diamond")
        return DrawShape([](Vec2 p) { return (std::abs(p.x) + std::abs(p.y) - 0.98f) * 0.7071f; });
    if (name == "Triangle")
        return DrawShape(
            [](Vec2 p) { return Polygon(p - Vec2(0, -0.15f), 3, 0.95f, std::numbers::pi_v<float> / 2); });
    if (name == "Star") return DrawShape([](Vec2 p) { return Star(p - Vec2(0, -0.06f), 0.98f, 0.45f); });
    if (name == "Padlock") return DrawShape(Padlock);
    if (name == "Check")
        return DrawShape([](Vec2 p) {
            return std::min(Segment(p, {-0.62f, 0.02f}, {-0.18f, -0.45f}),
                            Segment(p, {-0.18f, -0.45f}, {0.66f, 0.55f})) -
                   0.14f;
        });
    if (name == "RoundedFrame")
        return DrawShape([](Vec2 p) { return std::abs(RoundBox(p, Vec2(0.9f), 0.3f)) - 0.07f; });
    if (name == "CubeIcon") return CubeIcon();
    if (name == "SoftCircle") {
        Picture img = DrawShape([](Vec2) { return -1.f; });
        for (int y = 0; y < kBuiltInSize; ++y)
            for (int x = 0; x < kBuiltInSize; ++x) {
                const Vec2 p((x + 0.5f) / kBuiltInSize * 2.f - 1.f, (y + 0.5f) / kBuiltInSize * 2.f - 1.f);
                // Squared below, so halfway out the alpha is 0.25, stored as 64.
                const float f = Clamp01(1.f - glm::length(p));
                img.rgba[(static_cast<size_t>(y) * kBuiltInSize + x) * 4 + 3] =
                    static_cast<std::uint8_t>(std::lround(f * f * 255.f));
            }
        return img;
    }
    return {};
}

// The order also decides each sprite's cell in the atlas.
const std::vector<std::string> kBuiltInNames = {"Square",      "Circle",  "SoftCircle", "Ring",
                                                "RoundedRect", "Diamond", "Triangle",   "Star",
                                                "Padlock",     "Check",   "CubeIcon",   "RoundedFrame"};

struct State {
    std::filesystem::path root;
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> missing;
    // Shared by all names and left alone by Reset, so a sprite made again under an old name still
    // gets a new version.
    std::uint64_t versions = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool IsSafeSpriteName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    State& s = S();
    // Looked up before the built-in names, so a sprite added under one of those takes its place.
    if (auto it = s.sprites.find(name); it != s.sprites.end()) return it->second.get();
    if (s.missing.count(name)) return nullptr;
    if (std::find(kBuiltInNames.begin(), kBuiltInNames.end(), name) != kBuiltInNames.end()) {
        Add(std::string(name), BuiltIn(name), kBuiltInSize);
        Sprite& made = *s.sprites.find(name)->second;
        // Add always stores a sprite with this flag off, so it has to be set afterwards.
        made.builtIn = true;
        return &made;
    }
    if (IsSafeSpriteName(name) && !s.root.empty()) {
        const std::filesystem::path file = s.root / (std::string(name) + ".png");
        std::error_code ec;
        // The error code overload treats a file system error as no file instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) {
            PictureLoadResult r = LoadImageFile(file);
            if (r) return &Add(std::string(name), std::move(r.image));
            Log::Warning(r.error);
        }
    }
    Log::Warning("No sprite named \"" + std::string(name) + "\"");
    // A file that appears later is not noticed until SetRoot clears this set or Add supplies the
    // name.
    s.missing.insert(std::string(name));
    return nullptr;
}

const Sprite& SpriteLibrary::Add(std::string name, Picture image, float pixelsPerUnit) {
    State& s = S();
    s.missing.erase(name);
    auto sprite = std::make_unique<Sprite>();
    // A copy, because the name is moved into the table below.
    sprite->name = name;
    sprite->image = std::move(image);
    // Zero, negative and NaN fall back to 100, as SpriteRenderer::size divides by this.
    sprite->pixelsPerUnit = pixelsPerUnit > 0.f ? pixelsPerUnit : 100.f;
    sprite->version = ++s.versions;
    auto& slot = s.sprites[std::move(name)];
    // A replaced sprite keeps its address, so renderers holding it see the new picture.
    if (slot)
        *slot = std::move(*sprite);
    else
        slot = std::move(sprite);
    return *slot;
}

void SpriteLibrary::SetRoot(std::filesystem::path root) {
    S().root = std::move(root);
    // Names not found under the old root get another try; sprites already loaded are kept.
    S().missing.clear();
}

const std::filesystem::path& SpriteLibrary::root() {
    return S().root;
}
std::vector<std::string> SpriteLibrary::BuiltInNames() {
    return kBuiltInNames;
}

// Pointers and references from Find and Add are invalid after this. Built-in sprites leave the
// table too and are drawn afresh when next asked for.
void SpriteLibrary::Reset() {
    S().root.clear();
    S().sprites.clear();
    S().missing.clear();
}

}  // namespace marbo
