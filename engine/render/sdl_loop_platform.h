#pragma once
#include "engine/render/loop_platform.h"

namespace marbo {

/// The real-time loop's clock, events and waits from SDL (the video subsystem must be running).
class SdlLoopPlatform : public LoopPlatform {
  public:
    SdlLoopPlatform();
    double Now() override;
    bool PollEvent(SDL_Event& event) override;
    void WaitForEvent(double seconds) override;
    void Sleep(double seconds) override;

  private:
    double m_frequency;
};

}  // namespace marbo
