#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Built-in text resources, looked up by a path without extension ("Xml/DialyTaskTable",
// "GUI/LoadingUI") in the installed assets folder. A resource is the first existing file of
// <root>/<path> with one of the extensions "", ".txt", ".xml", ".json", ".bytes", as it is or
// gzip-compressed with ".gz" after it (the install compresses the deal files, a fifth of their
// size; the source tree keeps them as text).
class Resources {
public:
    // The environment variable that overrides the installed assets folder.
    static constexpr const char* kEnvironmentVariable = "SOLITAIRE_ASSETS_DIR";
    // Where an installed program keeps its assets, relative to the folder above its own
    // (PREFIX/bin/solitaire finds PREFIX/share/solitaire/assets), so a moved install still works.
    static constexpr const char* kBesideProgram = "share/solitaire/assets";

    // The assets folder: the environment variable's folder when it is set and not empty; else
    // `kBesideProgram` under the parent of `programDir` when that folder exists (an installed
    // program); else `built` (the source tree's assets, for a program run from its build
    // folder). `programDir` defaults to the folder of the running program, empty when the
    // system cannot tell.
    static std::filesystem::path Locate(const std::filesystem::path& built);
    static std::filesystem::path Locate(const std::filesystem::path& built,
                                        const std::filesystem::path& programDir);
    // The folder of the running program's file, or empty when it cannot be found.
    static std::filesystem::path ProgramDir();

    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // The resource's text, or nullopt with a logged error naming the path and the folder when
    // it does not exist or cannot be read. Paths are relative with '/' separators; an absolute
    // path or one with ".." parts is refused the same way (resources live inside the folder).
    std::optional<std::string> LoadText(std::string_view path) const;
    bool Exists(std::string_view path) const;

    // The extension of a compressed resource.
    static constexpr const char* kCompressed = ".gz";

private:
    std::optional<std::filesystem::path> Find(std::string_view path) const;
    // The text of a gzip file; nullopt when it cannot be read or is not whole.
    static std::optional<std::string> Inflate(const std::filesystem::path& file);

    std::filesystem::path root_;
};

}  // namespace Platform
