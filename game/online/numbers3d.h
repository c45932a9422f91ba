#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"

namespace marbo::game {

/// Draws a number of up to four digits with 3D digit objects: a copy of the digit's template goes into each
/// anchor, units in `n1` up to thousands in `n4`; higher digits are not drawn.
class Numbers3D : public marbo::Component {
    MARBO_COMPONENT(Numbers3D)
  public:
    marbo::Handle<marbo::GameObject> n1, n2, n3, n4;
    marbo::Handle<marbo::GameObject> no0, no1, no2, no3, no4, no5, no6, no7, no8, no9;
    /// Draw the endless run's best ("highscore1") at scene start.
    bool isRecord = true;
    /// Digit counter.
    int c = 0;

    void SortNo(int n);
    void Start() override;

    static void Describe(marbo::TypeBuilder<Numbers3D>& t) {
        t.Field("n1", &Numbers3D::n1).Field("n2", &Numbers3D::n2).Field("n3", &Numbers3D::n3).Field("n4", &Numbers3D::n4);
        t.Field("no0", &Numbers3D::no0).Field("no1", &Numbers3D::no1).Field("no2", &Numbers3D::no2)
            .Field("no3", &Numbers3D::no3).Field("no4", &Numbers3D::no4).Field("no5", &Numbers3D::no5)
            .Field("no6", &Numbers3D::no6).Field("no7", &Numbers3D::no7).Field("no8", &Numbers3D::no8)
            .Field("no9", &Numbers3D::no9);
        t.Field("isRecord", &Numbers3D::isRecord);
        t.Method("SortNo", &Numbers3D::SortNo);
    }

  private:
    /// Puts a copy of digit d's template into the anchor and makes the copy the new anchor.
    void Place(marbo::Handle<marbo::GameObject>& anchor, int d);
};

}  // namespace marbo::game
