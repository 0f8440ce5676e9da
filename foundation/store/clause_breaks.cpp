// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/clause_breaks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"

namespace {

// Grades the break before a token and, separately, rewrites text so that typed markers become
// ordinary punctuation or vanish. In grading, a marker in the separator decides at once; failing
// that, the separator's punctuation is weighed, and only a white separator leads on to the
// neighbouring words. A caller walking through a text goes from left to right and hands each
// result to the next call as previous_class. The rewriting half uses its own ordered table and
// reads no token array, so it also works on bare text.
struct clause_marker {
    std::string_view text;
    int break_class;
};

// In the order they are looked for.
constexpr std::array<clause_marker, 11> CLAUSE_MARKERS = {{
    {",,", 1},
    {",-,", 1},
    {",;", 1},
    {",:", 1},
    {",-", 2},
    {",/", 2},
    {",+", 2},
    {",.", 3},
    {".-.", 3},
    {".-", 31},
    {".+", 0},
}};

// The replacement must not be longer than the pattern, or replace_every refuses the entry.
struct marker_text {
    std::string_view pattern;
    std::string_view by;
};

// The punctuation each marker stands for; the longer markers come before those they hold.
constexpr std::array<marker_text, 17> MARKER_TEXTS = {{
    {",-,", ","},
    {",,-", ","},
    {",-", ","},
    {",/", ","},
    {",;", ","},
    {".-.", ""},
    {",+", ""},
    {".+", ""},
    {".-", ""},
    {",,:::", ""},
    {",,::", ""},
    {",,:", ""},
    {",,", ""},
    {",:::", ","},
    {",::", ","},
    {",:", ","},
    {",.", ","},
}};

// Kept apart from AND_OR because these words count only after a separator that is not white, while
// those of AND_OR can also open a break after a white one.
constexpr auto JOINING = cp1251("но|а|'а|ала|ама");
constexpr auto AND_OR = cp1251("и|или|ил`и|ил'и");
constexpr auto AFTER = cp1251("после");
// This list and the next two are matched from the token after the conjunction, not from the
// conjunction itself.
constexpr auto OPENS_CLAUSE = cp1251("което|ако|че");
constexpr auto OPENS_INFINITIVE = cp1251("за|преди|без|б`ез да|д'а|д-да");
constexpr auto AFTER_AS = cp1251("след като");
// Words before the conjunction that already join the clauses.
constexpr auto JOINED_BEFORE = cp1251(
    "не|н`е|но|а|'а|ала|ама|ами|както|но|пък|па|т.е.|тоест|та|уж|че|даже|дори|ако|защото|когато|"
    "колкото|където|макар|също|нали|нима|белким|дал`и|н`адали|дано|нека|нито|сиреч|хем|чунким|"
    "мигар|зер");
constexpr auto IF_STRESSED = cp1251("ак`о");
constexpr auto JOINED_TWO_BEFORE = cp1251("а|но|и|като донякъде|понякога");

// The order of the table decides, not the place in the separator: ".+,," gives 1, because ",," is
// tried first. For the same reason ",-," gives 1 before ",-" could give 2. Since 0 is a class a
// marker can force, -1 stands for no marker.
int marker_class(std::string_view sep) {
    for (const clause_marker& m : CLAUSE_MARKERS)
        if (sep.find(m.text) != std::string_view::npos) return m.break_class;
    return -1;
}

// ", — " opens the separator.
bool comma_dash(std::string_view sep) {
    // The size test must come first, as it guards the four fixed indexes.
    return sep.size() >= 4 && sep[0] == ',' && is_blank(sep[1]) && sep[2] == EM_DASH &&
           is_blank(sep[3]);
}

bool ellipsis_before_capital(std::string_view sep, std::string_view word) {
    const bool ellipsis =
        sep.find(ELLIPSIS) != std::string_view::npos || sep.find("...") != std::string_view::npos;
    return ellipsis && !word.empty() && is_member(ascii_upper, word[0]);
}

bool opens_clause(sen_pos next) {
    if (find_sorted<cmp_simple>(sen_read(*next.array, next.index).word, gl_fixed_koito) != nullptr)
        return true;
    return iz2(next, OPENS_CLAUSE.c_str()) || iz2(next, OPENS_INFINITIVE.c_str()) ||
           iz2(next, AFTER_AS.c_str());
}

// The index tests keep the look back inside the array. At index 0 previous_class is ignored too.
bool joined_before(sen_pos token, int previous_class) {
    if (token.index >= 1 && (iz3(token - 1, JOINED_BEFORE.c_str()) ||
                             iz3(token - 1, IF_STRESSED.c_str()) || previous_class == 3))
        return true;
    return token.index >= 2 && iz3(token - 2, JOINED_TWO_BEFORE.c_str());
}

}  // namespace

