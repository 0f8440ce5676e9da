// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/option_flip.h: an option copy set for the life of an object.
#pragma once
#include <cstdint>

// Sets a one-byte option copy for the life of the object and puts the old value back on every
// way out.
class option_flip {
public:
    option_flip(std::int8_t& option, std::int8_t value) : option_(option), saved_(option) {
        option_ = value;
    }
    ~option_flip() { option_ = saved_; }
    option_flip(const option_flip&) = delete;
    option_flip& operator=(const option_flip&) = delete;

private:
    std::int8_t& option_;
    std::int8_t saved_;
};
