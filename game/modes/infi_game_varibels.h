#pragma once
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The shared state of an endless scene, one per scene: the glide speed, the end of the path, the tile
/// templates, the run's score and the milestone counters. Stores itself in `Instance` when created, before
/// any scene-start step.
class InfiGameVaribels : public marbo::Component {
    MARBO_COMPONENT(InfiGameVaribels)
  public:
    static InfiGameVaribels* Instance;

    /// Units per second of the cube's glide and of the tiles' rise.
    float speed = 4.f;
    /// Position of the path's last tile; the next tile is placed from it.
    Vec3 lastP{0, -4, 0};
    /// The tile template.
    marbo::Handle<marbo::GameObject> sample;
    /// The diamond template laid on a tile.
    marbo::Handle<marbo::GameObject> sampleDiamond;
    /// Tile material whose "_EmissionColor" changes at milestones.
    std::shared_ptr<marbo::Material> sampleShine;
    /// Glow material whose main colour changes at milestones.
    std::shared_ptr<marbo::Material> materialShineSprite;
    /// Score of the current run; change it through SetRecord so the display follows.
    int record = 0;
    /// The run's score display.
    marbo::Handle<marbo::Text> recordText;
    /// Pulses the score display through its bool parameter "on".
    marbo::Handle<marbo::Animator> recordTextAnimator;
    /// Tiles left behind since the last milestone.
    int recortMod = 0;
    /// Tiles needed for the next milestone; grows by 25 at each milestone.
    int changeNum = 25;
    /// The cube's particle trail, recoloured at milestones.
    marbo::Handle<marbo::ParticleSystem> particleSystemPlayer;

    int Record() const { return record; }
    /// Stores the score and writes its decimal text into `recordText`.
    void SetRecord(int value);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(marbo::TypeBuilder<InfiGameVaribels>& t) {
        t.Field("speed", &InfiGameVaribels::speed)
            .Field("lastP", &InfiGameVaribels::lastP)
            .Field("sample", &InfiGameVaribels::sample)
            .Field("sampleDiamond", &InfiGameVaribels::sampleDiamond)
            .Field("sampleShine", &InfiGameVaribels::sampleShine)
            .Field("materialShineSprite", &InfiGameVaribels::materialShineSprite)
            .Field("record", &InfiGameVaribels::record)
            .Field("recordText", &InfiGameVaribels::recordText)
            .Field("recordTextAnimator", &InfiGameVaribels::recordTextAnimator)
            .Field("recortMod", &InfiGameVaribels::recortMod)
            .Field("changeNum", &InfiGameVaribels::changeNum)
            .Field("particleSystemPlayer", &InfiGameVaribels::particleSystemPlayer);
    }
};

}  // namespace marbo::game
