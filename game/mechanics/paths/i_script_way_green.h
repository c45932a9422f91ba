#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace marbo::game {

class CubeCodes;

/// The checker of a path of coloured cubes. The path's cubes register when the scene starts, report each
/// cube that turns green, and reset the path when the cube leaves a red one. The three operations are
/// virtual, in this order: DisabelAll, AddNumOfActiveCube, AddCubeToList.
class IScriptWayGreen : public marbo::Component {
  public:
    static const marbo::TypeInfo& StaticType();

    /// The registered cubes and each one's renderer, in registration order.
    std::vector<marbo::Handle<CubeCodes>> cubes;
    std::vector<marbo::Handle<marbo::MeshRenderer>> cubesRender;
    /// The neutral look a reset gives every cube.
    std::shared_ptr<marbo::Material> grayMat;

    /// Resets the path: every registered cube turns grey and uncounted (the red ones too), then the
    /// checker's own reset step runs.
    virtual void DisabelAll();
    /// One more cube of the path turned green.
    virtual void AddNumOfActiveCube() = 0;
    /// Registers a cube of the path.
    virtual void AddCubeToList(CubeCodes* cubeCodes);

  protected:
    template <class T>
    static void DescribeWay(marbo::TypeBuilder<T>& t) {
        t.Field("grayMat", static_cast<std::shared_ptr<marbo::Material> T::*>(&IScriptWayGreen::grayMat));
    }
    /// What the checker undoes on a reset, after the cubes have turned grey.
    virtual void OnReset() {}
};

/// A checker that counts green cubes and opens its way (`Active`) once `numToActive` of them are green;
/// every further green cube opens it again. A reset sets the count back to 0.
class CountingWayChecker : public IScriptWayGreen {
  public:
    uint32_t numToActive = 1;
    uint32_t numOfActiveCube = 0;

    void DisabelAll() override;
    void AddNumOfActiveCube() override;
    /// Opens the way.
    virtual void Active() = 0;

  protected:
    template <class T>
    static void DescribeCounting(marbo::TypeBuilder<T>& t) {
        DescribeWay(t);
        t.Field("numToActive", static_cast<uint32_t T::*>(&CountingWayChecker::numToActive))
            .Field("numOfActiveCube", static_cast<uint32_t T::*>(&CountingWayChecker::numOfActiveCube));
    }
};

}  // namespace marbo::game
