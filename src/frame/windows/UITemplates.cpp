/*
 * Keeps a registry of builders by path and turns them into scene objects. Instantiating by path
 * looks the builder up, derives the object's name and hands both to the other overload, which
 * creates the object, gives it a RectTransform and then runs the builder on it.
 */
#include "frame/windows/UITemplates.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Frame {

namespace {
std::map<std::string, UITemplates::Builder, std::less<>>& Registry() {
    // Built on first use, so templates can be registered during static initialisation of other
    // files.
    static std::map<std::string, UITemplates::Builder, std::less<>> registry;
    return registry;
}
}  // namespace

void UITemplates::Register(const std::string& path, Builder builder) {
    Registry()[path] = std::move(builder);
}

void UITemplates::Unregister(std::string_view path) {
    if (auto it = Registry().find(path); it != Registry().end()) Registry().erase(it);
}

bool UITemplates::Has(std::string_view path) {
    auto it = Registry().find(path);
    // A path registered with an empty function counts as having no template, just as it does in
    // Instantiate.
    return it != Registry().end() && it->second;
}

UITemplates::Builder UITemplates::Find(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? Builder{} : it->second;
}

Platform::GameObject* UITemplates::Instantiate(std::string_view path,
                                               Platform::GameObject* parent) {
    // Held as a copy, so a builder that replaces or unregisters its own path does not destroy the
    // function being run.
    Builder builder = Find(path);
    if (!builder) return nullptr;
    const std::size_t slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return &Instantiate(builder, std::move(name), parent);
}

Platform::GameObject& UITemplates::Instantiate(const Builder& builder, std::string name,
                                               Platform::GameObject* parent) {
    Platform::Engine* engine = Platform::Engine::Instance();
    if (engine == nullptr) throw std::logic_error("a window template needs a running engine");
    Platform::GameObject& root = engine->CreateObject(std::move(name), parent);
    root.AddComponent<Platform::UI::RectTransform>().Stretch();
    try {
        builder(root);
    } catch (...) {
        engine->Destroy(root);
        throw;
    }
    return root;
}

}  // namespace Frame
