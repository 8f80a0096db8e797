/*
 * Checks that a test can answer a sent request by its index at most once, and that a cancelled or
 * unsent one is refused.
 */
#include "platform/net/http/scripted_http_transport.h"

#include <gtest/gtest.h>

namespace ludo::platform {
namespace {

TEST(ScriptedHttpTransport, AnswersEachRequestOnceAndNeverACancelledOne) {
    ScriptedHttpTransport transport;
    int answers = 0;
    HttpRequest request;
    request.url = "http://a/1";
    const auto first = transport.send(request, [&](HttpResponse) { ++answers; });
    transport.send(request, [&](HttpResponse) { ++answers; });
    transport.cancel(first);
    // Index 0 was cancelled, 1 gets its single answer and 7 was never sent, so just one handler
    // runs.
    EXPECT_FALSE(transport.answer(0, {}));
    EXPECT_TRUE(transport.answer(1, {}));
    EXPECT_FALSE(transport.answer(1, {}));
    EXPECT_FALSE(transport.answer(7, {}));
    EXPECT_EQ(answers, 1);
    ASSERT_EQ(transport.sent().size(), 2u);
    EXPECT_TRUE(transport.sent()[0].cancelled);
}

}  // namespace
}  // namespace ludo::platform
