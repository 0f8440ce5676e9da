// SPDX-License-Identifier: GPL-2.0-or-later
// engine/tokeniser.h: pass 1 of the check engine: the text cut into tokens, one word and the
// separator before it, stored in a token array.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/tokens.h"
#include "speller/word_scan.h"
#include "platform/window.h"

// The collector G4 slot of the words of a check that hold characters outside Windows-1251.
inline constexpr int G4_NON_ANSI = 9;

// What a run of the engine does after its set-up.
enum class RunMode : std::uint8_t { tokenise_only, stressed_text, full_check };

// One token as pass 1 hands it to the per-token checks, before it is stored.
struct scanned_token {
    std::string_view sep;
    std::string_view word;
    std::int32_t offset;
    const word_scan& counts;  // what the scanner counted in the word, before its cuts
};

// The per-token checks of a full check: called for every token, stored or not.
using token_check = void (*)(const scanned_token& token, void* context);

struct pass1_request {
    RunMode mode = RunMode::tokenise_only;
    sen_array* array = nullptr;
    // The UTF-16 copy of the text, position for position, when has_textW; with the right-pane
    // array, the words holding 0x7F go to collector G4 slot 9 in UTF-8 from it.
    bool has_textW = false;
    std::u16string_view textW;
    // Blanks removed from the start of the text: every pane offset adds them.
    std::int32_t lead_blanks = 0;
    // Full check only: the label that shows progress, and the expected token count.
    platform::Window* label = nullptr;
    std::uint64_t token_estimate = 0;
    // The owner of the box that says the text pane's array is full.
    platform::Window* box_owner = nullptr;
    token_check check = nullptr;
    void* check_context = nullptr;
};

// Pass 1: cuts the text into tokens and stores them through sen_put, then writes the end record
// and its followers. Words and separators are cut to SEN_CUT characters in the array only. The
// first soft hyphen (0xAD) or unit separator (0x1F) of the text shows the warning of slot 70 once.
// The small array drops tokens past its limits silently and the scan goes on; when the right-pane
// array is full, the box "The option "MAX_WORDS_IN_FILE" (%i) is not big enough. ..." is shown
// (without "Now exiting...") and the text ends after the tokens that fit. A full check shows
// progress on the label every 1,000 tokens from 991 expected tokens on, and pumps pending events
// every respond_token tokens. The text may be changed in place: an apostrophe-like character
// that leaves the front of a word becomes a plain apostrophe. Returns the tokens scanned.
std::uint64_t run_pass1(std::string& text, const pass1_request& request);

// ---- state (defined in engine/state.cpp) ----

// The tokens pass 1 of a full check has scanned, and the count it expected.
extern std::uint64_t token_no;
extern std::uint64_t token_estimate;
// Stress mode, right pane: the token stands in direct speech, within quotation marks.
extern std::int8_t in_direct_speech;
extern std::int8_t in_quotation_marks;
