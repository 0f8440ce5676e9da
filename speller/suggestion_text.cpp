// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggestion_text.cpp: reading and rewriting the annotation of a word check and the
// suggestion lists inside it.
#include "speller/suggestion_text.h"

#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "morphology/comparatives.h"
#include "speller/suggestion_buffers.h"
#include "speller/text_words.h"
#include "speller/word_verdict.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

namespace {

// The collector slot the missing-word tool counts repeated alternatives in.
constexpr int REPEATED_ALTERNATIVES_SLOT = 98;
// The notice as a bare list, without the arrow; NO_SUGGESTIONS_START is matched at the front of a
// full annotation instead.
constexpr std::string_view NO_SUGGESTIONS = "no suggestions";

// Takes one alternative per turn. In "ab | cd (x) | ef" the first gets begin 0 and next 5; the
// second gets text "cd", begin 5, bar 3 and next 14, its note skipped. The texts are views, so the
// list's storage must stay alive and unchanged while the result is used.
template <class Char>
std::vector<sug_alternative<Char>> read_alternatives(std::basic_string_view<Char> list) {
    using view = std::basic_string_view<Char>;
    std::vector<sug_alternative<Char>> out;
    if (list.empty()) return out;
    std::size_t begin = 0;
    std::size_t bar = view::npos;
    for (;;) {
        std::size_t stop = begin;
        while (stop < list.size() && list[stop] != Char('|') && list[stop] != Char('(')) ++stop;
        std::size_t end = stop;
        // The test end > begin keeps the look back inside this alternative when it is empty.
        if (stop < list.size() && end > begin && list[end - 1] == Char(' ')) --end;
        sug_alternative<Char> a;
        // The cut shortens only the text; begin, bar and next still measure the whole alternative,
        // so removing a long one takes all of it.
        a.text = list.substr(begin, std::min(end - begin, SUG_ALTERNATIVE_CUT));
        a.begin = begin;
        a.bar = bar;
        // When no bar follows the note, find gives npos, which the next test takes for the end of
        // the list.
        if (stop < list.size() && list[stop] == Char('(')) stop = list.find(Char('|'), stop);
        if (stop >= list.size()) {
            out.push_back(a);
            return out;
        }
        bar = stop;
        begin = stop + 1;
        while (begin < list.size() && list[begin] == Char(' ')) ++begin;
        // After a closing "|" this is the list's size, and the next turn adds an empty last
        // alternative.
        a.next = begin;
        out.push_back(a);
    }
}

// Where the separator before an alternative begins: its "|", or the blank right before it.
template <class Char>
std::size_t separator_begin(std::basic_string_view<Char> list, std::size_t bar) {
    return bar > 0 && list[bar - 1] == Char(' ') ? bar - 1 : bar;
}

// Marks alternative i of the list as removed, with the separator after it, or for the last one
// with the separator before it; the only alternative takes the whole list with it.
template <class Char>
void mark_removed(std::basic_string_view<Char> list, const std::vector<sug_alternative<Char>>& alts,
                  std::size_t i, std::vector<bool>& removed) {
    // In "ab | cd", removing "ab" marks places 0 to 4 and leaves "cd"; removing "cd" marks from
    // place 2, the blank before its bar, and leaves "ab".
    const sug_alternative<Char>& a = alts[i];
    std::size_t from = a.begin;
    std::size_t to = a.next;
    if (a.next == std::basic_string_view<Char>::npos) {
        to = list.size();
        if (i > 0) from = separator_begin(list, a.bar);
    }
    if (alts.size() == 1) from = 0;
    std::fill(removed.begin() + static_cast<std::ptrdiff_t>(from),
              removed.begin() + static_cast<std::ptrdiff_t>(to), true);
}

// Needs one flag for each character of the list. The result is a new string, so a caller may
// assign it to the very string the list views.
std::u16string without_removed(std::u16string_view list, const std::vector<bool>& removed) {
    std::u16string out;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!removed[i]) out += list[i];
    return out;
}

const g_rec* find_in_g(std::string_view key) { return find_text_word(key); }

