#include "game/mechanics/plates/settled_contact.h"

namespace marbo::game {

bool SettledContact::Enter() {
    ++m_serial;  // a leave waiting to count is called off
    if (m_touching) return false;
    m_touching = true;
    return true;
}

Coroutine SettledContact::Leave(std::function<void()> onLeave) {
    const uint64_t serial = ++m_serial;
    co_await WaitForSeconds{kSettleSeconds};
    if (serial != m_serial || !m_touching) co_return;
    m_touching = false;
    onLeave();
}

}  // namespace marbo::game
