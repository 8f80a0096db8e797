/*
 * Carries the optional text fields of one request and turns them into a JSON object, with each
 * absent field kept as an explicit null.
 */
#pragma once

#include "api/records/json_text.h"

namespace ludo::api {

// Body of SetKycDetails. Members are sent in this order; unset ones as null.
struct AddKycData {
    JsonText userId;
    JsonText mobile;
    JsonText aadharUserName;
    JsonText panUserName;
    JsonText aadharNo;
    JsonText panNo;
    JsonText aadharFrontImg;
    JsonText aadharBackImg;
    JsonText panImg;
    JsonText accno;
    JsonText accHolderName;
    JsonText ifsc;
    JsonText bankName;
    JsonText bankCity;

    // The ordered JSON type keeps the insertion order, so the order of the pairs is the order on
    // the wire; the keys are spelled out and do not follow a renamed member. The calls need the
    // api:: prefix because this member function hides the free toJson of the same name.
    nlohmann::ordered_json toJson() const {
        return {{"userId", api::toJson(userId)},
                {"mobile", api::toJson(mobile)},
                {"aadharUserName", api::toJson(aadharUserName)},
                {"panUserName", api::toJson(panUserName)},
                {"aadharNo", api::toJson(aadharNo)},
                {"panNo", api::toJson(panNo)},
                {"aadharFrontImg", api::toJson(aadharFrontImg)},
                {"aadharBackImg", api::toJson(aadharBackImg)},
                {"panImg", api::toJson(panImg)},
                {"accno", api::toJson(accno)},
                {"accHolderName", api::toJson(accHolderName)},
                {"ifsc", api::toJson(ifsc)},
                {"bankName", api::toJson(bankName)},
                {"bankCity", api::toJson(bankCity)}};
    }
};

}  // namespace ludo::api
