/*
 * Runs a table of strings through two percent-encodings, one for URL components and one for form
 * fields, then checks how a form joins its encoded pairs. Within the table the two differ only for
 * a space: %20 against a plus sign.
 */
#include "platform/net/http/url_encoding.h"

#include <gtest/gtest.h>

#include "platform/net/http/http_form.h"

namespace ludo::platform {
namespace {

struct EncodingCase {
    std::string text;
    std::string component;
    std::string formField;
};

class UrlEncodingTable : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(UrlEncodingTable, EncodesEveryByteButTheUnreservedOnes) {
    EXPECT_EQ(UrlEncoding::component(GetParam().text), GetParam().component);
    EXPECT_EQ(UrlEncoding::formField(GetParam().text), GetParam().formField);
}

// A literal plus becomes %2B, since a bare one means a space in a form. The last case passes its
// length because the string would otherwise end at the NUL byte.
INSTANTIATE_TEST_SUITE_P(
    Table, UrlEncodingTable,
    ::testing::Values(EncodingCase{"", "", ""}, EncodingCase{"Az09-._~", "Az09-._~", "Az09-._~"},
                      EncodingCase{"a b", "a%20b", "a+b"},
                      EncodingCase{"a+b&c=d", "a%2Bb%26c%3Dd", "a%2Bb%26c%3Dd"},
                      EncodingCase{"../x/?#", "..%2Fx%2F%3F%23", "..%2Fx%2F%3F%23"},
                      EncodingCase{"\xC3\xA9", "%C3%A9", "%C3%A9"},
                      EncodingCase{std::string("\0\n", 2), "%00%0A", "%00%0A"}));

TEST(HttpForm, JoinsFieldsInOrder) {
    HttpForm form{{"userId", "12"}, {"name", "Ravi Kumar"}};
    form.add("empty", "");
    EXPECT_EQ(form.encode(), "userId=12&name=Ravi+Kumar&empty=");
    EXPECT_EQ(HttpForm{}.encode(), "");
}

}  // namespace
}  // namespace ludo::platform
