// SPDX-License-Identifier: GPL-2.0-or-later
// ui/maintainer_checks.h: the checks a maintainer's start runs over the maintained stress and
// speech tables and a few settings. Every finding is one message box; nothing is repaired or
// written and start-up goes on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/base/records.h"

// A finding as its box shows it: Windows-1251 text, the icon, the caption.
struct check_finding {
    std::string text;
    std::uint32_t icon;
    std::string caption;
    bool operator==(const check_finding&) const = default;
};

// The findings of checks 4 to 8 are cut to this many bytes.
inline constexpr std::size_t CHECK_FINDING_CUT = 127;

// What the checks read.
struct maintainer_check_input {
    int run_counter = 0;
    int full_forms = 0;                  // bgmul_ct
    bool first_corpus_table = false;     // "csb_11_(9_end).1" has entries
    bool english_a_or_b = false;         // the English lists "a" or "b" have entries
    std::int32_t max_unique_tokens = 0;  // option MAX_UNIQUE_TOKENS
    std::span<const arl_rec> concat_no, concat, concat_err, audio_latin;
};

// The progress of a long pass: the 0-based index of the record, the table's size, the key.
using check_progress = std::function<void(std::size_t index, std::size_t count, const char* key)>;
using check_sink = std::function<void(const check_finding&)>;

// Runs the checks in their order, giving each finding to the sink as it is found; progress is
// called every 1,000 records of the two- and three-word table and every 5,000 of the context and
// error tables.
void maintainer_checks(const maintainer_check_input& input, const check_sink& sink,
                       const check_progress& progress = {});

// The target word of a stress-table key: the word (a run of ascii_word characters from the key's
// second character on) whose number the key's first character gives; empty when the digit is 0
// or larger than the count of words. words, when given, receives that count.
std::string_view key_target_word(std::string_view key, std::size_t* words = nullptr);

// The input of the checks from the loaded lists, the run counter, the settings and the size of
// the full-form table.
maintainer_check_input loaded_check_input();

// The start-up step in maintainer mode: the checks over the loaded lists, each finding in its own
// box without an owner, the progress in hBigLabel with a short pump of the events. Nothing
// outside maintainer mode.
void run_maintainer_data_checks();
