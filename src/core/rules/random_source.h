#pragma once

namespace ludo::core::rules {

// A uniform random-number source. Everything random in a match draws from one of
// these, so that the same seed plays the same match.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A whole number from `min` up to `maxExclusive` - 1; `min` when the range is empty.
    virtual int Range(int min, int maxExclusive) = 0;
    // A real number from `min` up to (not including) `max`.
    virtual double Uniform(double min, double max) = 0;
};

}  // namespace ludo::core::rules
