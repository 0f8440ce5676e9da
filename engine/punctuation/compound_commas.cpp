// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/compound_commas.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/tokens.h"

namespace {

using std::string;
using std::string_view;

// The pairs of words that stand before "че" as one conjunction.
constexpr std::pair<string_view, string_view> CC_PAIRS_UTF8[] = {
    {"в", "случай"},       {"в", "смисъл"},    {"в", "знак"},       {"все", "едно"},
    {"заради", "факта"},   {"заради", "това"}, {"още", "повече"},   {"при", "все"},
    {"при", "положение"},  {"при", "условие"}, {"поради", "факта"}, {"поради", "причината"},
    {"поради", "причина"}, {"поради", "това"},
};

// The words are compared with the checked text, so they are kept in Windows-1251, the encoding of
// the tokens, and not in the UTF-8 of the source.
struct cc_texts {
    string che = utf8_to_cp1251("че");
    string blagodarenie = utf8_to_cp1251("благодарение");
    string na = utf8_to_cp1251("на");
    string tova = utf8_to_cp1251("това");
    string po = utf8_to_cp1251("по");
    string poradi = utf8_to_cp1251("поради");
    string prichina = utf8_to_cp1251("причина");
    std::vector<std::pair<string, string>> pairs = [] {
        std::vector<std::pair<string, string>> out;
        for (const auto& [first, second] : CC_PAIRS_UTF8)
            out.emplace_back(utf8_to_cp1251(first), utf8_to_cp1251(second));
        return out;
    }();
};

// The texts are converted once, at the first call, and shared by every later one.
const cc_texts& cc_text() {
    static const cc_texts texts;
    return texts;
}

bool cc_line_break(string_view s) { return s.find_first_of("\r\n") != string_view::npos; }

bool cc_cyrillic_first(string_view w) { return !w.empty() && is_member(ascii_cyrillic, w.front()); }

// "че" after a comma on the same line, a Cyrillic word before it: where every walk looks further.
bool cc_che_after_comma(const sen_rec* r) {
    // A record's separator is the text before its word, so s0 lies between r[-1] and "че". The
    // caller must make sure that r[-1] exists.
    const string_view w0(sen_word(*r));
    const string_view s0(sen_sep(*r));
    return equal_nocase(w0, cc_text().che) && cc_cyrillic_first(w0) &&
           cc_cyrillic_first(sen_word(r[-1])) && s0.find(',') != string_view::npos &&
           !cc_line_break(s0);
}

// The separators inside the conjunction before the comma hold no line break.
bool cc_one_line(const sen_rec* r, int words) {
    // Stops short of the first word, whose separator lies outside the conjunction. The separator
    // of r itself was tested by cc_che_after_comma, so for two words the loop has nothing to do
    // and for three it tests only r[-1].
    for (int k = 1; k < words - 1; ++k)
        if (cc_line_break(r[-k].sep)) return false;
    return true;
}

bool cc_pair_before(const sen_rec* r) {
    for (const auto& [first, second] : cc_text().pairs)
        if (equal_nocase(r[-2].word, first) && equal_nocase(r[-1].word, second)) return true;
    return false;
}

// Needs three records before r.
bool cc_three_before(const sen_rec* r) {
    const cc_texts& t = cc_text();
    if (equal_nocase(r[-3].word, t.blagodarenie) && equal_nocase(r[-2].word, t.na) &&
        equal_nocase(r[-1].word, t.tova))
        return true;
    // The middle word is left open, so "по тази причина, че" and "поради една причина, че" both
    // match.
    return (equal_nocase(r[-3].word, t.po) || equal_nocase(r[-3].word, t.poradi)) &&
           equal_nocase(r[-1].word, t.prichina);
}

// The conjunction of `words` words ending in "че" at r: as written, and the words alone.
punctuation_finding cc_finding(const sen_rec* r, int words) {
    // Two strings grow together: found keeps the separators between the words, joined puts one
    // blank in their place, which drops the comma. "в случай, че" gives found "в случай, че" and
    // joined " -> в случай че".
    string found;
    string joined = " ->";
    bool bar = false;
    for (int k = words - 1; k >= 0; --k) {
        if (k < words - 1) {
            found += r[-k].sep;
            bar = bar || sen_sep(r[-k]).find('|') != string_view::npos;
        }
        found += r[-k].word;
        joined += ' ';
        joined += r[-k].word;
    }
    punctuation_finding f = plain_finding(std::move(found), std::move(joined));
    // A '|' in a separator inside the conjunction replaces the correction, the last part, with a
    // note; the found text stays.
    if (bar) f.parts.back() = {" -> no suggestions", COLOUR_EXPLANATION, Effect::plain};
    // The underline covers the single unit just before "че", which is the blank in ", че"; the
    // next mark colours "че" itself.
    f.marks.push_back({r->offset - 1, r->offset, COLOUR_TEXT_MARK, Effect::underline});
    f.marks.push_back(
        {r->offset, r->offset + pane_units(r->word), COLOUR_TEXT_MARK, Effect::colour_only});
    return f;
}

template <class Test>
void cc_walk(const reporter_context& ctx, int words, punctuation_category& category, Test test) {
    // Starts words - 1 records in, so that the tests and cc_finding can look back to r[-(words -
    // 1)] without leaving the text.
    for (const sen_rec* r = ctx.first + (words - 1); r < ctx.end; ++r)
        if (cc_che_after_comma(r) && cc_one_line(r, words) && test(r))
            category.findings.push_back(cc_finding(r, words));
}

}  // namespace

punctuation_category compound_conjunction_commas(const reporter_context& ctx) {
    punctuation_category category{u"излишни запетаи в сложен съюз", 0, {}};
    if (gl_FIND_COMMA == 0 || ctx.first == nullptr) return category;
    const auto records = ctx.end - ctx.first;
    if (records < 3) return category;
    // Findings are grouped by conjunction length, two words first, and are in text order only
    // within each walk. The walks don't consult each other, so a "че" that passes two tests is
    // reported twice.
    cc_walk(ctx, 2, category,
            [](const sen_rec* r) { return in_fixed(gl_fixed_comma01, r[-1].word); });
    cc_walk(ctx, 3, category, cc_pair_before);
    if (records >= 4) cc_walk(ctx, 4, category, cc_three_before);
    return category;
}
