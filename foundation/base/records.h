// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/base/records.h: records of the word lists, sentence tables and frequency collectors.
#pragma once
#include <cstdint>

// One line of a key-value list. Both strings point into the list's text buffer, which the reader
// cuts in place and keeps for the whole run; `value` is nullptr when the line holds a key alone,
// and an empty string when the line ended right after the key's terminator.
struct arl_rec {
    const char* key;
    const char* value;
};

// One sentence pair of a sentence table: the English sentence ("_" for each blank) and the
// Bulgarian one, both without their final marks, then those marks (`bg_end` 0 when none).
struct arl3_rec {
    const char* en;
    const char* bg;
    char en_end;
    char bg_end;
};

// One finished record of a frequency collector: the string, in the collector's arena, and how
// often it occurred.
struct g_rec {
    const char* str;
    std::uint32_t count;
};
