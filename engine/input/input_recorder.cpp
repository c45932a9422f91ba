/*
 * Turns events into script lines as they arrive. Record parks a move in m_pendingMove instead of
 * writing it; an event of another kind or id, EndFrame or Flush then writes it out, which keeps
 * the lines in event order. Nothing is written until Open or Attach has set m_out.
 */
#include "engine/input/input_recorder.h"

#include <algorithm>

#include "engine/input/input_script.h"

namespace marbo {

InputRecorder::~InputRecorder() {
    Flush();
}

std::string InputRecorder::Open(const std::string& path) {
    m_file.open(path, std::ios::binary | std::ios::trunc);
    if (!m_file) return "cannot write the input recording " + path;
    m_out = &m_file;
    *m_out << "# frame command arguments; positions in pixels from the bottom-left corner\n";
    return {};
}

void InputRecorder::Record(int64_t frame, const InputEvent& event) {
    const bool move = event.kind == InputEventKind::PointerMove || event.kind == InputEventKind::TouchMove;
    if (m_pendingMove) {
        const InputEvent& held = m_pendingMove->second;
        // When finger 2 moves after finger 1, the last position of finger 1 is written before that
        // of finger 2 is held.
        const bool sameStream = move && held.kind == event.kind && held.id == event.id;
        if (!sameStream) EndFrame();
    }
    if (move) {
        m_pendingMove = std::make_pair(frame, event);
        return;
    }
    WriteLine(frame, event);
}

void InputRecorder::EndFrame() {
    if (!m_pendingMove) return;
    WriteLine(m_pendingMove->first, m_pendingMove->second);
    m_pendingMove.reset();
}

void InputRecorder::Flush() {
    EndFrame();
    if (m_out) m_out->flush();
}

void InputRecorder::WriteLine(int64_t frame, const InputEvent& event) {
    if (!m_out) return;
    InputEvent e = event;
    // A script line cannot hold a line break.
    std::replace_if(
        e.text.begin(), e.text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    // The parser rejects a text command without text, and one rejected line makes the whole script
    // fail.
    if (e.kind == InputEventKind::Text && e.text.empty()) return;
    *m_out << frame << ' ' << FormatInputEvent(e) << '\n';
}

}  // namespace marbo
