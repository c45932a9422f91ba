#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer_component.h"

namespace marbo::game {

/// The energy state of a pipe piece, or of the energy source (`isManba`). Pieces whose trigger volumes
/// overlap are neighbours (bodies tagged "MovableLole" only; the source carries the tag too): a piece keeps
/// two neighbour slots, the source one. The source sends a pulse down its neighbour every 51 physics steps;
/// the pulse walks the chain and tops up each piece's power, which drains by 0.02 a step. A powered piece
/// shows `materialE` (and `poweredMark`), an unpowered one `materialNE`, so a connected chain stays lit and
/// a piece cut off goes dark on the 56th step after the last pulse that reached it.
class EntegalEnerjiScript : public marbo::Component {
    MARBO_COMPONENT(EntegalEnerjiScript)
  public:
    static constexpr float kTimerStep = 0.02f;
    /// Power a pulse leaves in each piece it reaches.
    static constexpr float kPulsePower = 1.1f;

    /// The neighbour pieces, slot 0 and slot 1 (the source uses slot 0 only).
    std::vector<marbo::Handle<EntegalEnerjiScript>> movableLoles =
        std::vector<marbo::Handle<EntegalEnerjiScript>>(2);
    /// The piece is powered.
    bool isEnable = false;
    /// Power left (piece) or progress toward the next pulse (source).
    float timer = 0.f;
    /// This object is the energy source.
    bool isManba = false;
    std::shared_ptr<marbo::Material> materialE;
    std::shared_ptr<marbo::Material> materialNE;
    /// The piece's visible parts; their renderers go to `rendererLoleHa` at scene start.
    std::vector<marbo::Handle<marbo::GameObject>> loleHa;
    std::vector<marbo::Handle<marbo::RendererComponent>> rendererLoleHa;
    /// Optional mark shown only while powered, so a lit pipe differs in shape and not only in colour.
    marbo::Handle<marbo::GameObject> poweredMark;

    void EnableLole();
    void DisableLole();
    /// A pulse from `sendObj` reaches this piece and walks on down the chain. The walk stops at a piece it
    /// has already reached (a ring of pieces), at the sender it started from, and at the chain's end.
    void ReciveEnerji(EntegalEnerjiScript* sendObj);

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(marbo::GameObject& other) override;
    void OnTriggerExit(marbo::GameObject& other) override;

    static void Describe(marbo::TypeBuilder<EntegalEnerjiScript>& t) {
        t.Field("isManba", &EntegalEnerjiScript::isManba)
            .Field("materialE", &EntegalEnerjiScript::materialE)
            .Field("materialNE", &EntegalEnerjiScript::materialNE)
            .Field("loleHa", &EntegalEnerjiScript::loleHa)
            .Field("poweredMark", &EntegalEnerjiScript::poweredMark);
    }

  private:
    EntegalEnerjiScript* Slot(int i) const { return movableLoles[static_cast<size_t>(i)].Get(); }
    void SetSlot(int i, EntegalEnerjiScript* e) { movableLoles[static_cast<size_t>(i)] = e; }
    void ShowPower(bool powered);
};

}  // namespace marbo::game
