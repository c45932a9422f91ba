#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace marbo {

class Component;
class GameObject;

/// Slots for every live object and component. A slot's generation grows when its owner dies, so a
/// handle taken before reads empty afterwards instead of dangling.
class HandleRegistry {
public:
    struct Slot {
        void* ptr = nullptr;
        uint32_t generation = 1;
    };
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;
    };

    static Id Add(void* ptr);
    static void Remove(Id id);
    static void* Get(Id id) {
        std::vector<Slot>& s = Slots();
        if (id.index >= s.size() || s[id.index].generation != id.generation) return nullptr;
        return s[id.index].ptr;
    }

private:
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

/// A generation-checked reference to a GameObject or a component; reads empty once the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target);
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const {
        void* p = HandleRegistry::Get(m_id);
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(p));
        else
            return static_cast<T*>(p);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const {
        return m_id.index == o.m_id.index && m_id.generation == o.m_id.generation;
    }
    HandleRegistry::Id Id() const { return m_id; }

private:
    HandleRegistry::Id m_id;
};

}  // namespace marbo
