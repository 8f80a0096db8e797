#pragma once

#include <deque>

#include "core/rules/random_source.h"

namespace ludo::core::rules::test {

// Hands out queued whole numbers (clamped into the asked range); once the queue is
// empty every draw gives the range's lowest value.
class ScriptedRandom final : public RandomSource {
  public:
    explicit ScriptedRandom(std::deque<int> values = {}) : values_(std::move(values)) {}

    int Range(int min, int maxExclusive) override {
        ++draws;
        if (values_.empty() || maxExclusive <= min) return min;
        int value = values_.front();
        values_.pop_front();
        if (value < min) value = min;
        if (value >= maxExclusive) value = maxExclusive - 1;
        return value;
    }
    double Uniform(double min, double) override { return min; }

    int draws = 0;

  private:
    std::deque<int> values_;
};

}  // namespace ludo::core::rules::test
