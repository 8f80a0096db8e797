/*
 * Checks that the reply limit is applied to the decoded size of an answer and not to the bytes on
 * the wire. Each case builds an Answer holding the raw head, a source of body chunks, the limit to
 * request and the outcome expected. The one parameterized test serves it from a loopback server,
 * fetches it with the real client and compares the result.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <string>

#include "loopback_http_server.h"
#include "platform/loop/main_loop.h"
#include "platform/net/http/http_client.h"
#include "support/network_pump.h"

namespace ludo::platform {
namespace {

constexpr std::size_t cap = HttpRequest::kMaxAnswerBytes;

std::string gzipped(const std::string& plain) {
    z_stream stream{};
    // 15 + 16: a gzip wrapper rather than zlib's own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return {};
    // deflateBound gives the largest size the packed data can take, so the single Z_FINISH call
    // below can complete without a loop for more output space.
    std::string packed(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    // The buffer was sized for the worst case; total_out is what was really written, and it must
    // be read while the stream is still open.
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::string head(std::size_t contentLength, bool gzip) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" +
           std::string(gzip ? "Content-Encoding: gzip\r\n" : "") +
           "Content-Length: " + std::to_string(contentLength) + "\r\nConnection: close\r\n\r\n";
}

// Serves `body` once, whole.
test::LoopbackHttpServer::ChunkSource once(std::string body) {
    // The closure owns the body and makes a new view on each call, so the view points into the
    // copy being called even after the function object has been copied or moved. The second call
    // gets sent > 0 and returns an empty view, which ends the answer.
    return [body = std::move(body)](std::size_t sent) {
        return sent == 0 ? std::string_view(body) : std::string_view();
    };
}

struct Answer {
    std::string head;
    test::LoopbackHttpServer::ChunkSource body;
    std::size_t maxReplyBytes;
    bool accepted;
    std::size_t decodedSize;  // of an accepted answer
};

// A body of 1.5 GB announced and sent in 64 KB pieces for as long as the client reads.
Answer endlessAnswer() {
    // Static because the returned chunk source only hands out views of it, long after this
    // function has returned.
    static const std::string piece(64 * 1024, ' ');
    return {head(1'500'000'000, false), [](std::size_t) { return std::string_view(piece); }, cap,
            false, 0};
}

// 64 MiB of spaces packed into some 64 KB: small on the wire, far over the limit decoded.
Answer gzipBomb() {
    const std::string packed = gzipped(std::string(64u << 20, ' '));
    return {head(packed.size(), true), once(packed), cap, false, 0};
}

Answer exactlyAtTheCap() {
    // The limit is inclusive: a body of exactly cap bytes is still accepted.
    return {head(cap, false), once(std::string(cap, '1')), cap, true, cap};
}

Answer gzipUnderTheCap() {
    const std::string packed = gzipped(std::string(cap, '2'));
    return {head(packed.size(), true), once(packed), cap, true, cap};
}

// A picture download raises its own limit above the answers' one.
Answer pictureOverTheAnswerCap() {
    // Three times the usual limit, yet under the 4 * cap this request asks for, so it must arrive
    // whole.
    const std::size_t size = 3 * cap;
    return {head(size, false), once(std::string(size, 'p')), 4 * cap, true, size};
}

// Each answer is made only when its test runs: the bomb takes a moment to pack.
struct Case {
    const char* name;
    Answer (*make)();
};

class HttpClientAnswerCap : public ::testing::TestWithParam<Case> {};

TEST_P(HttpClientAnswerCap, AnswersOverTheLimitFailAfterDecoding) {
    const Answer answer = GetParam().make();
    test::LoopbackHttpServer server(answer.head, answer.body);
    MainLoop loop;
    HttpClient http{HttpClient::Options{}};
    HttpRequest request;
    request.url = server.url();
    request.maxReplyBytes = answer.maxReplyBytes;
    std::optional<HttpResponse> reply;
    http.send(request, [&](HttpResponse r) { reply = std::move(r); });
    ASSERT_TRUE(test::pumpUntil(
        loop, http, [&] { return reply.has_value(); }, 120));

    if (answer.accepted) {
        EXPECT_TRUE(reply->ok()) << reply->error;
        EXPECT_EQ(reply->body.size(), answer.decodedSize);
    } else {
        EXPECT_FALSE(reply->ok());
        // The error quotes the limit the request carried, not a fixed number.
        EXPECT_EQ(reply->error,
                  "Reply larger than " + std::to_string(answer.maxReplyBytes) + " bytes");
        EXPECT_LE(reply->body.size(), answer.maxReplyBytes);
    }
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpClientAnswerCap,
    ::testing::Values(Case{"Oversized", &endlessAnswer}, Case{"GzipBomb", &gzipBomb},
                      Case{"ExactlyAtTheCap", &exactlyAtTheCap},
                      Case{"GzipUnderTheCap", &gzipUnderTheCap},
                      Case{"PictureAboveTheAnswerCap", &pictureOverTheAnswerCap}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HttpRequest, EveryRequestHasTheAnswerLimitUnlessRaised) {
    EXPECT_EQ(HttpRequest{}.maxReplyBytes, std::size_t{1} << 20);
}

}  // namespace
}  // namespace ludo::platform
