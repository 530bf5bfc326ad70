/*
 * Keeps the object tree consistent, moving nodes between the lists that own them and passing
 * changes of activity to the engine. Siblings picks the owning list, either the parent's children
 * or the engine's roots, and both reordering and reparenting work on it. SetActive and SetParent
 * change their own state first and then call RefreshActivity, which compares the wanted activity
 * with activeInHierarchy_ and has the engine wake or sleep the object only when the two differ.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace Platform {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Engine::WalkScope walk(*engine_);
    // The pointer is moved into components_ below, so a reference is kept. It stays good even if
    // Awake adds components and the vector grows, because the component itself does not move.
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    engine_->Register(c);
    if (activeInHierarchy_) {
        // Set before the hook, so code reached from Awake already sees the component as awoken.
        c.awoken_ = true;
        engine_->Guarded(c, "Awake", [&c] { c.Awake(); });
        // Awake may have deactivated the object or disabled the component.
        if (c.enabled_ && activeInHierarchy_ && !c.IsPendingDestroy()) engine_->EnableComponent(c);
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : engine_->roots_;
}

std::size_t GameObject::siblingIndex() const {
    auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const std::size_t from = siblingIndex();
    // The object is in the list itself, so size() - 1 does not wrap. With four siblings, index 9
    // becomes 3.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts positions after the removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(Siblings().size());
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first match in sibling order wins and there is no going back: if the first "Panel"
        // has no "Button", a second "Panel" is not tried.
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (next == nullptr) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path never leaves this object and gives nullptr, while "Panel/" ends on Panel.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent_ != nullptr)
        root = root->parent_;
    root->survives_ = true;
}

bool GameObject::survivesSceneLoad() const {
    const GameObject* root = this;
    while (root->parent_ != nullptr)
        root = root->parent_;
    return root->survives_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivity();
}

void GameObject::RefreshActivity() {
    const bool should =
        activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_) && !destroyPending_;
    if (should == activeInHierarchy_) return;
    Engine::WalkScope walk(*engine_);
    if (should)
        engine_->Wake(*this);
    else
        engine_->Sleep(*this);
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    // Both checks come before anything moves, so a throw leaves the tree as it was.
    for (const GameObject* p = newParent; p != nullptr; p = p->parent_)
        if (p == this) throw std::logic_error("SetParent would make a cycle");
    if (destroyPending_ || (newParent != nullptr && newParent->destroyPending_))
        throw std::logic_error("SetParent on an object being destroyed");
    auto& from = Siblings();
    const std::size_t at = siblingIndex();
    auto self = std::move(from[at]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
    // Must change after the object has left the old list and before the next Siblings call, which
    // reads parent_ to find the new one.
    parent_ = newParent;
    Siblings().push_back(std::move(self));
    RefreshActivity();
}

}  // namespace Platform
