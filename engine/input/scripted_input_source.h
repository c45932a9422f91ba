#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/input/input_source.h"

namespace marbo {

/// Input read from a script (headless runs, level solutions, replays of recordings) plus events that
/// tests add while the engine runs. An event is delivered at the first poll whose frame has reached
/// its frame; events of one frame keep the order they were added in.
class ScriptedInputSource : public InputSource {
  public:
    ScriptedInputSource() = default;
    explicit ScriptedInputSource(std::vector<ScriptedEvent> events);

    /// A source for a script's text, or nullptr and the parse error.
    static std::unique_ptr<ScriptedInputSource> FromText(std::string_view text, std::string& error);
    static std::unique_ptr<ScriptedInputSource> FromFile(const std::filesystem::path& path,
                                                         std::string& error);

    /// Adds an event for `frame`, after the events already queued for that frame.
    void Add(int64_t frame, InputEvent event);
    void Poll(int64_t frame, std::vector<InputEvent>& out) override;

    /// Every queued event has been delivered.
    bool finished() const { return m_next >= m_events.size(); }
    /// The frame of the last queued event (0 when there is none).
    int64_t lastFrame() const { return m_events.empty() ? 0 : m_events.back().frame; }
    /// The frame of the last poll (0 before the first).
    int64_t polledFrame() const { return m_polled; }

  private:
    std::vector<ScriptedEvent> m_events;
    size_t m_next = 0;
    int64_t m_polled = 0;
};

}  // namespace marbo
