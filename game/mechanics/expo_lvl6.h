#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A hidden exploding tile of the collapsing floor. When the scene starts it is live when its `no` equals
/// the level's random choice (`Rand`'s `random`); the body named "Player" entering the trigger volume of a
/// live tile sets off `partic` and puts out the cube's glow (its material's emission goes black). The level
/// goes on.
class expoLvl6 : public marbo::Component {
    MARBO_COMPONENT(expoLvl6)
  public:
    marbo::Handle<marbo::GameObject> player;
    /// The explosion (an object with a particle system).
    marbo::Handle<marbo::GameObject> partic;
    /// The object carrying the level's `random`.
    marbo::Handle<marbo::GameObject> Rand;
    /// This tile's number (1 or 2).
    int no = 0;
    /// This tile is the live one.
    bool fire = false;

    void Start() override;
    void OnTriggerEnter(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<expoLvl6>& t) {
        t.Field("player", &expoLvl6::player)
            .Field("partic", &expoLvl6::partic)
            .Field("Rand", &expoLvl6::Rand)
            .Field("no", &expoLvl6::no);
    }
};

}  // namespace marbo::game
