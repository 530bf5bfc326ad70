// Script lines: any text parses into steps or into an error naming a line of it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "app/script/GameScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = App::GameScript::Parse(text);
    if (auto* error = std::get_if<App::GameScript::Error>(&parsed)) (void)error->Message();
    return 0;
}
