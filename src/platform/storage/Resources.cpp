#include "platform/storage/Resources.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/log/Log.h"

namespace Platform {

std::filesystem::path Resources::ProgramDir() {
    // Linux names the running program's file here; elsewhere (Android keeps its assets in the
    // package) the folder is unknown and the built-in path serves.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    return self.parent_path();
}

std::filesystem::path Resources::Locate(const std::filesystem::path& built) {
    return Locate(built, ProgramDir());
}

std::filesystem::path Resources::Locate(const std::filesystem::path& built,
                                        const std::filesystem::path& programDir) {
    const char* v = std::getenv(kEnvironmentVariable);
    // The override is returned without checking that the folder exists.
    if (v != nullptr && *v != '\0') return v;
    if (!programDir.empty()) {
        // For a program in /opt/game/bin this gives /opt/game/share/solitaire/assets.
        const std::filesystem::path beside = programDir.parent_path() / kBesideProgram;
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return built;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) const {
    if (path.empty() || path.front() == '/') return std::nullopt;
    const std::filesystem::path relative{std::string(path)};
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    static constexpr const char* kExtensions[] = {"", ".txt", ".xml", ".json", ".bytes"};
    for (const char* compressed : {"", kCompressed}) {
        for (const char* ext : kExtensions) {
            std::filesystem::path candidate = root_ / (std::string(path) + ext + compressed);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) const {
    return Find(path).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    const auto file = Find(path);
    if (!file) {
        Log::Error("built-in resource \"{}\" not found in {}", path, root_.string());
        return std::nullopt;
    }
    if (file->extension() == kCompressed) {
        std::optional<std::string> text = Inflate(*file);
        if (!text)
            Log::Error("built-in resource \"{}\" could not be read from {} (not whole gzip data)",
                       path, file->string());
        return text;
    }
    // A deal file is read for every new deal: one read into a string of the file's size, not
    // a growing stream copied again at the end.
    std::ifstream in(*file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::string text;
    if (size >= 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
    }
    if (size < 0 || in.gcount() != size || in.bad()) {
        Log::Error("built-in resource \"{}\" could not be read from {}", path, file->string());
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> Resources::Inflate(const std::filesystem::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    // A deal file unpacks to about a megabyte: read in large steps into one string.
    gzbuffer(in, 1 << 17);
    std::string text;
    std::size_t size = 0;
    for (;;) {
        text.resize(size + (1 << 20));
        const int n = gzread(in, text.data() + size, 1 << 20);
        if (n < 0) {
            gzclose(in);
            return std::nullopt;
        }
        size += static_cast<std::size_t>(n);
        if (n < (1 << 20)) break;
    }
    // gzread stops short at the end of the data; a cut-off file ends without its trailer.
    int error = Z_OK;
    gzerror(in, &error);
    const bool whole = gzclose(in) == Z_OK && error == Z_OK;
    if (!whole) return std::nullopt;
    text.resize(size);
    return text;
}

}  // namespace Platform
