#pragma once
#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A one-shot landing sensor: the first body of any kind that starts touching it sets `playerOnTop` and
/// spends the sensor (`available` false). The reader clears `playerOnTop` after acting on it.
class playerColidCheckLevel1 : public marbo::Component {
    MARBO_COMPONENT(playerColidCheckLevel1)
  public:
    /// Something has landed; the reader clears it.
    bool playerOnTop = false;
    /// The sensor has not fired yet.
    bool available = true;

    void OnCollisionEnter(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<playerColidCheckLevel1>& t) {
        t.Field("playerOnTop", &playerColidCheckLevel1::playerOnTop)
            .Field("available", &playerColidCheckLevel1::available);
    }
};

}  // namespace marbo::game