// Writes the part into out, followed by a blank, when it is no Bulgarian word even after a
// comparison prefix.
void note_missing(std::string_view part, std::string& out) {
    // The prefix is set aside for the test only; the part is reported as it stands.
    if (IsBulgarianExtra(po_nai(part)) != 0) return;
    out.append(part).push_back(' ');
}

// The alternative must hold a blank. For "a b c", "a" is tested in either case; with "_" in the
// word "b" and "c" are tested as well, without it "b c" goes out as it is.
void check_split(std::string_view alt, std::string_view word, std::string& out) {
    const std::size_t first = alt.find(' ');
    note_missing(alt.substr(0, first), out);
    const std::string_view rest = alt.substr(first + 1);
    const std::size_t second = rest.find(' ');
    if (second == std::string_view::npos) {
        note_missing(rest, out);
    } else if (word.find('_') != std::string_view::npos) {
        note_missing(rest.substr(0, second), out);
        note_missing(rest.substr(second + 1), out);
    } else {
        out.append(rest).push_back(' ');
    }
}

}  // namespace

std::vector<sug_alternative<char>> sug_alternatives(std::string_view list) {
    return read_alternatives(list);
}

std::vector<sug_alternative<char16_t>> sug_alternatives(std::u16string_view list) {
    return read_alternatives(list);
}

bool sug_has_no_suggestions(std::string_view text) {
    return text.starts_with(NO_SUGGESTIONS_START) || text.starts_with(" (");
}

int suggestion_is_splits_only(std::string_view list) {
    const auto alts = sug_alternatives(list);
    if (alts.empty()) return 0;
    // The texts come without their notes, so "ab (x y)" counts as a single word.
    for (const auto& a : alts)
        if (a.text.find(' ') == std::string_view::npos) return 0;
    return 1;
}

int add_rank_to_all_sugg(std::string_view list, std::string& out) {
    if (list.empty()) return 0;
    // The view of glSug stops at its first NUL, or at the end of the buffer when it has none.
    const std::string_view sug(glSug.data(),
                               std::find(glSug.begin(), glSug.end(), '\0') - glSug.begin());
    if (sug_has_no_suggestions(sug)) return 0;
    const auto alts = sug_alternatives(list);
    static const std::string other_case = utf8_to_cp1251("(друга капитализация)");
    // The count of alternative k among the text's words as " (N)", or the note of another case.
    const auto append_count = [&](std::size_t k) {
        const g_rec* found = k < alts.size() ? find_in_g(alts[k].text) : nullptr;
        if (found == nullptr) {
            out.append(" ").append(other_case);
            return;
        }
        // Room for any 64-bit number; to_chars writes no closing NUL, so the end it returns bounds
        // the text.
        std::array<char, 24> digits{};
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), found->count).ptr;
        out.append(" (").append(digits.data(), end).append(")");
    };
    // The list is read after this, so it must not be a view of out.
    out.clear();
    out.reserve(list.size() + alts.size() * other_case.size());
    // k is the number of bars passed, which pairs the text being copied with alts[k] as long as no
    // note holds a bar. With "ab" counted 5 times and "cd" not found, "ab (3) | cd" becomes "ab
    // (5) | cd (друга капитализация)".
    std::size_t k = 0;
    bool in_note = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (in_note) {
            in_note = c != ')';
            continue;
        }
        if (c == '(') {
            if (!out.empty() && out.back() == ' ') out.pop_back();
            in_note = true;
            continue;
        }
        if (c != '|') {
            out += c;
            continue;
        }
        // append_count writes its own leading blank, so the one already copied before the bar has
        // to go.
        if (!out.empty() && out.back() == ' ') out.pop_back();
        append_count(k++);
        out += " |";
    }
    // No bar follows the last alternative, so its count is added after the loop.
    append_count(k);
    return 0;
}

