#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Sets the application's target frame rate at scene start.
class TargetFrame : public marbo::Component {
    MARBO_COMPONENT(TargetFrame)
  public:
    int targetFrameRate = 60;

    void Start() override;

    static void Describe(marbo::TypeBuilder<TargetFrame>& t) {
        t.Field("targetFrameRate", &TargetFrame::targetFrameRate);
    }
};

}  // namespace marbo::game
