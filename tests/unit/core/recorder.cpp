/*
 * Holds the step record shared by all recorders and the one path by which lifecycle steps reach
 * it: write the step down, then run its hook.
 */
#include "tests/unit/core/recorder.h"

#include "engine/core/type_builder.h"

namespace marbo::test {

// One list serves the whole process and outlives each test's engine, so the fixture has to clear
// it.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

std::string TakeSteps() {
    std::string out;
    for (const std::string& s : Steps()) out += (out.empty() ? "" : " ") + s;
    Steps().clear();
    return out;
}

MARBO_DEFINE_TYPE(Recorder)

void Recorder::Describe(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Field("target", &Recorder::target);
    t.Field("onChange", &Recorder::onChange);
    t.Method("Hit", &Recorder::Hit);
}

void Recorder::Step(const std::string& step, bool record) {
    if (record) Steps().push_back((label.empty() ? gameObject().name : label) + "." + step);
    // Reached for unrecorded steps too, so a FixedUpdate hook runs every time. Using find() avoids
    // inserting an empty hook, which would throw when called.
    auto it = on.find(step);
    if (it == on.end()) return;
    // A copy: the hook may replace itself.
    const std::function<void(Recorder&)> hook = it->second;
    hook(*this);
}

}  // namespace marbo::test
