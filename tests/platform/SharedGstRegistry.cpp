#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// GStreamer scans every plugin (over a second) to build its registry in each fresh cache
// folder, and each test case runs in a process of its own with a fresh one. The cases share
// one registry file in the build folder instead; GStreamer replaces it atomically.
class SharedGstRegistry : public testing::Environment {
public:
    void SetUp() override { setenv("GST_REGISTRY", LISTORA_GST_REGISTRY, 0); }
};

const testing::Environment* const kSharedGstRegistry =
    testing::AddGlobalTestEnvironment(new SharedGstRegistry);

} // namespace
