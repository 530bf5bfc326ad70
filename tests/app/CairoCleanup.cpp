// Cairo and fontconfig keep process-wide caches (fonts, patterns) until told to let go. Release
// them when the art tests end, so a leak checker run over these tests reports only our leaks.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

class CairoCleanup : public ::testing::Environment {
public:
    void TearDown() override {
        cairo_debug_reset_static_data();
        FcFini();
    }
};

const ::testing::Environment* const cleanup =
    ::testing::AddGlobalTestEnvironment(new CairoCleanup);

}  // namespace
