#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {
class GameObject;
}

namespace Frame {

// The window templates of the game, by path ("GUI/LoadingUI", "Panel/TipPanel",
// "Element/ResultButton"). A template is a builder that fills a fresh object with the window's
// tree and components; instantiating it is how a window is "loaded by path". The program
// registers its templates at start; the frame only knows the paths. Main thread only.
class UITemplates {
public:
    using Builder = std::function<void(Platform::GameObject& root)>;

    // Adds or replaces the template at `path`.
    static void Register(const std::string& path, Builder builder);
    static void Unregister(std::string_view path);
    static bool Has(std::string_view path);
    // The builder at `path`, or an empty function when there is none.
    static Builder Find(std::string_view path);
    // A new object named after the path's last part under `parent` (a scene root when null),
    // stretched over its parent, and built by the template. Nullptr when there is no template
    // at `path` (nothing is created then). An exception from the builder destroys the half-made
    // object and passes on.
    static Platform::GameObject* Instantiate(std::string_view path, Platform::GameObject* parent);
    // Builds a new object from `builder`, as above.
    static Platform::GameObject& Instantiate(const Builder& builder, std::string name,
                                             Platform::GameObject* parent);
};

}  // namespace Frame
