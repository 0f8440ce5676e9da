// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/inflection_filer.h: the maintainer's filer of English inflected forms: each line of
// the input list is settled against its base word and filed as a relation line of "file2.txt", a
// -ness or -ly entry of its own file, or a line of the "inflect_output" files for manual work.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/pane.h"

// The five buttons of the filer.
inline constexpr int FILER_AUTO = 1104;
inline constexpr int FILER_ONE = 1105;
inline constexpr int FILER_S_PL = 1106;
inline constexpr int FILER_S_3RD = 1107;
inline constexpr int FILER_S_BOTH = 1108;

// The output files of one run, in the data folder, by what they collect.
enum filer_file : int {
    FILER_LY,
    FILER_NESS,
    FILER_LOG,
    FILER_MANUAL,
    FILER_S_FOUND_PLUS_MISSING,
    FILER_S_ROOT_MISSING,
    FILER_S_ROOT_MISSING_CLEAN,
    FILER_S_ROOT_FOUND,
    FILER_NO_DEF,
    FILER_NO_V_N,
    FILER_NOT_FOUND,
    FILER_FILE_COUNT
};
inline constexpr std::array<std::string_view, FILER_FILE_COUNT> FILER_FILE_NAMES = {
    "inflect_output_ly.txt",
    "inflect_output_ness.txt",
    "inflect_output.txt",
    "inflect_output_MANUAL.txt",
    "inflect_output_MANUAL_S_FOUND_PLUS_MISSING.txt",
    "inflect_output_MANUAL_S_root_missing.txt",
    "inflect_output_MANUAL_S_root_missing_clean.txt",
    "inflect_output_MANUAL_S_root_found.txt",
    "inflect_output_MANUAL_NO_DEF.txt",
    "inflect_output_MANUAL_NO_V_N.txt",
    "inflect_output_MANUAL_NOT_FOUND.txt"};

// How a form was settled.
enum class filer_outcome : std::uint8_t {
    relation,   // a relation line for "file2.txt"
    ness,       // an entry line of a noun in -ness
    ly,         // an entry line of an adverb in -ly
    not_found,  // a -ness or -ly form whose base the dictionary lacks
    manual,     // an -s form whose relation only the maintainer can tell
    rejected,   // not an inflection of a listed word
    not_ending  // no ending the filer knows
};
// Why an -s form needs the maintainer.
enum class manual_reason : std::uint8_t { none, no_definition, neither, not_in_english2 };

// What the filer makes of one form, all Windows-1251 but the message.
struct filer_verdict {
    filer_outcome outcome = filer_outcome::rejected;
    std::string base;
    // relation: the line for "file2.txt"; ness, ly, not_found: the line for their file; manual:
    // the suggested plural line.
    std::string line;
    // rejected, not_ending, manual: what the maintainer is told (UTF-16).
    std::u16string message;
    manual_reason reason = manual_reason::none;
    bool base_in_dictionary = false;  // manual: b_en_bg has the base
    // What the long-definition pane is told on the way, CR LF after each line.
    std::string notes;
};

// Settles one form (UTF-16) for the button against b_en_bg, b_ospd_defs_fixed_stems, wl_english
// and wl_english2. Nothing is written.
filer_verdict classify_inflection(std::u16string_view form, int button);

// The panes a run reads and writes.
struct filer_panes {
    platform::Pane* input_list = nullptr;  // the forms, one a line
    platform::Pane* long_pane = nullptr;   // notes and messages
    platform::Pane* word_file = nullptr;   // shows "file2.txt" or the -ness/-ly file
    platform::Window* owner = nullptr;     // the window the boxes belong to
};

// One press of a filer button: the output files made anew in the data folder (dir_alt), then the
// input list's lines settled one by one until the button's end; fg_from_add is set meanwhile.
void inflection_filer(int button, const filer_panes& panes);
