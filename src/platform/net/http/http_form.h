#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ludo::platform {

// An ordinary HTML form: text fields in order, sent url-encoded.
class HttpForm {
  public:
    struct Field {
        std::string name;
        std::string value;
    };

    HttpForm() = default;
    HttpForm(std::initializer_list<Field> fields) : fields_(fields) {}

    HttpForm& add(std::string name, std::string value);
    const std::vector<Field>& fields() const { return fields_; }

    // "application/x-www-form-urlencoded" text: name=value pairs joined with "&".
    std::string encode() const;

    static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

  private:
    std::vector<Field> fields_;
};

}  // namespace ludo::platform
