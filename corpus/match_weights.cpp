// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/match_weights.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/tokens.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "morphology/paradigms.h"
#include "platform/pane.h"

namespace {

// Weighs a Bulgarian word so that, from class to class, rarer words count for more. increase_match
// takes the word's lemma, sums the counts of the lemma's forms held in SLOT_BG_WORDS and sets the
// sum against the token count of sen_bulgarian, so both must be filled before it is called.
// increase_match_alt needs no text and works from the word's value in the Bulgarian list and the
// fixed lists. get_increase_string follows the same path as increase_match but writes the figures
// out as a cp1251 note, which show_frequency_note puts in a pane.
constexpr std::array<frequency_class, 8> CLASSES = {{
    {1.0 / 300, 300, 1.0, 0.6, 0.1},
    {0.0008, 1250, 1.1, 0.8, 0.3},
    {1.0 / 3000, 3000, 1.2, 0.9, 0.6},
    {0.00016, 6250, 1.5, 1.0, 1.0},
    {0.00008, 12500, 1.7, 1.4, 1.4},
    {0.00004, 25000, 1.8, 1.6, 1.6},
    {0.00002, 50000, 1.9, 1.8, 1.8},
    {-1.0, 100000, 2.0, 1.9, 1.9},
}};

constexpr double WEIGHT_NO_TEXT = 0.1;

// The rank weight's bands: a value up to `to` weighs `weight`.
struct rank_band {
    int to;
    double weight;
};
// The bands must stay in rising order of `to`, since increase_match_alt takes the first one that
// reaches the value.
constexpr std::array<rank_band, 11> WEIGHT_BANDS = {{{0, 0.1},
                                                     {7, 0.3},
                                                     {30, 0.6},
                                                     {4'099, 1.0},
                                                     {4'646, 1.4},
                                                     {4'899, 1.8},
                                                     {4'973, 2.2},
                                                     {4'989, 2.6},
                                                     {4'997, 3.0},
                                                     {4'998, 3.2},
                                                     {4'999, 3.4}}};
constexpr double WEIGHT_UNLISTED_CAPITAL = 1.5;
constexpr double WEIGHT_UNLISTED = 2.5;
constexpr double WEIGHT_NO_VALUE = 3.5;
constexpr double WEIGHT_FIXED01 = 0.3;
constexpr double WEIGHT_FIXED02 = 0.6;
constexpr double WEIGHT_FIXED04 = 0.5;

std::size_t bulgarian_tokens() { return static_cast<std::size_t>(sen_count(sen_bulgarian)); }

// Calls found(form, count) for every generated form of the lemma in the row that the words slot
// holds, in slot order; found returns false to stop.
template <class Found>
void walk_forms(std::string_view lemma, int type, Found found) {
    // GetBgLemma gives a negative type when it finds no lemma, and a number outside the table must
    // not index bgtype_ar.
    if (type < 0 || type >= bgtypesct) return;
    const bgtype_rec& row = bgtype_ar[static_cast<std::size_t>(type)];
    std::string form;
    for (int j = 0; j < row.suff_ct; ++j) {
        const bgtype_suff_rec& s = row.suffs[j];
        if (NO_FORM_ENDING == s.ending || s.flag == 1 || s.flag == 2) continue;
        GetBgForm(lemma, type, j, form);
        std::uint32_t count = 0;
        // The same string is refilled for the next form, so found has to copy any text it wants to
        // keep after it returns.
        if (slot_holds(SLOT_BG_WORDS, form, &count) && !found(form, count)) return;
    }
}

}  // namespace

std::span<const frequency_class> frequency_classes() { return CLASSES; }

// Tests the share of count in tokens against each class's lower bound, from the most frequent
// class down. A count of 5 in 10,000 tokens is 0.0005, which fails 1/300 and 0.0008 but exceeds
// 1/3000, so the third class is taken. The last bound is -1.0, so a count of 0 still finds a
// class. The callers rule out tokens of 0 beforehand.
const frequency_class& frequency_class_of(std::uint32_t count, std::size_t tokens) {
    const double ratio = static_cast<double>(count) / static_cast<double>(tokens);
    for (const frequency_class& c : CLASSES)
        if (ratio > c.above) return c;
    return CLASSES.back();
}

// A count of 0 also takes the `many` weight, so a word missing from the text is weighed like a
// well-attested one of the last class.
double frequency_factor(const frequency_class& c, std::uint32_t count) {
    if (count == 1) return c.once;
    if (count == 2 || count == 3) return c.few;
    return c.many;
}

// Writes *count only when the word is found; callers that read it regardless must set it to 0
// first, as slot_count does.
bool slot_holds(int slot, std::string_view word, std::uint32_t* count) {
    const g_rec* r = find_sorted<cmpcase_in_g>(word, slot_records(slot));
    if (r == nullptr) return false;
    if (count != nullptr) *count = r->count;
    return true;
}

std::uint32_t slot_count(int slot, std::string_view word) {
    std::uint32_t count = 0;
    slot_holds(slot, word, &count);
    return count;
}

// An inflected word is weighed by the total of its lemma's forms, not by its own count: two forms
// seen 2 and 3 times give 5, which takes the `many` weight where either alone would take `few`.
// Without a lemma the word's own count is used.
double increase_match(std::string_view word) {
    std::string lemma;
    const int type = GetBgLemma(word, -1, lemma);
    std::uint32_t c = 0;
    if (type >= 0)
        walk_forms(lemma, type, [&c](std::string_view, std::uint32_t count) {
            c += count;
            return true;
        });
    else
        c = slot_count(SLOT_BG_WORDS, word);
    const std::size_t tokens = bulgarian_tokens();
    // Without this return the ratio in frequency_class_of would be divided by zero.
    if (tokens == 0) return WEIGHT_NO_TEXT;
    return frequency_factor(frequency_class_of(c, tokens), c);
}

double increase_match_alt(std::string_view word) {
    const arl_rec* r = find_in_list(b_glob[LIST_B_BULGARIAN], word);
    if (r == nullptr)
        return !word.empty() && is_member(ascii_upper, word[0]) ? WEIGHT_UNLISTED_CAPITAL
                                                                : WEIGHT_UNLISTED;
    // Tested before the fixed lists, so a listed word without a value weighs 3.5 even if one of
    // them holds it.
    if (r->value == nullptr || r->value[0] == '\0') return WEIGHT_NO_VALUE;
    // The fixed lists override the value, and the first that holds the word decides.
    if (in_fixed(gl_fixed01, word)) return WEIGHT_FIXED01;
    if (in_fixed(gl_fixed02, word)) return WEIGHT_FIXED02;
    if (in_fixed(gl_fixed04, word)) return WEIGHT_FIXED04;
    const int v = std::atoi(r->value);
    // A value of 4100 passes the 4099 band and gets 1.4; 0, which atoi also gives for text that is
    // no number, gets 0.1; anything above 4999 gets the last weight, 3.4.
    for (const rank_band& b : WEIGHT_BANDS)
        if (v <= b.to) return b.weight;
    return WEIGHT_BANDS.back().weight;
}

// Returns the length of the note. The note is cleared first, so an empty word leaves it empty and
// gives 0.
int get_increase_string(std::string_view word, std::string& note) {
    note.clear();
    if (word.empty()) return 0;
    const std::size_t tokens = bulgarian_tokens();
    if (tokens == 0) {
        note = "(empty array)";
        return static_cast<int>(note.size());
    }
    std::string lemma;
    const int type = GetBgLemma(word, -1, lemma);
    std::uint32_t total = 0;
    int forms = 0;
    std::string list;
    char pair[FREQUENCY_NOTE_MAX + 1];
    if (type < 0) {
        std::uint32_t count = 0;
        if (!slot_holds(SLOT_BG_WORDS, word, &count)) {
            note = "(string, no count in array)";
            return static_cast<int>(note.size());
        }
        total = count;
        forms = 1;
        std::snprintf(pair, sizeof pair, "%.*s %u (no bg word)", static_cast<int>(word.size()),
                      word.data(), count);
        list = pair;
    } else {
        walk_forms(lemma, type, [&](std::string_view form, std::uint32_t count) {
            total += count;
            std::snprintf(pair, sizeof pair, "%.*s %u ", static_cast<int>(form.size()), form.data(),
                          count);
            list += pair;
            // Returning false ends walk_forms, so the list stops growing once it has reached the
            // limit.
            if (list.size() >= FREQUENCY_NOTE_MAX) {
                list.resize(FREQUENCY_NOTE_MAX);
                return false;
            }
            ++forms;
            return true;
        });
    }
    std::string text;
    // This test also keeps tokens / total below from dividing by zero.
    if (total > 0) {
        const frequency_class& c = frequency_class_of(total, tokens);
        char head[160];
        // The two ratios differ: with a total of 5 in 10,000 tokens, ratio shows the class's round
        // figure, 3000, and real_ratio the actual 2000.
        std::snprintf(head, sizeof head, "forms:%d ct:%u inc:%.1f ratio:%d real_ratio:%u bg:%u  ",
                      forms, total, frequency_factor(c, total), c.ratio_class,
                      static_cast<unsigned>(tokens / total), static_cast<unsigned>(tokens));
        text = head + list;
    } else {
        // "форми на \"%s\" липсват в масива"
        text = "\xF4\xEE\xF0\xEC\xE8 \xED\xE0 \"";
        text.append(word);
        text += "\" \xEB\xE8\xEF\xF1\xE2\xE0\xF2 \xE2 \xEC\xE0\xF1\xE8\xE2\xE0";
    }
    if (text.size() > FREQUENCY_NOTE_MAX) text.resize(FREQUENCY_NOTE_MAX);
    note = std::move(text);
    return static_cast<int>(note.size());
}

bool show_frequency_note(std::string_view selection, bool from_bulgarian_text,
                         platform::Pane* filter) {
    // The emptiness test has to stand before selection[0] is read. On any refusal the pane keeps
    // its text.
    if (!platform::is_window(filter) || sen_bulgarian.floor == nullptr || !from_bulgarian_text ||
        selection.empty() || !is_member(ascii_cyrillic, selection[0]))
        return false;
    std::string note;
    get_increase_string(selection, note);
    std::uint32_t count = 0;
    std::string text;
    // This first line gives the count of the exact form selected, while the note after it gives
    // the total over the lemma's forms.
    if (slot_holds(SLOT_BG_WORDS, selection, &count)) {
        char head[FREQUENCY_HEAD_MAX + 1];
        std::snprintf(head, sizeof head, "bg:%u %.*s:%u\n",
                      static_cast<unsigned>(bulgarian_tokens()), static_cast<int>(selection.size()),
                      selection.data(), count);
        text = head;
    }
    text += note;
    filter->set_text(cp1251_to_utf16(text));
    return true;
}
