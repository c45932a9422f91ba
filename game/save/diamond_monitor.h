#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"

namespace marbo::game {

/// The menu's diamond counter: the wallet's diamonds in decimal, refreshed on every change.
class DiamondMonitor : public marbo::Component {
    MARBO_COMPONENT(DiamondMonitor)
  public:
    marbo::Handle<marbo::Text> diamondText;

    /// Writes the wallet's diamonds into `diamondText`.
    void UpdateView();
    /// A language switch rewrites the count in that language's digits.
    void ChangedLanguage(std::string) { UpdateView(); }

    void Start() override;

    static void Describe(marbo::TypeBuilder<DiamondMonitor>& t) {
        t.Field("diamondText", &DiamondMonitor::diamondText);
        t.Method("UpdateView", &DiamondMonitor::UpdateView)
            .Method("ChangedLanguage", &DiamondMonitor::ChangedLanguage);
    }
};

}  // namespace marbo::game
