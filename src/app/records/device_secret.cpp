/*
 * Gives the store one lasting random secret. A well-formed stored value is returned unchanged;
 * otherwise fresh kernel bytes are turned into hex, stored, flushed and returned. The check on
 * reading and the hex writer must agree on length and alphabet, or a new secret would be made on
 * each call.
 */
#include "app/records/device_secret.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>

#include "app/records/store_keys.h"
#include "platform/log/log.h"

namespace ludo::app {
namespace {

constexpr std::size_t secretBytes = 32;

bool isSecretText(const std::string& text) {
    return text.size() == 2 * secretBytes &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Bytes from the kernel's cryptographic random source (getrandom(2)).
std::optional<std::array<unsigned char, secretBytes>> randomBytes() {
    std::array<unsigned char, secretBytes> bytes{};
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from the bytes already filled.
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

std::string hex(const std::array<unsigned char, secretBytes>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        // The high half comes first: byte 0x3A becomes "3a".
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0F]);
    }
    return text;
}

}  // namespace

std::optional<std::string> deviceSecret(platform::KeyValueStore& store) {
    std::optional<std::string> stored = store.getString(StoreKeys::deviceSecret);
    if (stored && isSecretText(*stored)) return stored;
    // A missing key is the normal first run and is not logged; a key with an unusable value is.
    if (store.hasKey(StoreKeys::deviceSecret)) {
        log::error("The stored device secret is unusable; a new one replaces it");
    }
    const auto bytes = randomBytes();
    // Nothing has been written at this point, so a later call tries again.
    if (!bytes) {
        log::error("No random source for the device secret; the device goes without an id");
        return std::nullopt;
    }
    std::string secret = hex(*bytes);
    store.setString(StoreKeys::deviceSecret, secret);
    store.flush();
    return secret;
}

}  // namespace ludo::app
