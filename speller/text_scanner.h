// SPDX-License-Identifier: GPL-2.0-or-later
// speller/text_scanner.h: a text cut into tokens, each a word and the separator before it: where a
// word ends, which of its marks and stops stay with it. The check's pass 1 and the book runs both
// cut their texts with it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "speller/word_scan.h"

// One token. Both views stay valid until the next call of next(); word points into the text.
struct text_token {
    std::string_view sep;
    std::string_view word;
    std::size_t at = 0;                 // where the word starts in the text
    const word_scan* counts = nullptr;  // what the scan counted in the word, before its cuts
};

class TextScanner {
public:
    // stress_forms: a stress mark ("`") in front of a word stays with it. The text may be changed
    // in place: an apostrophe-like character that leaves the front of a word becomes a plain
    // apostrophe. Without warn_soft_hyphens no soft hyphen is ever warned of.
    TextScanner(std::string& text, bool stress_forms, bool warn_soft_hyphens = true)
        : t_(text), stress_forms_(stress_forms), warned_soft_hyphen_(!warn_soft_hyphens) {}

    // The next token; its separator and word both empty at the end of the text. Separators are
    // gathered whole (a token array cuts its own copy). The first soft hyphen (0xAD) or unit
    // separator (0x1F) of the text shows the warning of slot 70 once. Word characters are
    // ascii_valid and sentence punctuation ascii_punct as they stand at each call.
    text_token next();

private:
    std::size_t read_separator(std::size_t p);
    std::size_t read_word(std::size_t p);
    bool keeps_final_stop(std::string_view word);
    std::size_t move_leading_marks(std::size_t word_at, std::size_t word_end);

    std::string& t_;
    bool stress_forms_;
    std::size_t p_ = 0;
    std::string sep_;
    std::string key_;
    word_scan counts_;
    bool warned_soft_hyphen_ = false;
};
