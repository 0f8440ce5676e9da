// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/store/list_flags.h: how a word list is read, for the reader and its ready files.
#pragma once

// Where the records of a key-value list go, and what ends their room.
enum class PoolLimit {
    // The shared pool arl: arl_nd plus the records of the call reaching
    // MAX_TOKENS_IN_ALL_DICTIONARIES,
    // or the end of the stretch the caller gave, ends the program with a message naming the option.
    shared,
    // A pool of the caller's own (the settings pool, a merge pool): lines past the end of the
    // stretch are ignored.
    settings,
};

// How a list is read.
struct ListFlags {
    bool sorted = false;  // a list out of order is sorted, with a notice
    bool digits = false;  // digits may stand in keys
    bool packed = false;  // the packed file "_<name>.d" is read instead of the plain one
    PoolLimit limit = PoolLimit::shared;
};
