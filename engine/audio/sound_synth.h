#pragma once
#include <cstddef>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"

namespace marbo {

/// Sample frames a recipe renders to (its length at kAudioSampleRate).
std::size_t RecipeFrameCount(const SoundRecipe& recipe);

/// Renders a parsed recipe into a clip called `name`. Deterministic: the same recipe gives the same samples.
AudioClip SynthesizeRecipe(const SoundRecipe& recipe, std::string_view name);

}  // namespace marbo
