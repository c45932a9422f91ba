#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A tile that lays its own follower: when a body named "Combin" enters it, a copy of `sample` is placed one
/// unit along −x or −z and rises; when the cube ("Player") enters, the tile drops 0.5 s later. It removes
/// itself 5 s after the scene starts and meanwhile speeds the run up by 0.1 every second from 4 s on.
class infiCube : public marbo::Component {
    MARBO_COMPONENT(infiCube)
  public:
    static constexpr float kLifetime = 5.f;
    static constexpr float kFirstSpeedUp = 4.f;
    static constexpr float kSpeedUpEvery = 1.f;
    static constexpr float kSpeedUp = 0.1f;
    static constexpr float kFallDelay = 0.5f;

    /// The tile to copy.
    marbo::Handle<marbo::GameObject> sample;
    /// The spawned tile.
    marbo::Handle<marbo::GameObject> copy;
    /// The copy is rising.
    bool fly = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(marbo::GameObject& other) override;
    /// Adds 0.1 to the run's speed.
    void speedUp();

    static void Describe(marbo::TypeBuilder<infiCube>& t) {
        t.Field("sample", &infiCube::sample).Field("copy", &infiCube::copy).Field("fly", &infiCube::fly);
        t.Method("speedUp", &infiCube::speedUp);
    }

  private:
    marbo::Coroutine RepeatSpeedUp();
    marbo::Coroutine Fall();
};

}  // namespace marbo::game
