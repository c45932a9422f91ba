#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace marbo {
class GameObject;
}

namespace marbo::physics_detail {

/// Two bodies that touch, keyed by their registration serials (a < b).
struct TouchingPair {
    uint64_t a = 0, b = 0;
    bool trigger = false;
    Handle<GameObject> objectA, objectB;
    // The deepest contact, seen from a: the normal points from b toward a; velocity of a minus that of b.
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 relativeVelocity{0, 0, 0};
    // Which sides have been told of the touch (a side told "enter" is later told "exit").
    bool enteredA = false, enteredB = false;

    bool SameKey(const TouchingPair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
    bool KeyLess(const TouchingPair& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return trigger < o.trigger;
    }
};

/// Turns the touching pairs of consecutive physics steps into enter, stay and exit events for the
/// components of both objects.
class ContactTracker {
  public:
    /// Starts the list of pairs touching after this step.
    void BeginStep() { m_current.clear(); }
    void AddTouching(const TouchingPair& pair) { m_current.push_back(pair); }
    /// Compares this step's pairs with the last step's and delivers the events: exits first, then enters,
    /// then stays, each group in pair order, so a flag set on enter and cleared on exit ends up set when
    /// one body arrives as another leaves.
    void Deliver();
    /// Ends at once every pair of a body that leaves the world; with `deliver`, the sides that had their
    /// enter get an exit.
    void EndPairsOf(uint64_t serial, bool deliver = true);
    /// Forgets every pair without events (the world is going away).
    void Clear();
    size_t touchingCount() const { return m_touching.size(); }

  private:
    enum class Phase { Enter, Stay, Exit };
    TouchingPair* Find(const TouchingPair& key);
    static void Send(Phase phase, const TouchingPair& pair, bool toA);

    std::vector<TouchingPair> m_touching;  // sorted by key
    std::vector<TouchingPair> m_current;
    std::vector<TouchingPair> m_exits, m_enters, m_stays;
};

}  // namespace marbo::physics_detail
