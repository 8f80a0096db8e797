/*
 * Fetches the payment gateways, reduces them to one choice and then loads the QR pictures that
 * choice names. Start posts the request, and its answer handler passes the body to Read, which
 * does no network work itself. The choice is reported before the first download begins, so the
 * caller knows the gateway before any picture arrives.
 */
#include "api/payment_gateway_fetch.h"

#include "api/answer_reader.h"
#include "api/web_services.h"

namespace ludo::api {

namespace {

// `extra_data` of the manual entry: a list of {value, key}, given as JSON text or as a
// list. Element 0 is the UPI id, element 1 the QR picture address.
void readManualDetails(const nlohmann::json& entry, PaymentGatewayChoice& choice) {
    nlohmann::json list;
    if (const auto text = AnswerReader::text(entry, "extra_data")) {
        list = nlohmann::json::parse(*text, nullptr, false);
    } else if (entry.contains("extra_data")) {
        list = entry.at("extra_data");
    }
    // Extra data that is missing, malformed or not a list ends here and leaves the choice's manual
    // details as they were.
    if (!list.is_array()) return;
    if (list.size() > 0) {
        if (const auto upi = AnswerReader::text(list[0], "value"))
            choice.paymentgateway_menualupi = *upi;
    }
    if (list.size() > 1) {
        if (const auto barcode = AnswerReader::text(list[1], "value")) {
            choice.paymentgateway_barcodeurl = *barcode;
            choice.barcodes.push_back(
                {*barcode, "barcode" + AnswerReader::text(entry, "id").value_or("")});
        }
    }
}

}  // namespace

void PaymentGatewayFetch::Start(WebServices& webServices, ChoiceHandler onChoice,
                                BarcodeHandler onBarcode, platform::LifeWatch owner) {
    webServices.PostForm(
        webServices.urls().account("/getpaymentGatewayes"), platform::HttpForm{},
        [&webServices, owner, onChoice = std::move(onChoice), onBarcode = std::move(onBarcode)](
            std::string answer, std::string) {
            const auto choice = Read(answer);
            if (!choice) return;
            onChoice(*choice);
            for (const auto& barcode : choice->barcodes) {
                webServices.DownloadImage(
                    barcode.url, barcode.imageName,
                    [onBarcode](std::optional<platform::Picture> picture, std::string) {
                        onBarcode(std::move(picture));
                    },
                    owner);
            }
        },
        owner);
}

std::optional<PaymentGatewayChoice> PaymentGatewayFetch::Read(std::string_view answer) {
    const auto root = AnswerReader::object(answer);
    if (!root || !AnswerReader::isTrueOrOne(*root, "status")) return std::nullopt;
    PaymentGatewayChoice choice;
    const auto result = root->find("result");
    // A successful answer without a list gives an empty choice, not none, so onChoice still runs.
    if (result == root->end() || !result->is_array()) return choice;
    for (const auto& entry : *result) {
        // Comparing as text accepts both 1 and "1"; JSON true reads as "true" and a missing member
        // as no value, so both skip the entry.
        if (AnswerReader::text(entry, "status") != "1" ||
            AnswerReader::text(entry, "client_status") != "1")
            continue;
        if (AnswerReader::text(entry, "unique_slug") == "manual") {
            choice.paymentgateway_url = "manual";
            readManualDetails(entry, choice);
        } else {
            // A later entry replaces the URL but not the manual details: a manual entry followed
            // by another slug leaves its UPI id and barcodes in the choice. A missing api_url sets
            // an empty text.
            choice.paymentgateway_url = AnswerReader::text(entry, "api_url").value_or("");
        }
    }
    return choice;
}

}  // namespace ludo::api
