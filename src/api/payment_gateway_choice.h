#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ludo::api {

// What the enabled payment gateways set, in list order (the last one wins). A member
// without a value was set by no entry and keeps the caller's value.
struct PaymentGatewayChoice {
    struct Barcode {
        std::string url;
        std::string imageName;  // "barcode" + the entry's id
    };

    std::optional<std::string> paymentgateway_url;
    std::optional<std::string> paymentgateway_menualupi;
    std::optional<std::string> paymentgateway_barcodeurl;
    // QR pictures of manual entries, to be downloaded in this order.
    std::vector<Barcode> barcodes;
};

}  // namespace ludo::api
