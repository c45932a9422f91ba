#pragma once
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/input/input_event.h"

namespace marbo {

/// Writes live input as an input script (see input_script.h) that a ScriptedInputSource replays.
/// Pointer and finger moves are thinned to the last one before each other event or frame end.
class InputRecorder {
  public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Opens (truncates) the file; returns an error text, empty on success.
    std::string Open(const std::string& path);
    /// Writes to a stream owned by the caller instead of a file.
    void Attach(std::ostream& out) { m_out = &out; }
    void Record(int64_t frame, const InputEvent& event);
    /// Ends the frame: writes a held-back move.
    void EndFrame();
    void Flush();

  private:
    void WriteLine(int64_t frame, const InputEvent& event);

    std::ofstream m_file;
    std::ostream* m_out = nullptr;
    std::optional<std::pair<int64_t, InputEvent>> m_pendingMove;
};

}  // namespace marbo
