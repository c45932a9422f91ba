#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"

namespace marbo {

class Component;

template <class C, class M>
class MemberField final : public FieldBase {
public:
    MemberField(std::string name, M C::*member) : FieldBase(std::move(name)), m_member(member) {}
    std::string Read(void* owner, const nlohmann::json& v, RefResolver& refs) const override {
        return FieldCodec<M>::Read(static_cast<C*>(owner)->*m_member, v, refs);
    }
    void Remap(void* owner, const IdRemap& remap) const override {
        FieldCodec<M>::Remap(static_cast<C*>(owner)->*m_member, remap);
    }
    nlohmann::json Write(const void* owner) const override {
        return FieldCodec<M>::Write(static_cast<const C*>(owner)->*m_member);
    }

private:
    M C::*m_member;
};

template <class A>
std::decay_t<A> ArgAs(const MethodArg& a) {
    using T = std::decay_t<A>;
    if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return {};
    } else {
        if (auto* i = std::get_if<int>(&a)) return static_cast<T>(*i);
        if (auto* f = std::get_if<float>(&a)) return static_cast<T>(*f);
        if (auto* b = std::get_if<bool>(&a)) return static_cast<T>(*b);
        return T{};
    }
}

/// Declares a type's fields and operations once; loading, copying and inspection all use it.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <class M>
    TypeBuilder& Field(const char* name, M C::*member) {
        m_info.fields.push_back(std::make_unique<MemberField<C, M>>(name, member));
        return *this;
    }
    /// A public operation scene wiring may call (no argument or one bool, int, float or string).
    template <class R, class Base>
    TypeBuilder& Method(const char* name, R (Base::*fn)()) {
        m_info.methods.push_back({name, [fn](Component& c, const MethodArg&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    template <class R, class Base, class A>
    TypeBuilder& Method(const char* name, R (Base::*fn)(A)) {
        m_info.methods.push_back(
            {name, [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(ArgAs<A>(a)); }});
        return *this;
    }

    /// Steps this type's components before (negative) or after (positive) those of order 0, for a
    /// component that others read in their own Start.
    TypeBuilder& ExecutionOrder(int order) {
        m_info.executionOrder = order;
        return *this;
    }

private:
    TypeInfo& m_info;
};

template <class C>
TypeInfo BuildTypeInfo(const char* name) {
    TypeInfo info;
    info.name = name;
    TypeBuilder<C> b(info);
    if constexpr (requires { C::Describe(b); }) C::Describe(b);
    return info;
}

/// The bit of `step` when `Step` (the type of &C::step) is the component's own or a base's override
/// rather than Component's empty step.
template <class Step, class Base>
constexpr unsigned StepBitIfOverridden(unsigned bit) {
    return std::is_same_v<Step, void (Base::*)()> ? 0u : bit;
}

/// Defines the reflection record of a component or asset type; use once in its .cpp, inside its namespace.
/// For a component it also notes which per-frame steps the type overrides (checked inside the type, so
/// private overrides count).
#define MARBO_DEFINE_TYPE(T)                                                                                 \
    const ::marbo::TypeInfo& T::StaticType() {                                                               \
        static const ::marbo::TypeInfo info = [](auto* self) {                                               \
            using Self = std::remove_pointer_t<decltype(self)>;                                              \
            ::marbo::TypeInfo i = ::marbo::BuildTypeInfo<Self>(#T);                                          \
            if constexpr (std::is_base_of_v<::marbo::Component, Self>) {                                     \
                using C = ::marbo::Component;                                                                \
                i.steps =                                                                                    \
                    ::marbo::StepBitIfOverridden<decltype(&Self::FixedUpdate), C>(                           \
                        ::marbo::kStepFixedUpdate) |                                                         \
                    ::marbo::StepBitIfOverridden<decltype(&Self::Update), C>(::marbo::kStepUpdate) |         \
                    ::marbo::StepBitIfOverridden<decltype(&Self::LateUpdate), C>(::marbo::kStepLateUpdate) | \
                    ::marbo::StepBitIfOverridden<decltype(&Self::OnGUI), C>(::marbo::kStepOnGUI);            \
            }                                                                                                \
            return i;                                                                                        \
        }(static_cast<T*>(nullptr));                                                                         \
        return info;                                                                                         \
    }

}  // namespace marbo
