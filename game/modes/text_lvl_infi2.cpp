#include "game/modes/text_lvl_infi2.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/text/shown_number.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(TextLvlInfi2)

void TextLvlInfi2::Start() {
    GameObject::Destroy(&gameObject(), kLifetime);
    if (TextMesh* mesh = GetComponent<TextMesh>()) mesh->text = ShownDigits(text);
}

void TextLvlInfi2::FixedUpdate() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vec3 toward = camera->transform().position() - transform().position();
    const float length = std::sqrt(toward.x * toward.x + toward.y * toward.y + toward.z * toward.z);
    if (length <= 0.f) return;
    // Forward pointed at the camera (yaw about y, then pitch about x), then half a turn about the label's
    // own vertical axis so the text's front faces the camera.
    constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;
    const float yaw = std::atan2(toward.x, toward.z) * kDegrees;
    const float pitch = -std::asin(toward.y / length) * kDegrees;
    transform().SetRotation(EulerToQuat(Vec3(pitch, yaw, 0)) * EulerToQuat(Vec3(0, 180, 0)));
}

}  // namespace marbo::game
