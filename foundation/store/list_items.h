// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/list_items.h: where a descriptor holds the records of its list, which start-up
// may leave to be read at their first use.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads the records that wait in slot `slot` (of list_items::waiting) into the place kept for them,
// when no one has read them yet; defined with the store (word_store.cpp).
void read_waiting_list(std::uint32_t slot);

// The place of a list's first record, read and set as the pointer it is. Start-up leaves the
// records of a list that only some commands read (a dictionary display, reading aloud, a stress
// pass) in their file: the list keeps its count, its room and its place in the pool, and its
// records are read into that place the first time the place is read, so that every caller finds
// them there as it always has. Setting the place gives up any records still waiting.
template <class Rec>
class list_items {
public:
    using record = Rec;
    constexpr list_items() = default;
    constexpr list_items(Rec* place) : place_(place) {}
    constexpr list_items(std::nullptr_t) {}
    constexpr list_items& operator=(Rec* place) {
        place_ = place;
        waiting_ = 0;
        return *this;
    }
    [[gnu::always_inline]] operator Rec*() const {
        if (waiting_ != 0) [[unlikely]]
            read_waiting_list(waiting_);
        return place_;
    }
    Rec* operator->() const { return *this; }

    // The place without reading records that wait for it: for the store's own bookkeeping.
    Rec* place() const { return place_; }
    // The slot of the records that wait for this place; 0 when none wait.
    std::uint32_t waiting() const { return waiting_; }
    // The records for this place wait in `slot` (not 0); 0 when they have arrived.
    void wait_in(std::uint32_t slot) { waiting_ = slot; }

private:
    Rec* place_ = nullptr;
    std::uint32_t waiting_ = 0;
};
