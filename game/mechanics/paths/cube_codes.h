#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/mechanics/paths/i_script_way_green.h"
#include "game/mechanics/plates/settled_contact.h"

namespace marbo::game {

/// One coloured cube of a path. The cube landing on it turns it green and counts it once with the path's
/// checker; a red cube instead shows red, never counts, and resets the whole path when the cube leaves it.
class CubeCodes : public marbo::Component {
    MARBO_COMPONENT(CubeCodes)
  public:
    /// Stepped on and counted.
    bool isGreen = false;
    /// A reset cube.
    bool red = false;
    std::shared_ptr<marbo::Material> greenMat;
    std::shared_ptr<marbo::Material> redMat;
    /// The path's checker.
    marbo::Handle<IScriptWayGreen> cubeChecker;
    /// The cube's own renderer, taken when the scene starts.
    marbo::Handle<marbo::MeshRenderer> thisMat;

    void Start() override;
    void OnCollisionEnter(const marbo::Collision& collision) override;
    void OnCollisionExit(const marbo::Collision& collision) override;

    static void Describe(marbo::TypeBuilder<CubeCodes>& t) {
        t.Field("isGreen", &CubeCodes::isGreen)
            .Field("red", &CubeCodes::red)
            .Field("greenMat", &CubeCodes::greenMat)
            .Field("redMat", &CubeCodes::redMat)
            .Field("cubeChecker", &CubeCodes::cubeChecker);
    }

  private:
    SettledContact m_player;
};

}  // namespace marbo::game
