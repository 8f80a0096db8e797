/*
 * Converts the user's personal record to and from its stored text. Both directions rely on the
 * same member names, and reading starts from a default record that present members overwrite. The
 * two lists differ, so a record that is written and read back is not identical to the original.
 */
#include "app/records/player_personal_details.h"

#include "app/records/json_member_reader.h"
#include "app/records/record_json.h"

namespace ludo::app {

// The password is left out of the text, although the reader takes one when the text has it.
std::string toStoredText(const PlayerPersonalDetails& details) {
    nlohmann::ordered_json json;
    json["userId"] = details.userId;
    json["userName"] = details.userName;
    json["emailId"] = details.emailId;
    json["mobileNo"] = details.mobileNo;
    json["referralCode"] = details.referralCode;
    json["socialId"] = details.socialId;
    json["coins"] = details.coins;
    json["bonus"] = details.bonus;
    json["winWallet"] = details.winWallet;
    json["mainWallet"] = details.mainWallet;
    json["loginType"] = static_cast<int>(details.loginType);
    json["isKycApproved"] = details.isKycApproved;
    json["isMobileVerified"] = details.isMobileVerified;
    json["totalWin"] = details.totalWin;
    json["totalLoss"] = details.totalLoss;
    json["imageUrl"] = details.imageUrl;
    return dumpRecordJson(json);
}

// totalWin, totalLoss and imageUrl are written above but not read here, so they hold their
// defaults after a read.
RecordRead<PlayerPersonalDetails> readPlayerPersonalDetails(std::string_view text) {
    return readRecord<PlayerPersonalDetails>(
        text, [](JsonMemberReader& reader, PlayerPersonalDetails& details) {
            reader.readText("userId", details.userId);
            reader.readText("userName", details.userName);
            reader.readText("emailId", details.emailId);
            reader.readText("mobileNo", details.mobileNo);
            reader.readText("password", details.password);
            reader.readText("referralCode", details.referralCode);
            reader.readText("socialId", details.socialId);
            // The amounts are kept as texts: a JSON number 50 and the text "50" both give "50".
            reader.readText("coins", details.coins);
            reader.readText("bonus", details.bonus);
            reader.readText("winWallet", details.winWallet);
            reader.readText("mainWallet", details.mainWallet);
            reader.readBool("isKycApproved", details.isKycApproved);
            reader.readBool("isMobileVerified", details.isMobileVerified);
            // An empty text keeps the default login type; 1 gives facebook, and 3 fails the read,
            // in which case no record is returned.
            reader.readEnum("loginType", details.loginType, loginTypeCount);
        });
}

}  // namespace ludo::app
