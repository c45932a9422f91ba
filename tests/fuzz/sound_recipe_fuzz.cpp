// Sound recipes: parsed, and a short one synthesised (a long one is refused by the length guard or would
// only measure the synthesiser's speed).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/sound_recipe.h"
#include "tests/fuzz/fuzz_support.h"

using namespace marbo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RecipeResult parsed = ParseSoundRecipe(text, "fuzz");
    if (parsed.ok() && parsed.recipe.length <= 1.0 && parsed.recipe.events.size() <= 64)
        SynthesizeRecipeText(text, "fuzz", "fuzz");
    return 0;
}
