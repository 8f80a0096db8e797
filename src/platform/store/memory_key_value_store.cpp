/*
 * Keeps the entries in a map from key to a variant of text or number, and counts the write calls.
 * Readers find the key, then ask the variant for the kind they want, so a value of the other kind
 * reads as nothing although hasKey reports the key.
 */
#include "platform/store/memory_key_value_store.h"

namespace ludo::platform {

std::optional<std::string> MemoryKeyValueStore::getString(std::string_view key) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    return std::nullopt;
}

std::optional<int> MemoryKeyValueStore::getInt(std::string_view key) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    if (const auto* number = std::get_if<int>(&found->second)) return *number;
    return std::nullopt;
}

void MemoryKeyValueStore::setString(std::string_view key, std::string_view value) {
    // Replaces whatever the key held, so a number gives way to the text.
    entries_.insert_or_assign(std::string(key), std::string(value));
    ++writeCount_;
}

void MemoryKeyValueStore::setInt(std::string_view key, int value) {
    entries_.insert_or_assign(std::string(key), value);
    ++writeCount_;
}

bool MemoryKeyValueStore::hasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void MemoryKeyValueStore::erase(std::string_view key) {
    const auto found = entries_.find(key);
    if (found != entries_.end()) entries_.erase(found);
    // Counts the call and not the change: erasing a missing key still adds one.
    ++writeCount_;
}

void MemoryKeyValueStore::eraseAll() {
    std::erase_if(entries_, [](const auto& entry) { return !isInstallKey(entry.first); });
    ++writeCount_;
}

void MemoryKeyValueStore::flush() {}

}  // namespace ludo::platform
