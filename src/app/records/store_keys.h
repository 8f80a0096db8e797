#pragma once

#include <string_view>

namespace ludo::app {

// The keys the client keeps in the store besides the records of `PrefsKey`.
struct StoreKeys {
    // Number 1 once this client version has started; absent means wipe the store.
    static constexpr std::string_view firstTime = "firsttime4";
    // Number: the chosen token design (0 when never set).
    static constexpr std::string_view tokenNumber = "tokennumber";
    // Number: the chosen board theme (0 when never set).
    static constexpr std::string_view themeNumber = "themeNumber";
    // Number 2 once storage access was asked for.
    static constexpr std::string_view writeExternalPermission = "writeexternalpermission";
    // Number 2 once camera access was asked for.
    static constexpr std::string_view writeCameraPermission = "writecamerapermission";
    // Text: the installation's random device secret, 64 hex digits, made on first use.
    // Only its salted hash leaves the device; a sign-out's erase-all keeps it.
    static constexpr std::string_view deviceSecret = "install.deviceSecret";
    // Decimal text of a 64-bit timestamp of the spin wheel; read as "0" when absent.
    static constexpr std::string_view unbiasedTimer = "unbiasedTimer";
};

}  // namespace ludo::app
