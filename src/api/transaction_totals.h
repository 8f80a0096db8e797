#pragma once

#include <optional>

namespace ludo::api {

// Totals of the transaction history. A total without a value met an entry whose amount
// was missing; it stays without a value and shows as empty text.
struct TransactionTotals {
    std::optional<float> total_ref_earning = 0.0f;
    std::optional<float> total__earning = 0.0f;
    std::optional<float> total__deposit = 0.0f;
    std::optional<float> total__withdraw = 0.0f;
};

}  // namespace ludo::api
