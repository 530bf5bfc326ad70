// The configuration file: any content is read into keys and values without failing. The text
// is parsed from memory, so an input costs no file system call.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "frame/core/AppConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto config =
        Frame::AppConfig::Parse(text, [](const char*) -> const char* { return nullptr; });
    // A value is what stood after the first '=' of a line, trimmed: never a line break.
    if (auto url = config.Get(Frame::AppConfig::kTimeUrl))
        if (url->find('\n') != std::string::npos) std::abort();
    return 0;
}
