// Cairo and fontconfig keep process-wide caches (fonts, patterns) until told to let go. Release
// them when the art tests end, so a leak checker run over these tests reports only our leaks.
#include <gtest/gtest.h>

#include "app/art/Art.h"

namespace {

class CairoCleanup : public ::testing::Environment {
public:
    void TearDown() override { Art::ReleaseCaches(); }
};

const ::testing::Environment* const cleanup = ::testing::AddGlobalTestEnvironment(new CairoCleanup);

}  // namespace
