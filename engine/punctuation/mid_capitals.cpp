// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/mid_capitals.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/finding_colour.h"
#include "engine/list_lookup.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/lowered_index.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/tokens.h"
#include "morphology/analysis.h"
#include "morphology/token_forms.h"
#include "morphology/full_forms.h"
#include "morphology/type_classes.h"
#include "speller/main_list_index.h"
#include "speller/ocr_check.h"

namespace {

using std::string;
using std::string_view;

// Finds Bulgarian words that carry a capital inside a sentence and reports them in two passes over
// the records ctx.first..ctx.end. Both passes share mc_candidate for the test of one word and
// mc_pair_starts for a quick refusal of pairs. The first pass counts the candidates in a G4 slot
// and returns the frequent ones as likely names; the second takes that list and leaves those words
// out of its single findings. write_mid_capitals runs them in that order, since the second needs
// the result of the first. check_letter_pairs stands apart and only hands list entries to
// check_ocr_char.
constexpr int G4_MID_CAPITALS = 25;

// The paradigms of words that are names in all but their type: their capital is right.
constexpr std::array<int, 6> MC_NAME_ROWS = {ROW_76N,   ROW_78T,  ROW_78N,
                                             ROW_TRANS, ROW_CULT, ROW_ABBR};

// The literals are UTF-8 while the words of the records are cp1251, one byte a letter, so each is
// converted before anything is compared with it.
std::vector<string> mc_words(std::initializer_list<const char*> utf8) {
    std::vector<string> out;
    for (const char* w : utf8) out.push_back(utf8_to_cp1251(w));
    return out;
}

// Word lists compared without regard to case, so "ще" here also matches "Ще" in the text.
struct mc_texts {
    // Capitalised after another capitalised word, these still begin no name: "Иван Ще дойде".
    std::vector<string> after_capital = mc_words({"ще", "но", "така", "ако", "пък"});
    std::vector<string> notre = mc_words({"Нотър", "Нотр", "Нотер"});
    string dam = utf8_to_cp1251("Дам");
    // Prepositions of b_bulgarian_comma1 after which a capital may as well begin a sentence.
    std::vector<string> not_prepositions =
        mc_words({"като", "отвъд", "отсам", "оттатък", "който", "която", "което", "които", "когото",
                  "комуто"});
};

// Built on the first call and shared by both passes afterwards.
const mc_texts& mc_text() {
    static const mc_texts texts;
    return texts;
}

bool mc_one_of(string_view w, const std::vector<string>& words) {
    for (const string& x : words)
        if (equal_nocase(w, x)) return true;
    return false;
}

bool mc_capital_first(string_view w) {
    return !w.empty() && is_member(ascii_cyrillic_upper, w.front());
}

bool mc_white(string_view s) { return white_separator(s); }

std::int32_t mc_crs(string_view s) {
    empty_info info;
    GetEmptyInfo(info, s);
    return info.cr_count;
}

// The record after r, or nullptr at the end of the walk.
const sen_rec* mc_next(const reporter_context& ctx, const sen_rec* r) {
    return r + 1 < ctx.end ? r + 1 : nullptr;
}

// Empty for the first record, where r[-1] would lie before the array.
string_view mc_previous_word(const reporter_context& ctx, const sen_rec* r) {
    return r > ctx.first ? sen_word(r[-1]) : string_view();
}

// What the pairs of b_bulgarian_capit begin with, as bits of the lowered hashes of every part of
// a key before an underscore: a word whose bit is clear begins no recorded pair, and its pair is
// neither made nor looked up.
class mc_pair_starts {
public:
    // A key with several underscores marks every beginning: "A_B_C" sets the bits of "A" and
    // "A_B". Keys without an underscore are single words and set nothing.
    mc_pair_starts() {
        for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_CAPIT])) {
            if (r.key == nullptr) continue;
            const string_view key(r.key);
            for (std::size_t at = key.find('_'); at != string_view::npos;
                 at = key.find('_', at + 1))
                bits_.set(lowered_hash(key.substr(0, at)) & (BITS - 1));
        }
    }
    // True means only "perhaps", because two beginnings can share the low 16 bits of their hashes;
    // mc_capit_pair still has to ask the list. A clear bit is final.
    bool may_begin(string_view w) const { return bits_.test(lowered_hash(w) & (BITS - 1)); }

private:
    // Must stay a power of two: BITS - 1 serves as the mask that brings a hash into range.
    static constexpr std::size_t BITS = 1 << 16;
    std::bitset<BITS> bits_;
};

