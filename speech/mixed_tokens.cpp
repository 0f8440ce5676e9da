// SPDX-License-Identifier: GPL-2.0-or-later
// speech/mixed_tokens.cpp: a token of several scripts, digits and signs read run by run.
#include "speech/token_walk.h"

#include <cstddef>

#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "platform/message_box.h"
#include "speech/numbers.h"
#include "speech/pieces.h"

namespace {

enum class RunKind { bulgarian, latin, digits, other };

bool is_stress_mark(char c) { return c == STRESS_MARK || c == '\''; }

// A stress mark belongs to the Bulgarian run only when a Cyrillic letter comes right after it, so
// a marked vowel does not split its word. Elsewhere the mark falls through to the later tests.
RunKind kind_at(std::string_view token, std::size_t at) {
    const char c = token[at];
    if (is_member(ascii_cyrillic, c)) return RunKind::bulgarian;
    if (is_stress_mark(c) && at + 1 < token.size() && is_member(ascii_cyrillic, token[at + 1]))
        return RunKind::bulgarian;
    if (is_member(ascii_latin, c)) return RunKind::latin;
    if (is_digit(c)) return RunKind::digits;
    return RunKind::other;
}

}  // namespace

// A word that starts with a stress mark before a Cyrillic letter also counts.
bool begins_bulgarian(std::string_view word) {
    return !word.empty() && kind_at(word, 0) == RunKind::bulgarian;
}

// Cuts the token into the longest runs of one kind and reads them in order: Cyrillic "А320" is
// read as the word "А", then the number "320". The result is 1 in every case, even for an empty
// token.
int read_8_complex(std::string_view token, int n, std::FILE* missing) {
    for (std::size_t at = 0; at < token.size();) {
        const RunKind kind = kind_at(token, at);
        std::size_t end = at + 1;
        while (end < token.size() && kind_at(token, end) == kind) ++end;
        const std::string_view run = token.substr(at, end - at);
        switch (kind) {
            case RunKind::bulgarian:
                read_8(run, n, missing);
                break;
            case RunKind::latin:
                // A Latin run that cannot be read shows a box, and the rest of the token is still
                // read.
                if (read_latin(run, missing) == -1) oops_box(nullptr, u"DDD 8");
                break;
            case RunKind::digits:
                read_number(run, missing);
                break;
            case RunKind::other:
                read_letter_by_letter(run, missing);
                break;
        }
        at = end;
    }
    return 1;
}
