// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/settings.h: the settings table, filled once at start from the two settings
// files.
#pragma once
#include "foundation/base/options.h"
#include "foundation/base/records.h"

#include <array>
#include <span>
#include <string_view>

// Lines of the two settings files together; lines past it are ignored.
inline constexpr int SETTINGS_POOL_SIZE = 10'000;

// Points OP and OPCOMMON at the tables, reads "settings_common.txt" and then "settings.txt" from
// the current folder into arls (arls_nd grows by their lines) and settles every option of both:
// present 1 and the file's value when the key has a line with a value, else present 0 and the
// default. With PRINT_OPTIONS above 0 every option of "settings.txt" is listed on standard error
// as it is settled. A missing file leaves its table at the defaults.
void init_settings();

// Linear search of a key-sorted array from `start`, comparing keys without regard to case: 1 and
// the index of the first equal key in `out`, or 0 and the index where the key would stand (the
// first greater key, or the end).
int inlist(int start, std::span<const arl_rec> items, std::string_view key, int& out);

// The lines of the two settings files, one after the other.
extern std::array<arl_rec, SETTINGS_POOL_SIZE> arls;
extern int arls_nd;
