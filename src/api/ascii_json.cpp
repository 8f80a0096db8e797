#include "api/ascii_json.h"

#include <cstdint>

namespace ludo::api {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// Reads one UTF-8 sequence at `at` and moves past it; a malformed, overlong or surrogate
// sequence gives U+FFFD and moves one byte on.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    std::uint32_t value = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = value << 6 | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return value;
}

void appendUnit(std::string& out, std::uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}

void appendEscapedCodePoint(std::string& out, std::uint32_t codePoint) {
    if (codePoint > 0xFFFF) {
        const std::uint32_t offset = codePoint - 0x10000;
        appendUnit(out, 0xD800 + (offset >> 10));
        appendUnit(out, 0xDC00 + (offset & 0x3FF));
    } else {
        appendUnit(out, codePoint);
    }
}

void appendString(std::string& out, std::string_view text) {
    out.push_back('"');
    for (std::size_t at = 0; at < text.size();) {
        const std::uint32_t codePoint = nextCodePoint(text, at);
        if (codePoint == '"' || codePoint == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(codePoint));
        } else if (codePoint < 0x20 || codePoint >= 0x7F) {
            appendEscapedCodePoint(out, codePoint);
        } else {
            out.push_back(static_cast<char>(codePoint));
        }
    }
    out.push_back('"');
}

void appendValue(std::string& out, const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        appendString(out, value.get_ref<const std::string&>());
    } else if (value.is_object()) {
        out.push_back('{');
        bool first = true;
        for (const auto& item : value.items()) {
            if (!first) out.push_back(',');
            first = false;
            appendString(out, item.key());
            out.push_back(':');
            appendValue(out, item.value());
        }
        out.push_back('}');
    } else if (value.is_array()) {
        out.push_back('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) out.push_back(',');
            first = false;
            appendValue(out, element);
        }
        out.push_back(']');
    } else if (value.is_binary() || value.is_discarded()) {
        out += "null";
    } else {
        out += value.dump();  // null, booleans and numbers
    }
}

}  // namespace

std::string AsciiJson::dump(const nlohmann::ordered_json& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

std::string AsciiJson::escapeNonAscii(std::string_view jsonText) {
    std::string out;
    out.reserve(jsonText.size());
    for (std::size_t at = 0; at < jsonText.size();) {
        const std::uint32_t codePoint = nextCodePoint(jsonText, at);
        if (codePoint < 0x80) {
            out.push_back(static_cast<char>(codePoint));
        } else {
            appendEscapedCodePoint(out, codePoint);
        }
    }
    return out;
}

}  // namespace ludo::api
