#pragma once

#include "platform/scene/template_registry.h"

namespace ludo::test {

// Puts the template registry back as it was when the snapshot was taken, so that what a
// test registers does not reach the next test. Made a member of a fixture (or a local of
// a test) before anything is registered.
class TemplateRegistrySnapshot {
  public:
    TemplateRegistrySnapshot() : saved_(platform::TemplateRegistry::instance()) {}
    ~TemplateRegistrySnapshot() { platform::TemplateRegistry::instance() = saved_; }
    TemplateRegistrySnapshot(const TemplateRegistrySnapshot&) = delete;
    TemplateRegistrySnapshot& operator=(const TemplateRegistrySnapshot&) = delete;

  private:
    platform::TemplateRegistry saved_;
};

}  // namespace ludo::test