// The pair of the word and the next as b_bulgarian_capit records it.
bool mc_capit_pair(const sen_rec* r, const sen_rec* next, const mc_pair_starts& starts) {
    if (next == nullptr || r->word[0] == '\0' || next->word[0] == '\0') return false;
    if (!starts.may_begin(r->word)) return false;
    return list_holds(LIST_B_BULGARIAN_CAPIT, string(r->word) + "_" + next->word);
}

bool mc_name_like(string_view w) {
    if (IsTypeProperOnly(w) != 0 || TypeHasAscii(w, ascii_proper) >= 0) return true;
    for (const int row : MC_NAME_ROWS)
        if (TypeHas(w, row) != 0) return true;
    return false;
}

// The main list through the speller's index of it: the same answer as the list's own search.
bool mc_known(string_view w) {
    return find_in_main_list(w) != nullptr || (gl_fg_bulg_cut != 0 && find_bgmul(w) != nullptr);
}

// What the word itself must be for a capital inside a sentence to be reported: no number, no
// recorded name, a known word and no name by its readings.
bool mc_known_not_name(string_view w) {
    // Judges the word alone, whatever stands around it. Tests that depend on the neighbours or the
    // separator belong in mc_candidate.
    return IsNumber(w) == 0 && !list_holds(LIST_B_BULGARIAN_CAPIT, w) && mc_known(w) &&
           !mc_name_like(w);
}

// Blanks, commas and CRs only (the empty separator too).
bool mc_blanks_commas(string_view s) {
    // A quote, dash, tab or full stop makes this false, since a capital after one of them may
    // rightly begin a sentence or a quotation.
    for (const char c : s)
        if (c != ' ' && c != ',' && c != '\r') return false;
    return true;
}

bool mc_candidate(const reporter_context& ctx, const sen_rec* r) {
    const string_view w0(sen_word(*r));
    if (w0.empty() || w0.size() > MID_CAPITAL_MAX_LENGTH || !mc_capital_first(w0)) return false;
    // A one-letter word has no second letter to test and passes on.
    if (w0.size() >= 2 && is_member(ascii_cyrillic_upper, w0[1])) return false;
    if (!mc_blanks_commas(sen_sep(*r))) return false;
    // With the arrow in the separator before the previous word, that word belongs to a time line,
    // and this one may be the first of the subtitle.
    if (r > ctx.first && sen_sep(r[-1]).find("-->") != string_view::npos) return false;
    // Catches a full stop kept inside the word itself, as in an abbreviation; one in the separator
    // has already been refused.
    if (mc_previous_word(ctx, r).ends_with('.')) return false;
    return token_fact(*r, word_fact::mid_capital_word, mc_known_not_name);
}

}  // namespace

std::vector<string> write_frequent_mid_capitals(const reporter_context& ctx) {
    std::vector<string> listed;
    if (ctx.first == nullptr || ctx.end - ctx.first < 2) return listed;
    const mc_texts& t = mc_text();
    const mc_pair_starts starts;
    int collected = 0;
    // Starts at the second record, so r[-1] below is always inside the array.
    for (const sen_rec* r = ctx.first + 1; r < ctx.end; ++r) {
        if (!mc_candidate(ctx, r)) continue;
        const sen_rec* next = mc_next(ctx, r);
        if (mc_capit_pair(r, next, starts)) continue;
        // In "Иван Петров" the first word is dropped here and the second by the next test, so
        // names of several words are not counted. The after_capital words are excepted only there,
        // not here.
        if (next != nullptr && mc_white(next->sep) && mc_capital_first(next->word)) continue;
        if (mc_capital_first(r[-1].word) && !mc_one_of(r->word, t.after_capital)) continue;
        if (mc_crs(r->sep) >= 2) continue;
        // The slot is reset only when a first word turns up. With none found, the function returns
        // below before it reads the slot.
        if (collected++ == 0) ResetGmake4(G4_MID_CAPITALS);
        PutInG4(G4_MID_CAPITALS, r->word);
    }
    if (collected == 0) return listed;
    FinishGmake4(G4_MID_CAPITALS);
    const g_rec* first = g_floor4[G4_MID_CAPITALS];
    const g_rec* end = g_nd4[G4_MID_CAPITALS];
    // Stops at the first count below the limit, so it relies on FinishGmake4 leaving the slot in
    // order of falling count: counts 7, 4, 3 list two words.
    for (const g_rec* g = first; g != nullptr && g != end && g->count >= MID_CAPITAL_NAME_COUNT;
         ++g)
        listed.emplace_back(g->str);
    // The list is returned even without a window to write to, because single_mid_capitals still
    // needs it.
    if (!platform::is_window(ctx.out)) return listed;
    if (!listed.empty()) {
        KivShowMessage(ctx.out, "", 1);
        write_report_line_w(ctx.out,
                            u"думи с главни букви в средата на изречение\r\nс над 3 повторения, "
                            u"вероятно не са грешки",
                            COLOUR_HEADING, Effect::bold, 2);
        std::uint32_t number = 0;
        // No null test is needed here: `listed` is not empty, so `first` points at a record.
        for (const g_rec* g = first; g != end && g->count >= MID_CAPITAL_NAME_COUNT; ++g) {
            const string n = std::to_string(++number) + ". ";
            const string count = "  " + std::to_string(g->count);
            const string suggestion = " -> " + small_letters(g->str);
            const ReportPart parts[] = {{n, COLOUR_LIST_NUMBER, Effect::plain},
                                        {g->str, COLOUR_FOUND, Effect::bold},
                                        {count, COLOUR_COUNT_COLUMN, Effect::plain},
                                        {suggestion, COLOUR_SUGGESTION, Effect::plain}};
            write_report_line(ctx.out, parts);
        }
    }
    // Reached whenever something was collected, even if no word was frequent enough for the list.
    KivShowMessage(ctx.out, "", 1);
    return listed;
}

