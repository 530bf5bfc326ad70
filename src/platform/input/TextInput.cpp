/*
 * Creates the one TextInput on the first call to Get.
 */
#include "platform/input/TextInput.h"

namespace Platform {

TextInput& TextInput::Get() {
    static TextInput instance;
    return instance;
}

}  // namespace Platform
