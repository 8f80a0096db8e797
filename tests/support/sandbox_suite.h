#pragma once

#include <gtest/gtest.h>

#include "support/sandbox_process.h"

namespace ludo::test {

// A test suite that shares one sandbox (account side only) among its tests; each test
// starts with the sandbox up and its injected faults cleared.
class SandboxSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { sandbox = new SandboxProcess({.matchServers = false}); }
    static void TearDownTestSuite() {
        delete sandbox;
        sandbox = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(sandbox->ready()) << sandbox->output();
        ASSERT_TRUE(sandbox->clearFaults());
    }

    static inline SandboxProcess* sandbox = nullptr;
};

}  // namespace ludo::test
