#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflect.h"

namespace marbo {

class GameObject;

/// A read-only data asset (level catalogue entries, hints, skins...) loaded from content by name.
class Asset {
public:
    virtual ~Asset() = default;
    virtual const TypeInfo& Type() const = 0;
    std::string name;
};

/// Declares the reflection hook of an asset type; put it first in the class body.
#define MARBO_ASSET(T)                                                  \
public:                                                                 \
    static const ::marbo::TypeInfo& StaticType();                       \
    const ::marbo::TypeInfo& Type() const override { return StaticType(); } \
                                                                        \
private:

/// A template object tree kept outside every scene; Instantiate copies it into the active scene.
class Prefab : public Asset {
    MARBO_ASSET(Prefab)
public:
    Prefab();
    ~Prefab() override;
    GameObject* root() const { return m_objects.empty() ? nullptr : m_objects.front().get(); }
    /// Makes an object owned by this template (the first one made is the root).
    GameObject* CreateObject(std::string name);

private:
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

}  // namespace marbo
