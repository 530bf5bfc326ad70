#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace Platform {

class Engine;

// A node of the object tree: a name, an active flag, a parent, ordered children and components.
// The tree owns its objects (the engine owns the roots, a parent its children) and an object
// owns its components. Create objects with Engine::CreateObject and get rid of them with
// Engine::Destroy; never delete them. Main thread only.
class GameObject final : public Object {
public:
    ~GameObject() override;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Handle<GameObject> handle() { return Handle<GameObject>(this); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active: only such objects are updated.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating wakes and enables the subtree parent first; deactivating disables it children
    // first and stops the routines and delayed calls of its components.
    void SetActive(bool active);
    bool IsPendingDestroy() const { return destroyPending_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `newParent` (nullptr: to the roots), as its last child. Refused
    // with std::logic_error when `newParent` is this object or one of its descendants, or either
    // is pending destruction. Activity follows the new parent (hooks run as for SetActive).
    void SetParent(GameObject* newParent);
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    // Position among its siblings (the roots, for a root object).
    std::size_t siblingIndex() const;
    // Moves it to `index` among its siblings; an index past the end makes it the last.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by relative path ("Panel/Button"), inactive ones included; nullptr if absent.
    GameObject* FindChild(std::string_view path) const;

    // Marks this object's root to survive scene loads.
    void DontDestroyOnLoad();
    bool survivesSceneLoad() const;

    // Adds a new T built from `args` and returns it. On an object active in the hierarchy its
    // Awake and OnEnable run before this returns, Start before its first update. Adding to an
    // object pending destruction throws std::logic_error.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        if (destroyPending_) throw std::logic_error("AddComponent on an object being destroyed");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // The first component of type T (or derived from it), pending ones included; nullptr if none.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first T on this object or its descendants (depth first, in sibling order); inactive
    // objects are searched only when `includeInactive` is set.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    GameObject(Engine& engine, std::string name);

    void Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    void RefreshActivity();

    Engine* engine_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survives_ = false;
    bool destroyPending_ = false;
};

}  // namespace Platform
