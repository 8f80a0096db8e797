#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ludo::platform {

// A persistent map from keys to either a text or a number. A key holds one kind at a
// time: reading a text key as a number (or the reverse) gives nothing.
class KeyValueStore {
  public:
    // Keys starting with this belong to the installation rather than to the user
    // (the device's own secret) and outlast `eraseAll`, which a sign-out runs.
    static constexpr std::string_view installKeyPrefix = "install.";

    static bool isInstallKey(std::string_view key) { return key.starts_with(installKeyPrefix); }

    virtual ~KeyValueStore() = default;
    virtual std::optional<std::string> getString(std::string_view key) const = 0;
    virtual std::optional<int> getInt(std::string_view key) const = 0;
    // Every write is committed to disk before it returns.
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void erase(std::string_view key) = 0;
    // Erases every key but the installation's own (see `installKeyPrefix`).
    virtual void eraseAll() = 0;
    virtual void flush() = 0;
};

}  // namespace ludo::platform
