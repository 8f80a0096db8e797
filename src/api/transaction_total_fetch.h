#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "api/transaction_totals.h"
#include "platform/loop/life_token.h"

namespace ludo::api {

class WebServices;

// POST the form {"userId"} to the transaction-history address and add up the user's
// earnings, referral earnings, deposits and withdrawals. The handler runs only when the
// answer's `success` is 1 and its `data` is not empty; otherwise no total changes.
class TransactionTotalFetch {
  public:
    using Handler = std::function<void(const TransactionTotals& totals)>;

    static void Start(WebServices& webServices, const std::string& userId, Handler handler,
                      platform::LifeWatch owner = {});
    static std::optional<TransactionTotals> Read(std::string_view answer);
};

}  // namespace ludo::api
