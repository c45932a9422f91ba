#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/font_registry.h"

namespace marbo::test {

/// The Persian and Latin fonts every text test uses; they come from the system font packages.
struct TextFonts {
    std::shared_ptr<Font> persian = FontRegistry::Get("persian");
    std::shared_ptr<Font> latin = FontRegistry::Get("latin");
};

}  // namespace marbo::test
