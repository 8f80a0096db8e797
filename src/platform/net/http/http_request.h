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

    Method method = Method::Get;
    std::string url;
    std::vector<Header> headers;
    std::string body;
    std::vector<Part> multipart;
    // Whole-transfer limit enforced by the transport; none means the caller times the
    // request itself.
    std::optional<double> timeoutSeconds;
    // Replies longer than this fail instead of filling memory; 0 means no limit.
    std::size_t maxReplyBytes = 0;
};

}  // namespace ludo::platform
