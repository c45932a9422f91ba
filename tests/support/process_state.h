// One reset for every process-wide global of the engine, so no test depends on what another left behind.
#pragma once

namespace marbo::test {

/// What ResetProcessState does with the loaded content.
enum class ContentReset {
    /// Forget every data asset, template and scene file.
    Clear,
    /// Keep the content when it is the shipped folder, loaded and read-only: reloading it for every test
    /// would cost a noticeable part of a second each.
    KeepShipped,
};

/// Restores the engine's globals to their state at process start: the content (see `content`), the sprite
/// library, the audio backend, mixer and clip library, a fresh in-memory store, localization, fonts, render
/// settings, the application and the Android bridge; stops any log capture. The engine, its world and its
/// clock belong to the Engine object a test makes: destroy it first. Registered types stay registered.
void ResetProcessState(ContentReset content = ContentReset::Clear);

/// True when the loaded content is the shipped folder.
bool ShippedContentLoaded();

}  // namespace marbo::test
