/*
 * Writes JSON as pure ASCII text, either from a value tree or from JSON text that is already
 * finished. dump walks the tree recursively through appendValue, and strings and member names both
 * pass through appendString. escapeNonAscii skips the tree and rewrites characters in place in the
 * text. Both decode with nextCodePoint and share the same escape writer.
 */
#include "api/ascii_json.h"

#include <cstdint>

#include "api/utf8.h"

namespace ludo::api {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// The character at `at`, U+FFFD for a malformed sequence (one byte of it).
std::uint32_t nextCodePoint(std::string_view text, std::size_t& at) {
    return NextCodePoint(text, at).value_or(kReplacement);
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
    // nextCodePoint advances `at`, which is why the loop has no step of its own.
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
        // Neither kind has a JSON form, so null keeps the surrounding text valid.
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
        // Quotes and backslashes pass through untouched, because the text is already escaped and a
        // second round would change its meaning.
        if (codePoint < 0x80) {
            out.push_back(static_cast<char>(codePoint));
        } else {
            appendEscapedCodePoint(out, codePoint);
        }
    }
    return out;
}

}  // namespace ludo::api
