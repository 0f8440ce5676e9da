// SPDX-License-Identifier: GPL-2.0-or-later
// speller/suggest_bg.cpp: ranked spelling suggestions for a Bulgarian word.
#include "speller/suggest_bg.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/files/settings.h"
#include "foundation/text/sort_keys.h"
#include "foundation/store/word_store.h"
#include "speller/split_fuzzy.h"
#include "speller/suggest_candidates.h"
#include "speller/suggestion_buffers.h"
#include "speller/suggestion_order.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::string_view FALSE_POS = "(FALSE POS) | ";
// An entry of spelling_long, "N. text (rank R) ", is cut to this many bytes.
constexpr std::size_t ENTRY_CUT = CANDIDATE_TEXT_BUF + 47;

// Every stage in its fixed order; a one-letter word has its own table and nothing else.
void collect_bg_candidates(const bg_suggest_word& w) {
    if (w.word.size() <= 1 && w.list != 0) {
        suggest_one_letter(w);
        return;
    }
    if (w.list != 0) suggest_nai_po(w);
    suggest_substitution(w);
    suggest_single_edits(w);
    suggest_repeated_syllables(w);
    suggest_repeated_letters(w);
    if (w.list == 0) return;
    suggest_splits(w);
    suggest_extra(w);
}

// The candidate word of a text: up to the blank before the note, which for a split (two words
// and maybe a dash) is the blank before the first "(" after its first blank.
std::string_view candidate_word(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return text;
    if (blank + 1 < text.size() && text[blank + 1] == '(') return text.substr(0, blank);
    const std::size_t paren = text.find('(', blank + 1);
    if (paren == std::string_view::npos) return text;
    return text.substr(0, paren - 1);
}

// Only a word or list key that begins with "(" can make a candidate text begin with it.
void report_false_positive(std::string_view word, std::string_view text) {
    std::string message = "|";
    message.append(word).append("| |").append(text).append("|");
    oops_box(nullptr, cp1251_to_utf16(message));
}

// Sorts the candidates and writes the outputs.
void write_bg_suggestions(const bg_suggest_word& w) {
    const std::span<lar_rec> cands(lar_ar.data(), lar_ct);
    if (cands.size() > 1) {
        if (w.list == LIST_B_BULGARIAN) {
            // The tie key orders only candidates of one rank; it costs a lookup in the corpus
            // list, which a candidate of a rank of its own is spared.
            std::vector<std::int32_t> ranks;
            ranks.reserve(cands.size());
            for (const lar_rec& c : cands) ranks.push_back(c.rank);
            std::sort(ranks.begin(), ranks.end());
            for (lar_rec& c : cands) {
                const auto [first, last] = std::equal_range(ranks.begin(), ranks.end(), c.rank);
                if (last - first > 1) c.tie = suggestion_tie_key(w.word, candidate_word(c.text));
            }
            std::stable_sort(cands.begin(), cands.end(), sort_less<cmp_lar>{});
        } else {
            std::stable_sort(cands.begin(), cands.end(), sort_less<cmp_lar_corpus>{});
        }
    }
    // The candidate words written so far, or passed over as written already.
    std::vector<std::string_view> seen;
    seen.reserve(cands.size());
    std::string entry_text;
    for (std::size_t i = 0; i < cands.size(); ++i) {
        const std::string_view text = cands[i].text;
        if (!text.empty() && text[0] == '(') {
            report_false_positive(w.word, text);
            if (!fits_spelling(spelling_sh, FALSE_POS.size())) break;
            spelling_sh.append(FALSE_POS);
            ++gl_suggest_ct;
            continue;
        }
        const std::string_view cand = candidate_word(text);
        const bool split = cand.find(' ') != std::string_view::npos;
        const bool duplicate = std::any_of(seen.begin(), seen.end(), [&](std::string_view e) {
            return split ? e == cand : compare_nocase(e, cand) == 0;
        });
        seen.push_back(cand);
        if (duplicate) continue;
        if (gl_ALLWAYS_SUGGEST != 0 && compare_nocase(cand, w.word) == 0) continue;
        entry_text.assign(std::to_string(i + 1))
            .append(". ")
            .append(cands[i].text)
            .append(" (rank ")
            .append(std::to_string(cands[i].rank))
            .append(") ");
        if (entry_text.size() > ENTRY_CUT) entry_text.resize(ENTRY_CUT);
        if (!fits_spelling(spelling_long, entry_text.size()) ||
            !fits_spelling(spelling_sh, cand.size() + SUG_SEPARATOR.size()))
            break;
        spelling_long.append(entry_text);
        spelling_sh.append(cand).append(SUG_SEPARATOR);
        ++gl_suggest_ct;
    }
    if (gl_suggest_ct == 0) return;
    if (!spelling_long.empty()) spelling_long.pop_back();
    if (spelling_sh.ends_with(SUG_SEPARATOR))
        spelling_sh.resize(spelling_sh.size() - SUG_SEPARATOR.size());
}

}  // namespace

int cmp_lar(const lar_rec& a, const lar_rec& b) {
    if (a.rank != b.rank) return a.rank > b.rank ? 1 : -1;
    if (a.tie == b.tie) return 0;
    return a.tie > b.tie ? 1 : -1;
}

int cmp_lar_corpus(const lar_rec& a, const lar_rec& b) {
    if (a.rank == b.rank) return 0;
    return b.rank > a.rank ? 1 : -1;
}

void spellcheck_bg(int list, std::string_view word) {
    spelling_sh.clear();
    spelling_long.clear();
    false_positive = 0;
    gl_suggest_ct = 0;
    lar_clear();
    word = word.substr(0, word.find('\0'));
    if (word.size() > MAX_SUGGEST_WORD) return;
    const bg_suggest_word w = make_bg_suggest_word(list, word);
    collect_bg_candidates(w);
    write_bg_suggestions(w);
}
