/*
 * Plays a list of events sorted by frame. A cursor, m_next, splits the list into delivered and
 * waiting events: Poll moves it forward and Add inserts only at or after it.
 */
#include "engine/input/scripted_input_source.h"

#include <algorithm>

namespace marbo {

ScriptedInputSource::ScriptedInputSource(std::vector<ScriptedEvent> events) : m_events(std::move(events)) {
    // The sort must be stable so that events of one frame keep their script order.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
}

std::unique_ptr<ScriptedInputSource> ScriptedInputSource::FromText(std::string_view text,
                                                                   std::string& error) {
    InputScript s = ParseInputScript(text);
    error = s.error;
    if (!s.ok()) return nullptr;
    return std::make_unique<ScriptedInputSource>(std::move(s.events));
}

std::unique_ptr<ScriptedInputSource> ScriptedInputSource::FromFile(const std::filesystem::path& path,
                                                                   std::string& error) {
    InputScript s = LoadInputScript(path);
    error = s.error;
    if (!s.ok()) return nullptr;
    return std::make_unique<ScriptedInputSource>(std::move(s.events));
}

void ScriptedInputSource::Add(int64_t frame, InputEvent event) {
    // Only the undelivered tail is searched, so a late event still goes out at the next poll.
    auto it = std::upper_bound(m_events.begin() + static_cast<std::ptrdiff_t>(m_next), m_events.end(), frame,
                               [](int64_t f, const ScriptedEvent& e) { return f < e.frame; });
    // With waiting frames 5, 5 and 8, an event for frame 5 lands just before the 8.
    m_events.insert(it, ScriptedEvent{frame, std::move(event)});
}

void ScriptedInputSource::Poll(int64_t frame, std::vector<InputEvent>& out) {
    m_polled = frame;
    // The test is <= so that skipped frames lose nothing: after a poll at 3, one at 6 delivers
    // frames 4 to 6.
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
        out.push_back(m_events[m_next++].event);
}

}  // namespace marbo
