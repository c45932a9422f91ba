/*
 * Sorts and merges the pairs of two consecutive steps into exits, enters and stays, then tells
 * each side through its object's components. Handlers can end pairs while events are going out, so
 * the entered flags in m_touching, not those in the copied event lists, decide who is still owed a
 * stay or an exit. Both the merge and the lookup rely on m_touching staying sorted by key.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace marbo::physics_detail {

// The pointer is good only until m_touching next changes, so callers look the pair up again after
// running a handler.
TouchingPair* ContactTracker::Find(const TouchingPair& key) {
    auto it = std::lower_bound(m_touching.begin(), m_touching.end(), key,
                               [](const TouchingPair& x, const TouchingPair& k) { return x.KeyLess(k); });
    return it != m_touching.end() && it->SameKey(key) ? &*it : nullptr;
}

void ContactTracker::Send(Phase phase, const TouchingPair& pair, bool toA) {
    GameObject* receiver = toA ? pair.objectA.Get() : pair.objectB.Get();
    GameObject* other = toA ? pair.objectB.Get() : pair.objectA.Get();
    // When either object is gone, the surviving side is not told either.
    if (!receiver || !other) return;
    if (pair.trigger) {
        receiver->ForEachContactReceiver([&](Component& c) {
            if (phase == Phase::Enter)
                c.OnTriggerEnter(*other);
            else if (phase == Phase::Stay)
                c.OnTriggerStay(*other);
            else
                c.OnTriggerExit(*other);
        });
        return;
    }
    Collision collision;
    collision.gameObject = other;
    collision.point = pair.point;
    // The pair is stored as seen from a, so b gets both vectors reversed: a relative velocity of 2
    // along x for a is -2 for b.
    collision.normal = toA ? pair.normal : -pair.normal;
    collision.relativeVelocity = toA ? pair.relativeVelocity : -pair.relativeVelocity;
    receiver->ForEachContactReceiver([&](Component& c) {
        if (phase == Phase::Enter)
            c.OnCollisionEnter(collision);
        else if (phase == Phase::Stay)
            c.OnCollisionStay(collision);
        else
            c.OnCollisionExit(collision);
    });
}

void ContactTracker::Deliver() {
    // Sorting puts equal keys side by side, so several contacts between the same two bodies
    // collapse into one pair.
    std::sort(m_current.begin(), m_current.end(), [](const auto& x, const auto& y) { return x.KeyLess(y); });
    m_current.erase(std::unique(m_current.begin(), m_current.end(),
                                [](const auto& x, const auto& y) { return x.SameKey(y); }),
                    m_current.end());

    // Kept between steps for their capacity; Deliver is not re-entered (handlers end pairs, not steps).
    std::vector<TouchingPair>& exits = m_exits;
    std::vector<TouchingPair>& enters = m_enters;
    std::vector<TouchingPair>& stays = m_stays;
    exits.clear();
    enters.clear();
    stays.clear();
    size_t i = 0, j = 0;
    // Walks both sorted lists together. With (1,2) and (1,3) touching before and (1,3) and (2,4)
    // now, (1,2) exits, (1,3) stays and (2,4) enters.
    while (i < m_touching.size() || j < m_current.size()) {
        if (j == m_current.size() || (i < m_touching.size() && m_touching[i].KeyLess(m_current[j]))) {
            exits.push_back(m_touching[i++]);
        } else if (i == m_touching.size() || m_current[j].KeyLess(m_touching[i])) {
            enters.push_back(m_current[j++]);
        } else {
            // Carries over who has been told, since this step's entry replaces the old one and
            // later stays and exits depend on it.
            m_current[j].enteredA = m_touching[i].enteredA;
            m_current[j].enteredB = m_touching[i].enteredB;
            stays.push_back(m_current[j]);
            ++i, ++j;
        }
    }
    // Swapped before any handler runs, so EndPairsOf works on the new pairs and cannot send a
    // second exit for those in `exits`.
    m_touching.swap(m_current);
    m_current.clear();

    // Handlers may disable or destroy bodies, which ends their pairs at once (EndPairsOf): every event
    // below looks its pair up again before each side is told.
    for (const TouchingPair& p : exits) {
        if (p.enteredA) Send(Phase::Exit, p, true);
        if (p.enteredB) Send(Phase::Exit, p, false);
    }
    for (const TouchingPair& p : enters) {
        TouchingPair* live = Find(p);
        if (!live) continue;
        // Set before sending: if the handler ends the pair, EndPairsOf then knows this side is
        // owed an exit.
        live->enteredA = true;
        Send(Phase::Enter, p, true);
        if ((live = Find(p))) {
            live->enteredB = true;
            Send(Phase::Enter, p, false);
        } else {
            // The first side's handler ended the touch: the second still hears both halves, in order.
            Send(Phase::Enter, p, false);
            Send(Phase::Exit, p, false);
        }
    }
    for (const TouchingPair& p : stays) {
        for (bool toA : {true, false}) {
            const TouchingPair* live = Find(p);
            if (!live) break;
            if (toA ? live->enteredA : live->enteredB) Send(Phase::Stay, p, toA);
        }
    }
}

// Copies the ended pairs and erases them before sending anything, so a handler that calls back in
// finds them gone and no exit is sent twice.
void ContactTracker::EndPairsOf(uint64_t serial, bool deliver) {
    std::vector<TouchingPair> ended;
    // The stable partition keeps the remaining pairs in key order, which Find's binary search
    // needs.
    auto keep = std::stable_partition(m_touching.begin(), m_touching.end(),
                                      [&](const TouchingPair& p) { return p.a != serial && p.b != serial; });
    ended.assign(keep, m_touching.end());
    m_touching.erase(keep, m_touching.end());
    if (!deliver) return;
    for (const TouchingPair& p : ended) {
        if (p.enteredA) Send(Phase::Exit, p, true);
        if (p.enteredB) Send(Phase::Exit, p, false);
    }
}

void ContactTracker::Clear() {
    m_touching.clear();
    m_current.clear();
}

}  // namespace marbo::physics_detail
