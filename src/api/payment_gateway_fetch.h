#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "api/payment_gateway_choice.h"
#include "platform/loop/life_token.h"
#include "platform/net/http/picture.h"

namespace ludo::api {

class WebServices;

// POST "/getpaymentGatewayes" on the account API with an empty form. When the answer's
// `status` is true, every entry whose `status` and `client_status` are both "1" is
// applied: the slug "manual" selects the manual UPI transfer, whose `extra_data` holds
// the payee's UPI id and QR picture address; any other slug selects its `api_url`. The
// QR pictures are then downloaded and handed over as they arrive (none when a download
// gives no picture). A failed fetch calls nothing.
class PaymentGatewayFetch {
  public:
    using ChoiceHandler = std::function<void(const PaymentGatewayChoice& choice)>;
    using BarcodeHandler = std::function<void(std::optional<platform::Picture> barcodeImageMenual)>;

    static void Start(WebServices& webServices, ChoiceHandler onChoice, BarcodeHandler onBarcode,
                      platform::LifeWatch owner = {});
    static std::optional<PaymentGatewayChoice> Read(std::string_view answer);
};

}  // namespace ludo::api
