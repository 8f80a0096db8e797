/*
 * Checks that a snapshot going out of scope restores a replaced template, keeps an untouched one
 * and drops one added meanwhile, by building templates from the shared registry and reading their
 * text.
 */
#include "support/template_registry_snapshot.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace ludo::test {
namespace {

using platform::TemplateRegistry;

std::string builtText(std::string_view name) {
    // The scene lasts for this call, so the text is returned as a copy.
    platform::Scene scene;
    platform::SceneObject* built = TemplateRegistry::instance().instantiate(name, scene.root());
    return built && built->text ? built->text->text : std::string("<none>");
}

void registerText(std::string name, std::string text) {
    TemplateRegistry::instance().add(std::move(name), [text](platform::SceneObject& object) {
        object.text = platform::TextComponent{text};
    });
}

TEST(TemplateRegistrySnapshot, PutsBackTheTemplatesOfBeforeAndDropsTheNewOnes) {
    registerText("SnapshotKept", "kept");
    registerText("SnapshotReplaced", "before");
    {
        // The inner block ends the snapshot's life, so the checks after it see the restored
        // registry.
        const TemplateRegistrySnapshot snapshot;
        registerText("SnapshotReplaced", "during");
        registerText("SnapshotAdded", "added");
        EXPECT_EQ(builtText("SnapshotReplaced"), "during");
        EXPECT_TRUE(TemplateRegistry::instance().has("SnapshotAdded"));
    }
    EXPECT_EQ(builtText("SnapshotKept"), "kept");
    EXPECT_EQ(builtText("SnapshotReplaced"), "before");
    EXPECT_FALSE(TemplateRegistry::instance().has("SnapshotAdded"));
}

}  // namespace
}  // namespace ludo::test
