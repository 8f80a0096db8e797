#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/store/key_value_store.h"

namespace ludo::platform {

// A store that lives only as long as the object; for tests and headless runs.
class MemoryKeyValueStore final : public KeyValueStore {
  public:
    std::optional<std::string> getString(std::string_view key) const override;
    std::optional<int> getInt(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    void erase(std::string_view key) override;
    void eraseAll() override;
    void flush() override;

    // How many writes (set, erase, erase-all) were made; lets tests see that a read
    // path wrote nothing.
    int writeCount() const { return writeCount_; }

  private:
    std::map<std::string, std::variant<std::string, int>, std::less<>> entries_;
    int writeCount_ = 0;
};

}  // namespace ludo::platform
