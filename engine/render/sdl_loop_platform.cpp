#include "engine/render/sdl_loop_platform.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace marbo {

SdlLoopPlatform::SdlLoopPlatform() : m_frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double SdlLoopPlatform::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / m_frequency;
}

bool SdlLoopPlatform::PollEvent(SDL_Event& event) {
    // SDL ends every round of polling with a sentinel event; it is no news from the player.
    while (SDL_PollEvent(&event))
        if (event.type != SDL_POLLSENTINEL) return true;
    return false;
}

void SdlLoopPlatform::WaitForEvent(double seconds) {
    // With no event pointer SDL leaves the event queued for the next poll.
    const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void SdlLoopPlatform::Sleep(double seconds) {
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace marbo
