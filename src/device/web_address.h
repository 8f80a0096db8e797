#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ludo::device {

// The parts of a web address: "https://host/path?a=1&b=2".
struct WebAddress {
    std::string scheme;
    std::string host;
    std::string path;
    std::vector<std::pair<std::string, std::string>> arguments;
};

WebAddress parseWebAddress(std::string_view url);

}  // namespace ludo::device
