#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// A decoration that rises slowly once: when the scene starts it picks `RandomTime` from 100 to 174 seconds
/// and eases its height up by 12 to 15 units over that time.
class WifesFly : public marbo::Component {
    MARBO_COMPONENT(WifesFly)
  public:
    /// Seconds the rise lasts, chosen when the scene starts.
    int32_t RandomTime = 0;

    void Start() override;

    static void Describe(marbo::TypeBuilder<WifesFly>& t) { t.Field("RandomTime", &WifesFly::RandomTime); }
};

}  // namespace marbo::game
