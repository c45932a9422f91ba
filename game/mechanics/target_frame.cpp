/*
 * Passes the configured frame rate to the application once, in Start.
 */
#include "game/mechanics/target_frame.h"

#include "engine/platform/application.h"

namespace marbo::game {

MARBO_DEFINE_TYPE(TargetFrame)

void TargetFrame::Start() {
    Application::SetTargetFrameRate(targetFrameRate);
}

}  // namespace marbo::game
