#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// An attention marker on a menu entry; once used ("attentionUsed" = 1) it stays hidden from the next scene
/// start on.
class CupAttentionManager : public marbo::Component {
    MARBO_COMPONENT(CupAttentionManager)
  public:
    marbo::Handle<marbo::GameObject> attention;

    void TurnOffAndOnAttention(bool on);
    void ArcedeUsed();
    void Start() override;

    static void Describe(marbo::TypeBuilder<CupAttentionManager>& t) {
        t.Field("attention", &CupAttentionManager::attention);
        t.Method("TurnOffAndOnAttention", &CupAttentionManager::TurnOffAndOnAttention)
            .Method("ArcedeUsed", &CupAttentionManager::ArcedeUsed);
    }
};

}  // namespace marbo::game
