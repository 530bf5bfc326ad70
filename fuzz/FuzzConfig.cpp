// The configuration file: any content is read into keys and values without failing.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/core/AppConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-" + std::to_string(::getpid()) + ".conf");
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    const auto config = Frame::AppConfig::Load(file, [](const char*) -> const char* { return nullptr; });
    (void)config.Get("time_url");
    return 0;
}
