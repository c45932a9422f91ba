/*
 * Loads controllers and clips from JSON, giving back either a finished asset or the reasons it was
 * refused. LoadAsset hands the entry to ReadAssetFields, which looks up the entry's keys among the
 * type's fields; a ControllerField then decodes its value and checks it against what has been read
 * so far. The last of those checks turns the names in transitions into indexes, so parameters and
 * states must be read first. JSON objects iterate in key order, which gives defaultState,
 * parameters, states, transitions.
 */
#include "engine/anim/animator_controller.h"

#include <set>

#include "engine/anim/controller_codecs.h"
#include "engine/content/content.h"

namespace marbo {
namespace {

// A controller field that, once read, runs a check across fields (state names, parameter names).
template <class M>
class ControllerField final : public FieldBase {
  public:
    using Check = std::string (*)(AnimatorController&);
    ControllerField(std::string name, M AnimatorController::*member, Check check)
        : FieldBase(std::move(name)), m_member(member), m_check(check) {}
    // The check runs only after the codec has stored the new value, so it sees the whole
    // controller as read up to this field. `owner` must point at the AnimatorController itself,
    // since the cast from void* cannot adjust the address.
    std::string Read(void* owner, const nlohmann::json& v, RefResolver& refs) const override {
        auto* c = static_cast<AnimatorController*>(owner);
        if (std::string e = FieldCodec<M>::Read(c->*m_member, v, refs); !e.empty()) return e;
        return m_check ? m_check(*c) : std::string();
    }
    void Remap(void*, const IdRemap&) const override {}
    nlohmann::json Write(const void* owner) const override {
        return FieldCodec<M>::Write(static_cast<const AnimatorController*>(owner)->*m_member);
    }

  private:
    M AnimatorController::*m_member;
    Check m_check;
};

// FindParameter returns the first match, so a second parameter of the same name could never be
// reached by name.
std::string CheckUniqueNames(AnimatorController& c) {
    std::set<std::string> seen;
    for (const AnimatorParameter& p : c.parameters)
        if (!seen.insert(p.name).second) return "a second parameter named \"" + p.name + "\"";
    return {};
}

// The default state is checked here because "defaultState" is read before "states", when there is
// nothing yet to compare it with.
std::string CheckStates(AnimatorController& c) {
    std::set<std::string> seen;
    for (const AnimatorState& s : c.states)
        if (!seen.insert(s.name).second) return "a second state named \"" + s.name + "\"";
    return c.CheckDefaultState();
}

std::string CheckTransitions(AnimatorController& c) {
    return c.LinkTransitions();
}

// Equality is for ints only: Equals on an Int parameter fits, while Equals on a Float one is
// refused at load.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Int:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    }
    return false;
}

// Finds clips among the content's loaded assets.
class ContentClips : public RefResolver {
  public:
    // Fails for every path, so an asset shared by many objects never holds a pointer into one
    // scene.
    GameObject* FindObject(std::string_view path, std::string& error) override {
        error = "an animation asset cannot refer to scene object \"" + std::string(path) + "\"";
        return nullptr;
    }
    const Asset* FindAsset(std::string_view type, std::string_view name, std::string& error) override {
        const Asset* a = Content::Get().FindAsset(type, name);
        if (!a) error = "no " + std::string(type) + " named \"" + std::string(name) + "\"";
        return a;
    }
};

// The resolver for loaded content lives only for this call and is used when the caller gives none.
// ReadAssetFields skips "name", so it is stored here first, which also lets the error text carry
// it.
template <class A>
AnimAssetLoad<A> LoadAsset(const nlohmann::json& entry, RefResolver* refs) {
    ContentClips contentClips;
    auto asset = std::make_unique<A>();
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
        asset->name = entry["name"].template get<std::string>();
    std::vector<std::string> problems = ReadAssetFields(*asset, entry, refs ? *refs : contentClips);
    AnimAssetLoad<A> out;
    if (problems.empty()) {
        out.asset = std::move(asset);
        return out;
    }
    const std::string who = A::StaticType().name + " \"" + asset->name + "\": ";
    // Each problem gets its own line with the type and name in front; `asset` stays null, so ok()
    // is false even if only one field failed.
    for (const std::string& p : problems) out.error += (out.error.empty() ? "" : "\n") + who + p;
    return out;
}

}  // namespace

const TypeInfo& AnimatorController::StaticType() {
    // Built once, on the first call. The order of the pushes does not set the reading order; the
    // entry's keys do.
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "AnimatorController";
        using C = AnimatorController;
        t.fields.push_back(std::make_unique<ControllerField<std::vector<AnimatorParameter>>>(
            "parameters", &C::parameters, CheckUniqueNames));
        t.fields.push_back(
            std::make_unique<ControllerField<std::string>>("defaultState", &C::defaultState, nullptr));
        t.fields.push_back(
            std::make_unique<ControllerField<std::vector<AnimatorState>>>("states", &C::states, CheckStates));
        t.fields.push_back(std::make_unique<ControllerField<std::vector<AnimatorTransition>>>(
            "transitions", &C::transitions, CheckTransitions));
        return t;
    }();
    return info;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Also gives -1 when `defaultState` names no existing state, so callers must test the result
// before indexing.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    return defaultState.empty() ? 0 : FindState(defaultState);
}

std::string AnimatorController::CheckDefaultState() const {
    if (defaultState.empty() || FindState(defaultState) >= 0) return {};
    return "no state named \"" + defaultState + "\" for the default state";
}

// Stops at the first error, leaving earlier transitions linked. The indexes are positions in
// `states` and `parameters`, so reordering either list afterwards means calling this again.
std::string AnimatorController::LinkTransitions() {
    for (AnimatorTransition& t : transitions) {
        const std::string where = "transition \"" + t.from + "\" -> \"" + t.to + "\": ";
        // "Any" is reserved as a source. Its -1 equals FindState's "not found", which is why the
        // next line tests the name again before reporting an error.
        t.fromIndex = t.from == "Any" ? -1 : FindState(t.from);
        if (t.from != "Any" && t.fromIndex < 0) return where + "no state named \"" + t.from + "\"";
        t.toIndex = FindState(t.to);
        if (t.toIndex < 0) return where + "no state named \"" + t.to + "\"";
        for (AnimatorCondition& c : t.conditions) {
            c.parameterIndex = FindParameter(c.parameter);
            if (c.parameterIndex < 0) return where + "no parameter named \"" + c.parameter + "\"";
            // The index is known to be non-negative here; casting -1 to size_t would read far
            // outside the vector.
            const AnimatorParameterType type = parameters[size_t(c.parameterIndex)].type;
            if (!ModeFits(type, c.mode))
                return where + "mode " + EnumNames<AnimatorConditionMode>::names[size_t(c.mode)] +
                       " does not fit " + EnumNames<AnimatorParameterType>::names[size_t(type)] +
                       " parameter \"" + c.parameter + "\"";
        }
    }
    return {};
}

AnimAssetLoad<AnimatorController> LoadAnimatorController(const nlohmann::json& entry, RefResolver* refs) {
    return LoadAsset<AnimatorController>(entry, refs);
}

AnimAssetLoad<AnimationClip> LoadAnimationClip(const nlohmann::json& entry, RefResolver* refs) {
    return LoadAsset<AnimationClip>(entry, refs);
}

}  // namespace marbo
