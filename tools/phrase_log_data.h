// SPDX-License-Identifier: GPL-2.0-or-later
// tools/phrase_log_data.h: the words and lemmas by which the single-word phrase studies choose
// their logs. The tables are data (data/phrases/phrase_logs.txt), generated in Windows-1251.
#pragma once
#include <array>

namespace phrase_log_data {

#include "phrase_log_data.inc"

}  // namespace phrase_log_data
