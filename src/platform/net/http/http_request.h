#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ludo::platform {

// One HTTP request as the client sends it. A POST carries either the raw `body` or, when
// `multipart` is not empty, a multipart form built from those parts.
struct HttpRequest {
    enum class Method { Get, Post };

    struct Header {
        std::string name;
        std::string value;
    };

    // One field of a multipart form; a part with a file name is sent as a file.
    struct Part {
        std::string name;
        std::string data;
        std::string fileName;
        std::string contentType;
    };

    // The limit of an API answer: ample for any JSON the services send.
    static constexpr std::size_t kMaxAnswerBytes = std::size_t{1} << 20;

    Method method = Method::Get;
    std::string url;
    std::vector<Header> headers;
    std::string body;
    std::vector<Part> multipart;
    // Whole-transfer limit enforced by the transport; none means the caller times the
    // request itself.
    std::optional<double> timeoutSeconds;
    // Replies longer than this, counted after any content decoding (gzip, deflate), fail
    // instead of filling memory. Every request has a limit; a caller that expects more
    // (a picture) raises it.
    std::size_t maxReplyBytes = kMaxAnswerBytes;
};

}  // namespace ludo::platform
