/*
 * Turns the callbacks a ContactLog receives into "Kind:other@step" strings and condenses them, or
 * query hits, into short texts that tests compare whole.
 */
#include "physics_fixture.h"

namespace marbo::test {

MARBO_DEFINE_TYPE(ContactLog)

void ContactLog::Record(const char* kind, GameObject& other) {
    events.push_back(std::string(kind) + ":" + other.name + "@" +
                     std::to_string(Engine::Current().time().physicsStepCount));
    if (onEvent) onEvent(kind, other);
}

std::string ContactLog::Summary() const {
    std::string out;
    std::string last;
    int run = 0;
    // Writes out the finished run; run is 0 only before the first event, so an empty log gives "".
    auto flush = [&] {
        if (run == 0) return;
        out += (out.empty() ? "" : " ") + last + (run > 1 ? "*" + std::to_string(run) : "");
    };
    for (const std::string& e : events) {
        // Cuts at the last '@', so an object name may contain one itself.
        const std::string bare = e.substr(0, e.rfind('@'));
        if (bare == last) {
            ++run;
            continue;
        }
        flush();
        last = bare;
        run = 1;
    }
    flush();
    return out;
}

int ContactLog::Count(const std::string& kindAndOther) const {
    int n = 0;
    for (const std::string& e : events)
        if (e.substr(0, e.rfind('@')) == kindAndOther) ++n;
    return n;
}

std::string PhysicsTest::Names(const std::vector<Collider*>& hits) {
    std::string out;
    for (Collider* c : hits) out += (out.empty() ? "" : " ") + c->gameObject().name;
    return out;
}

}  // namespace marbo::test
