#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Built-in text resources, looked up by a path without extension ("Xml/DialyTaskTable",
// "GUI/LoadingUI") in the installed assets folder. A resource is the first existing file of
// <root>/<path> with one of the extensions "", ".txt", ".xml", ".json", ".bytes".
class Resources {
public:
    // The environment variable that overrides the installed assets folder.
    static constexpr const char* kEnvironmentVariable = "SOLITAIRE_ASSETS_DIR";
    // `installed` unless the environment variable names another folder.
    static std::filesystem::path Locate(const std::filesystem::path& installed);

    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // The resource's text, or nullopt with a logged error naming the path and the folder when
    // it does not exist or cannot be read. Paths are relative with '/' separators; an absolute
    // path or one with ".." parts is refused the same way (resources live inside the folder).
    std::optional<std::string> LoadText(std::string_view path) const;
    bool Exists(std::string_view path) const;

private:
    std::optional<std::filesystem::path> Find(std::string_view path) const;

    std::filesystem::path root_;
};

}  // namespace Platform