void fix_sugg_start_end(std::string_view list, std::uint8_t pad_start, std::uint8_t pad_end,
                        std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        // Relies on exactly one blank after each bar. With both pads on, "ab | cd (x)" becomes "
        // ab  |  cd  (x)": the new blanks come on top of those already there.
        const bool starts_alternative = i == 0 || (i >= 2 && list[i - 2] == '|');
        if (starts_alternative) {
            if (pad_start != 0) out += ' ';
        } else if (pad_end != 0) {
            const bool after_note = i >= 2 && list[i - 2] == ')' && list[i - 1] == ' ';
            if (c == '(' || (c == '|' && !after_note)) out += ' ';
        }
        out += c;
    }
    // An empty list passes this test too, so with pad_end it gives a single blank.
    if (pad_end != 0 && !list.ends_with(')')) out += ' ';
}

void check_missing_bg_in_sugg(std::string_view list, std::string_view word, std::string& out) {
    out.clear();
    if (list.empty() || list == NO_SUGGESTIONS) return;
    // The slot is shared, so it is emptied first; alternatives left from an earlier use would be
    // counted as repeats.
    ResetGmake4(REPEATED_ALTERNATIVES_SLOT);
    for (const auto& a : sug_alternatives(list)) {
        PutInG4(REPEATED_ALTERNATIVES_SLOT, a.text);
        if (a.text.find(' ') == std::string_view::npos)
            note_missing(a.text, out);
        else
            check_split(a.text, word, out);
    }
    // The counts are read only after the slot is finished. A repeated alternative that is no
    // Bulgarian word shows up in both parts: "foo | foo" gives "foo foo (foo  2) ".
    FinishGmakeCase4(REPEATED_ALTERNATIVES_SLOT);
    for (const g_rec* r = g_floor4[REPEATED_ALTERNATIVES_SLOT];
         r != g_nd4[REPEATED_ALTERNATIVES_SLOT]; ++r)
        if (r->count > 1)
            out.append("(")
                .append(r->str)
                .append("  ")
                .append(std::to_string(r->count))
                .append(") ");
}

int IsBulgarianExtra(std::string_view word) {
    // The first list that holds the word ends the search, so the order affects only the work done,
    // not the answer.
    for (const int list : {LIST_B_BULGARIAN, LIST_B_S_SINGLE, LIST_B_S_RISK, LIST_B_S_UNSORTED})
        if (in_list(list, word)) return 1;
    return 0;
}

// The word must not be a view into the list, because it is compared again after the list has been
// replaced. One longer than SUG_ALTERNATIVE_CUT can match only as the whole list, since the
// alternatives' texts are cut.
void remove_word_from_suggestionW(std::u16string& list, std::u16string_view word) {
    if (list == word) {
        list.clear();
        return;
    }
    auto alts = sug_alternatives(list);
    std::vector<bool> removed(list.size(), false);
    // Written as i + 1 < size so that an empty result does not wrap below zero. Replacing the list
    // invalidates the views in alts, hence the break straight after it.
    for (std::size_t i = 1; i + 1 < alts.size(); ++i)
        if (alts[i].text == word) {
            mark_removed<char16_t>(list, alts, i, removed);
            list = without_removed(list, removed);
            break;
        }
    // Read again because the first pass may have moved every position. "a | x | b | x" is "a | b |
    // x" by now and ends as "a | b".
    alts = sug_alternatives(list);
    removed.assign(list.size(), false);
    for (std::size_t i = 0; i < alts.size(); ++i) {
        // Only the first match is looked at: if it is an inner one, the list stays as it is, so "a
        // | x | x | b" ends as "a | x | b".
        if (alts[i].text != word) continue;
        if (i == 0 || i + 1 == alts.size()) {
            mark_removed<char16_t>(list, alts, i, removed);
            list = without_removed(list, removed);
        }
        return;
    }
}

void remove_split_from_suggestionW(std::u16string& list) {
    const auto alts = sug_alternatives(list);
    // All marks refer to the list as read once; it is replaced only after the loop, so the views
    // and offsets in alts hold until then.
    std::vector<bool> removed(list.size(), false);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < alts.size(); ++i)
        if (alts[i].text.find(u' ') != std::u16string_view::npos)
            mark_removed<char16_t>(list, alts, i, removed);
        else
            ++kept;
    // With no single word left, or an empty list, the result is empty whatever was marked.
    list = kept == 0 ? std::u16string() : without_removed(list, removed);
}
