/*
 * Feeds CleanChatText byte strings and compares what is left: readable text in several scripts
 * stays, control characters and malformed UTF-8 vanish without a replacement mark, and the length
 * limit counts characters, not bytes.
 */
#include "online/chat_text.h"

#include <gtest/gtest.h>

#include <string>

namespace ludo::online {
namespace {

TEST(CleanChatText, KeepsWhatCanBeShownAndDropsTheRest) {
    struct Case {
        std::string name;
        std::string text;
        std::string shown;
    };
    // Only the offending bytes go: the escape case keeps "[2J", and a cut-off \xc3 does not take
    // the "(" after it along.
    const Case cases[] = {
        {"plain text", "Well played!", "Well played!"},
        {"letters of other scripts", "नमस्ते 👍", "नमस्ते 👍"},
        {"line breaks, tabs and escapes", "a\nb\tc\x1b[2Jd\x7f", "abc[2Jd"},
        {"C1 controls",
         "a\xc2\x85"
         "b\xc2\x9f"
         "c\xc2\xa0",
         "abc\xc2\xa0"},
        {"a NUL in the middle", std::string("be\0fore", 7), "before"},
        {"stray and cut-off sequences", "ok\xff\xc3(\xe2\x82", "ok("},
        {"overlong forms, surrogates, beyond U+10FFFF",
         "\xc0\xaf\xe0\x80\xaf\xed\xa0\x80\xf4\x90\x80\x80x", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanChatText(c.text), c.shown) << c.name;
}

TEST(CleanChatText, KeepsAtMostTheLongestLineWithoutCuttingACharacter) {
    std::string flood;
    for (int i = 0; i < 300; ++i) flood += "é";
    const std::string shown = CleanChatText(flood);
    // Each "é" is two bytes in UTF-8, so a full line is twice the limit in bytes.
    EXPECT_EQ(shown.size(), 2 * kMaxChatCharacters);
    EXPECT_EQ(shown, flood.substr(0, 2 * kMaxChatCharacters));
    EXPECT_EQ(CleanChatText(std::string(5'000'000, 'a')).size(), kMaxChatCharacters);
}

}  // namespace
}  // namespace ludo::online