punctuation_category single_mid_capitals(const reporter_context& ctx,
                                         const std::vector<string>& listed) {
    punctuation_category category{
        u"думи с главни букви в средата на изречение\r\nс под 4 повторения, възможно е да са "
        u"грешки",
        0,
        {}};
    category.name_line_ends = 2;
    if (ctx.first == nullptr) return category;
    const mc_texts& t = mc_text();
    const mc_pair_starts starts;
    for (const sen_rec* r = ctx.first; r < ctx.end; ++r) {
        const sen_rec* next = mc_next(ctx, r);
        // Stands before the first-record test, so a pair that begins at the first record silences
        // its second word too. The extra step and the loop's own pass over both: a pair at records
        // 5 and 6 goes on at 7.
        if (next != nullptr && mc_white(next->sep) && mc_capit_pair(r, next, starts)) {
            ++r;
            continue;
        }
        // The first record is refused before r[-1] is read below.
        if (r == ctx.first || !mc_candidate(ctx, r)) continue;
        const string_view w0(sen_word(*r));
        const string_view w1(sen_word(r[-1]));
        const string_view s0(sen_sep(*r));
        if (mc_one_of(w1, t.notre) && equal_nocase(w0, t.dam)) continue;
        const std::int32_t crs = mc_crs(s0);
        if (crs >= 2 || mc_one_of(w0, listed)) continue;
        // Across a single line break the likelier slip is a missing full stop, so the finding
        // shows just the word before the break: "дом" -> "дом.".
        if (crs == 1) {
            category.findings.push_back(plain_finding(string(w1), " -> " + string(w1) + "."));
            continue;
        }
        // `small` keeps the separator and `stop` replaces it: "каза, Той" gives "каза, той" and
        // "каза. Той".
        const string small = string(w1) + string(s0) + small_letters(w0);
        const string stop = string(w1) + ". " + string(w0);
        string suggestion;
        // Anything but exactly one blank, such as a comma or two blanks, gets the small letter
        // first and the full stop second. After one blank a preposition leaves only the small
        // letter, "в Къща" -> "в къща"; otherwise the sentence break comes first: "дойде Той" ->
        // "дойде. Той | дойде! Той | дойде той".
        if (s0 != " ")
            suggestion = " -> " + small + " | " + stop;
        else if (list_holds(LIST_B_BULGARIAN_COMMA1, w1) && !mc_one_of(w1, t.not_prepositions))
            suggestion = " -> " + small;
        else
            suggestion = " -> " + stop + " | " + string(w1) + "! " + string(w0) + " | " + small;
        category.findings.push_back(
            plain_finding(string(w1) + string(s0) + string(w0), std::move(suggestion)));
    }
    return category;
}

void write_mid_capitals(reporter_context& ctx) {
    if (gl_FIND_NO_STOP == 0 || OP[OPT_LOAD_BG].value == 0) return;
    // Must come before single_mid_capitals, which uses the list to skip words already shown as
    // likely names; it also puts the frequent list first in the report.
    const std::vector<string> listed = write_frequent_mid_capitals(ctx);
    write_category(ctx, single_mid_capitals(ctx, listed));
}

// Entries with an empty key or value are passed over because the first byte of each is what gets
// checked. Further letters are ignored: key "ab" with value "cd" checks 'a' against 'c'.
void check_letter_pairs(const reporter_context& ctx) {
    if (gl_FIND_TWO_LETTERS == 0) return;
    for (const arl_rec& r : list_records(b_glob[LIST_B_BULGARIAN_TWO_LETTERS]))
        if (r.key[0] != '\0' && r.value != nullptr && r.value[0] != '\0')
            check_ocr_char(ctx.out, r.key[0], r.value[0]);
}
