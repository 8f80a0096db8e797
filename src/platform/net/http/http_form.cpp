/*
 * Collects fields in call order, duplicates included, and escapes names and values separately
 * before joining them.
 */
#include "platform/net/http/http_form.h"

#include "platform/net/http/url_encoding.h"

namespace ludo::platform {

HttpForm& HttpForm::add(std::string name, std::string value) {
    fields_.push_back({std::move(name), std::move(value)});
    return *this;
}

std::string HttpForm::encode() const {
    std::string out;
    for (const auto& field : fields_) {
        // Even a field with empty name and value leaves "=", so only the first goes without "&".
        if (!out.empty()) out.push_back('&');
        out += UrlEncoding::formField(field.name);
        out.push_back('=');
        out += UrlEncoding::formField(field.value);
    }
    return out;
}

}  // namespace ludo::platform
