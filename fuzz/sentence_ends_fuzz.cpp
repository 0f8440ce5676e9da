// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/sentence_ends_fuzz.cpp: what a separator says about lines and sentences, for any bytes.
// GetEmptyInfo sets exactly the one flag its separator calls for and counts its CRs;
// IsEndOfSentence answers 0 or 1, 0 for the empty separator and 1 for one longer than
// SENTENCE_END_LONG_SEPARATOR; IsEndOfSentenceNewLine answers 1 exactly for ".", "!" or "?"
// followed by one or two line breaks and at most one TAB, and such a separator ends a sentence.
#include "foundation/text/sentence_ends.h"
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <string_view>

namespace {

bool is_line_break(char c) { return c == '\r' || c == '\n'; }

// ".", "!" or "?", one or two line breaks, then a TAB or nothing.
bool ends_line_and_sentence(std::string_view s) {
    if (s.empty() || (s[0] != '.' && s[0] != '!' && s[0] != '?')) return false;
    std::size_t i = 1;
    while (i < s.size() && i < 3 && is_line_break(s[i])) ++i;
    if (i == 1) return false;
    if (i < s.size() && s[i] == '\t') ++i;
    return i == s.size();
}

void check_empty_info(std::string_view separator) {
    empty_info info;
    info.cr_count = -1;
    GetEmptyInfo(info, separator);
    const bool crlf = separator.find("\r\n") != std::string_view::npos;
    const bool cr = separator.find('\r') != std::string_view::npos;
    const bool lf = separator.find('\n') != std::string_view::npos;
    FUZZ_CHECK(info.crlf + info.cr_only + info.lf_only + info.no_break == 1);
    FUZZ_CHECK(info.crlf == crlf);
    FUZZ_CHECK(info.cr_only == (cr && !crlf));
    FUZZ_CHECK(info.lf_only == (lf && !cr));
    FUZZ_CHECK(info.no_break == (!cr && !lf));
    FUZZ_CHECK(info.cr_count == std::ranges::count(separator, '\r'));
}

}  // namespace

// This reader never ends the program: a fatal exit would throw, uncaught, and stop the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    fuzz::build_character_tables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view separator = fuzz::bytes_of(data, size);
    check_empty_info(separator);

    const int ends = IsEndOfSentence(separator);
    FUZZ_CHECK(ends == 0 || ends == 1);
    if (separator.empty()) FUZZ_CHECK(ends == 0);
    if (separator.size() > SENTENCE_END_LONG_SEPARATOR) FUZZ_CHECK(ends == 1);

    const int new_line = IsEndOfSentenceNewLine(separator);
    FUZZ_CHECK(new_line == (ends_line_and_sentence(separator) ? 1 : 0));
    if (new_line == 1) FUZZ_CHECK(ends == 1);
    return 0;
}