int is_clause_end(sen_pos token, int previous_class) {
    // An index equal to the count is let through, because the end pointer is graded as well.
    if (token.array != &sen_right || sen_right.floor == nullptr || token.index < 0 ||
        token.index > sen_count(sen_right))
        return -1;
    const sen_rec& r = sen_read(sen_right, token.index);
    const std::string_view sep = r.sep;
    const std::string_view word = r.word;
    // The test is for 0 and above, so that ".+" can suppress a break that the rules below would
    // find.
    if (const int marked = marker_class(sep); marked >= 0) return marked;

    // An empty separator is never white, so the end pointer's record is not either.
    const bool nonwhite = white_only_plus(sep) == 0;
    const bool conjunction = iz2(token, JOINING.c_str()) || iz2(token, AND_OR.c_str());
    const bool sentence_end = IsEndOfSentence(sep) != 0;

    // Starts from the weakest break and is only raised from here: ", " before an ordinary word
    // stays 1, but before "но" it becomes 3.
    int break_class = nonwhite || sentence_end ? 1 : 0;
    if ((conjunction && nonwhite) || sentence_end || word.empty() || comma_dash(sep) ||
        ellipsis_before_capital(sep, word))
        break_class = 3;
    // A class of 3 is left alone, so "после" after a sentence end does not lower it to 31.
    if (nonwhite && break_class != 3 && iz2(token, AFTER.c_str())) break_class = 31;
    if (break_class != 0) return break_class;

    // Only a white separator gets this far. An empty word has already returned 3, so token + 1
    // goes no further than the end pointer. For example, " " before "и" with "ако" next gives 31,
    // but 0 when the word before is "че".
    if (!iz2(token, AND_OR.c_str()) || !opens_clause(token + 1)) return 0;
    return joined_before(token, previous_class) ? 0 : 31;
}

// Works from left to right on matches that do not overlap. A result of 0 is a success with nothing
// left, as when ".+" is replaced by "". The buffer must not overlap sep, which is still being read
// while out is written.
std::ptrdiff_t replace_every(std::string_view sep, std::string_view pattern, std::string_view by,
                             std::span<char> out) {
    std::size_t at = sep.find(pattern);
    // An empty pattern would match at the same place for ever, and a longer replacement could
    // outgrow the room checked here.
    if (at == std::string_view::npos || pattern.empty() || by.size() > pattern.size() ||
        out.size() < sep.size())
        return -1;
    std::size_t from = 0;
    std::size_t n = 0;
    for (; at != std::string_view::npos; at = sep.find(pattern, from)) {
        sep.copy(out.data() + n, at - from, from);
        n += at - from;
        by.copy(out.data() + n, by.size());
        n += by.size();
        // The search goes on behind the match in sep, so text just written is never matched again:
        // dropping ",," from ",,," leaves ",".
        from = at + pattern.size();
    }
    sep.copy(out.data() + n, sep.size() - from, from);
    n += sep.size() - from;
    return static_cast<std::ptrdiff_t>(n);
}

// Every marker begins with a comma or a full stop and one of these: a separator without such a
// pair holds none of them, and is not searched for each.
constexpr std::string_view MARKER_SECOND = ",-/;+.:";
// Reads text[i + 1], so i must be below the last index.
constexpr bool marker_pair_at(std::string_view text, std::size_t i) {
    return (text[i] == ',' || text[i] == '.') &&
           MARKER_SECOND.find(text[i + 1]) != std::string_view::npos;
}
// Proves at compile time that the quick test for a pair cannot turn away a separator that holds
// one of the patterns.
static_assert(std::all_of(MARKER_TEXTS.begin(), MARKER_TEXTS.end(), [](const marker_text& m) {
    return m.pattern.size() >= 2 && marker_pair_at(m.pattern, 0);
}));

std::ptrdiff_t replace_clause_markers(std::string_view sep, std::span<char> out) {
    bool pair = false;
    for (std::size_t i = 0; !pair && i + 1 < sep.size(); ++i) pair = marker_pair_at(sep, i);
    if (!pair) return -1;
    // Stops after the first pattern that occurs, so ",-,;" becomes ",;" and the new ",;" stays.
    for (const marker_text& m : MARKER_TEXTS)
        if (const std::ptrdiff_t n = replace_every(sep, m.pattern, m.by, out); n >= 0) return n;
    return -1;
}

// Each pattern sees the result of those before it, so the table's order matters: ",-,;" first
// becomes ",;" and then ",".
void replace_all_clause_markers(std::string& text) {
    std::string out;
    for (const marker_text& m : MARKER_TEXTS) {
        // Sized anew for each pattern, because after a swap the buffer holds the older, possibly
        // longer text.
        out.resize(text.size());
        if (const std::ptrdiff_t n = replace_every(text, m.pattern, m.by, out); n >= 0) {
            out.resize(static_cast<std::size_t>(n));
            text.swap(out);
        }
    }
}
