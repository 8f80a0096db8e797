/*
 * Checks the JSON form of the AI action table in both directions: the default table is written, an
 * edited one is read back, and texts of the wrong shape give an empty optional.
 */
#include "core/ai_table/action_parameters_text.h"

#include <gtest/gtest.h>

namespace ludo::core {
namespace {

using rules::ActionParameters;
using rules::ActionStates;

TEST(ActionParametersText, WritesTheEighteenNumbersInRowOrder) {
    EXPECT_EQ(WriteActionParameters(ActionParameters::Default()),
              R"({"actions":[10,10,10,10,10,10,8,10,8,10,5,10,1,10,7,10,5,10]})");
}

TEST(ActionParametersText, ReadsElementByElement) {
    const std::optional<ActionParameters> table =
        ReadActionParameters(R"({"actions":[10,10,3,10,10,10,8,10,8,10,5,10,1,10,7,10,5,10]})");
    ASSERT_TRUE(table);
    ActionParameters expected = ActionParameters::Default();
    // The text above differs from the default in its third number, which is the first of the
    // second pair, so Kill is the row that must become {3, 10}.
    expected.actions[static_cast<std::size_t>(ActionStates::Kill)] = {3, 10};
    EXPECT_EQ(*table, expected);
    EXPECT_EQ(ReadActionParameters(WriteActionParameters(expected)), expected);
}

TEST(ActionParametersText, RejectsWhatIsNotATable) {
    // The last four rows differ from a good table in one respect: seventeen numbers instead of
    // eighteen, a number in quotes, a fraction, and a value too large for a 32-bit integer.
    for (const char* text :
         {"", "not json", "[]", R"({"actions":5})", R"({"other":[1,2]})",
          R"({"actions":[10,10,10,10,10,10,8,10,8,10,5,10,1,10,7,10,5]})",
          R"({"actions":[10,10,10,10,10,10,8,10,8,10,5,10,1,10,7,10,5,"10"]})",
          R"({"actions":[10,10,10,10,10,10,8,10,8,10,5,10,1,10,7,10,5,1.5]})",
          R"({"actions":[10,10,10,10,10,10,8,10,8,10,5,10,1,10,7,10,5,99999999999]})"}) {
        EXPECT_FALSE(ReadActionParameters(text)) << text;
    }
}

}  // namespace
}  // namespace ludo::core
