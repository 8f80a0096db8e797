#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <type_traits>

namespace ludo::core::rules {

// A list with its room inside the object, for the short lists of a turn (movable
// tokens, candidates per category, tokens on a cell), so that playing a turn never
// allocates. Each list's capacity is the longest list a board of four seats of four
// tokens can produce; an element pushed beyond it is dropped.
template <typename T, std::size_t Capacity>
class FixedList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    // Only the used elements are ever written or read, so the room is left
    // unconstructed: an empty list costs its size field alone. A copy copies the
    // whole room at once, which for these short lists is cheaper than a loop.
    FixedList() noexcept {}
    FixedList(std::initializer_list<T> items) {
        for (const T& item : items) push_back(item);
    }

    void push_back(const T& item) {
        if (size_ < Capacity) items_[size_++] = item;
    }
    // Appends without a branch on `condition`, for loops over tokens where it is as
    // good as random: the item is always written to the spare slot past the end and
    // kept only when the condition holds and there is room.
    void push_back_if(bool condition, const T& item) {
        items_[size_] = item;
        size_ += static_cast<std::size_t>(condition && size_ < Capacity);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const T& operator[](std::size_t index) const { return items_[index]; }
    const T& front() const { return items_[0]; }
    const T* data() const { return items_; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }

    // Equal to any contiguous list (another FixedList, a std::vector, an array) with
    // the same elements in the same order.
    friend bool operator==(const FixedList& list, std::span<const T> other) {
        return std::equal(list.begin(), list.end(), other.begin(), other.end());
    }

  private:
    std::size_t size_ = 0;
    union {
        T items_[Capacity + 1];
    };
};

}  // namespace ludo::core::rules
