// SPDX-License-Identifier: GPL-2.0-or-later
#include "corpus/citation_marks.h"

#include <array>
#include <span>
#include <string>

#include "corpus/candidates.h"
#include "foundation/base/options.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"

namespace {

// Finds which Bulgarian words of one citation translate the searched English word and colours them
// in the pane. fill_sentence_slots must run first for each citation, because analyse_citation asks
// slot 32 which candidates another English word shares and slot 31 which lemmas are explained.
// analyse_citation raises counts in the global slots and returns marks as offsets into the
// citation text, touching no pane; colour_citation_marks adds the pane position to them.
// mark_neighbours needs no marks: it cuts the English side into words right and left of the found
// one, collects them and tries them through slot 6.
std::span<g_rec> records_of(int slot) {
    g_rec* floor = g_floor4[static_cast<std::size_t>(slot)];
    g_rec* nd = g_nd4[static_cast<std::size_t>(slot)];
    // nd is exclusive, so nd == floor means no records. An empty span lets callers loop over the
    // slot without a check of their own.
    if (floor == nullptr || nd == nullptr || nd <= floor) return {};
    return {floor, static_cast<std::size_t>(nd - floor)};
}

// The record of the finished slot whose string is s (without regard to case), or nullptr.
g_rec* record_in(int slot, std::string_view s) {
    return find_sorted<cmpcase_in_g>(s, records_of(slot));
}

// The first and the second distinct record of a slot counted in one citation; a record is
// counted once, and a third distinct one not at all.
struct counted_pair {
    const g_rec* first = nullptr;
    const g_rec* second = nullptr;
    // 1 when r became the first, 2 when it became the second, 0 when nothing was counted.
    int count(g_rec* r) {
        if (first == nullptr) {
            first = r;
            ++r->count;
            return 1;
        }
        // With records A, B, A, C in one citation the calls return 1, 2, 0, 0, and only A and B
        // gain one each.
        if (r != first && second == nullptr) {
            second = r;
            ++r->count;
            return 2;
        }
        return 0;
    }
};

// A candidate slot of the analysis and the slot that counts its strings when shared.
struct matched_slot {
    int slot;
    int shared_slot;
    std::vector<citation_mark> citation_analysis::*marks;
};
// The candidates must stay at index 0: analyse_citation reads own[0] to decide whether the
// citation is known.
constexpr std::array<matched_slot, 3> MATCHED_SLOTS{{
    {CITATION_SLOT_CANDIDATES, CITATION_SLOT_SHARED, &citation_analysis::candidates},
    {CITATION_SLOT_NOT_REAL, CITATION_SLOT_NOT_REAL_SHARED, &citation_analysis::not_real},
    {CITATION_SLOT_NOTNOT, CITATION_SLOT_NOTNOT_SHARED, &citation_analysis::notnot},
}};

// 1 only from a not set, 2 from a not set and an ordinary one, 0 otherwise.
std::uint8_t negative_state(std::string_view candidate) {
    // A gloss that is in a not-real set as well is not treated as negative, so it ends as 0 like
    // an ordinary candidate.
    if (record_in(CITATION_SLOT_NOT, candidate) == nullptr ||
        record_in(CITATION_SLOT_NOT_REAL, candidate) != nullptr)
        return 0;
    return record_in(CITATION_SLOT_PLAIN, candidate) != nullptr ? 2 : 1;
}

// A '-' standing alone passes too, so a dash between two words is looked up as a word of its own.
bool bulgarian_word_char(char c) { return is_member(ascii_cyrillic, c) || c == '-'; }
bool english_word_char(char c) { return is_member(ascii_latin, c) || c == '-'; }

void colour_range(platform::Pane* pane, std::int32_t start, std::int32_t end,
                  std::uint32_t colour) {
    ColorRangeOn(pane, start, end, platform::FORMAT_COLOUR, colour, 0);
}

// One side of the found word while its neighbours are read.
struct neighbour_side {
    explicit neighbour_side(bool on_the_right) : right(on_the_right) {}
    bool right;
    // Words passed on this side, counted even when the gap before them breaks the chain.
    int k = 0;
    int tried = 0;
    int confirmed = 0;
    // Once false it stays false: a word beyond a comma or other punctuation is no longer context.
    bool chain = true;
    std::string first;  // the first word, when it was adjacent
};

struct neighbour_walk {
    platform::Pane* pane;
    std::int32_t english_at;  // pane position of en[0]
    std::string_view en;
    std::string_view text;
    std::size_t bg_at;
    std::int32_t text_at;  // pane position of text[0]

    // Slots 7-12 for the k-th word of the side; gap is what stands between it and the word before.
    void collect(neighbour_side& s, std::string_view word, std::string_view gap) const {
        ++s.k;
        // Only a single '_' joins words; a gap such as ",_" ends the collecting for this side,
        // even when it stands before the first word.
        if (gap != "_") {
            s.chain = false;
            return;
        }
        const std::string w(word.substr(0, NEIGHBOUR_WORD_BYTES));
        if (s.k == 1) {
            PutInG4(s.right ? CITATION_SLOT_RIGHT1 : CITATION_SLOT_LEFT1, w);
            s.first = w;
            return;
        }
        if (s.k > 3 || !s.chain) return;
        PutInG4(s.right ? CITATION_SLOT_RIGHT23 : CITATION_SLOT_LEFT23, w);
        if (s.k != 2) return;
        // The pair keeps reading order. In old_red_house with house found, first is "red" and w is
        // "old", which gives "old_red". Two cut words and the '_' make at most 63 + 1 + 63 = 127
        // bytes, so the pair limit loses nothing.
        const std::string two = s.right ? s.first + "_" + w : w + "_" + s.first;
        PutInG4(s.right ? CITATION_SLOT_RIGHT2 : CITATION_SLOT_LEFT2,
                std::string_view(two).substr(0, NEIGHBOUR_PAIR_BYTES));
    }

    // Tries the word (at en[at]) as a neighbour while the side has tries left.
    void try_word(neighbour_side& s, std::string_view word, std::size_t at) const {
        if (s.confirmed >= gl_RTF_NEIGHBOR) return;
        // The option is also the number of confirmed neighbours wanted per side: 1 allows three
        // tries, 2 allows six, and other values allow none.
        const bool tries_left =
            (gl_RTF_NEIGHBOR == 1 && s.tried <= 2) || (gl_RTF_NEIGHBOR == 2 && s.tried <= 5);
        // A word of the fixed list is passed over before tried is raised, so it uses up no try.
        if (!tries_left || in_fixed(gl_fixed07, word)) return;
        ++s.tried;
        make_G4_X(word.substr(0, NEIGHBOUR_WORD_BYTES), CITATION_SLOT_NEIGHBOUR, false, false,
                  true);
        zero_slot_counts(CITATION_SLOT_NEIGHBOUR);
        const bool found = color_cyrillic_from_array(pane, text.substr(bg_at), text, text_at,
                                                     CITATION_SLOT_NEIGHBOUR, s.right);
        if (found) ++s.confirmed;
        const std::int32_t p = english_at + static_cast<std::int32_t>(at);
        // A neighbour whose candidates occur in the Bulgarian part is coloured whole, any other on
        // its first character only.
        const std::int32_t end = p + (found ? static_cast<std::int32_t>(word.size()) : 1);
        ColorRangeOn(pane, p, end, COLOUR_AND_BOLD,
                     s.right ? COLOUR_NEIGHBOUR_RIGHT : COLOUR_NEIGHBOUR_LEFT, 0);
    }

    void word(neighbour_side& s, std::size_t at, std::size_t end, std::string_view gap) const {
        const std::string_view w = en.substr(at, end - at);
        // Collecting does not depend on the tries: words go to slots 7-12 even when the side has
        // no tries left.
        collect(s, w, gap);
        try_word(s, w, at);
    }
};

}  // namespace

void zero_slot_counts(int slot) {
    for (g_rec& r : records_of(slot)) r.count = 0;
}

void fill_sentence_slots(std::string_view sentence, std::string_view word) {
    make_G4_X_from_array(sentence, CITATION_SLOT_SENTENCE, word, false);
    make_G4_X_from_array(sentence, CITATION_SLOT_SENTENCE_OTHERS, word, true);
}

citation_analysis analyse_citation(std::string_view text, std::size_t bg_at) {
    citation_analysis a;
    std::array<counted_pair, 3> own{};
    std::array<counted_pair, 3> shared{};
    // The text may have been cut before bg_at, where substr would throw. The empty part then
    // matches nothing and the citation comes out as not known.
    const std::string_view part = bg_at < text.size() ? text.substr(bg_at) : std::string_view{};
    std::size_t i = 0;
    while (i < part.size()) {
        if (!bulgarian_word_char(part[i])) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < part.size() && bulgarian_word_char(part[j])) ++j;
        const std::string_view word = part.substr(i, j - i);
        // A function word can still raise a shared count below, but gets no mark and cannot make
        // the citation known.
        const bool function_word = in_fixed(gl_sum_buda_fixed06, word);
        for (std::size_t s = 0; s < MATCHED_SLOTS.size(); ++s) {
            const matched_slot& m = MATCHED_SLOTS[s];
            g_rec* r = check_in_G4_X(word, false, m.slot);
            if (r == nullptr) continue;
            const bool is_shared = record_in(CITATION_SLOT_SENTENCE_OTHERS, r->str) != nullptr;
            if (is_shared)
                if (g_rec* t = record_in(m.shared_slot, r->str)) shared[s].count(t);
            if (function_word) continue;
            if (own[s].count(r) == 2 && m.slot == CITATION_SLOT_CANDIDATES) a.two_candidate = true;
            citation_mark mark;
            // Offsets count from the start of text, not of part, so that the label and the English
            // line are included.
            mark.offset = static_cast<std::int32_t>(bg_at + i);
            mark.length = static_cast<std::int32_t>(word.size());
            // Read after the shared count above. With shared records A, B, A the marks get 1, 2,
            // 2: once a second record is in, a repeat of the first gets 2 as well.
            mark.shared = !is_shared ? 0 : shared[s].second == nullptr ? 1 : 2;
            if (m.slot == CITATION_SLOT_CANDIDATES) mark.negative = negative_state(r->str);
            (a.*m.marks).push_back(mark);
        }
        i = j;
    }
    // Matches in the not-real or notnot slots alone leave the citation unknown.
    a.known = own[0].first != nullptr;
    if (!a.known)
        accrue_missing_bg_lemmas_from_string_to_G4(part, CITATION_SLOT_ORPHANS_GREY,
                                                   CITATION_SLOT_SENTENCE);
    accrue_missing_bg_lemmas_from_string_to_G4(part, CITATION_SLOT_ORPHANS_ALL,
                                               CITATION_SLOT_SENTENCE);
    return a;
}

void colour_citation_marks(platform::Pane* pane, std::int32_t p, const citation_analysis& a) {
    for (const citation_mark& m : a.candidates) {
        const std::int32_t start = p + m.offset;
        const std::int32_t end = start + m.length;
        // Being shared outranks being negative, so a shared word from a not set does not show dark
        // red.
        if (m.shared != 0) {
            colour_range(pane, start, end,
                         m.shared == 1 ? COLOUR_MARK_SHARED_FIRST : COLOUR_MARK_SHARED_SECOND);
        } else if (m.negative == 1) {
            colour_range(pane, start, end, COLOUR_MARK_NOT);
        } else if (m.negative == 2) {
            // For a length of 7 the first 3 characters turn dark red and the last 4 red; the two
            // ranges meet without a gap.
            colour_range(pane, start, start + m.length / 2, COLOUR_MARK_NOT);
            colour_range(pane, start + m.length / 2, end, COLOUR_MARK_CANDIDATE);
        } else {
            colour_range(pane, start, end, COLOUR_MARK_CANDIDATE);
        }
    }
    // A gloss mark takes a part of the word only, so that a word that is a candidate too keeps
    // the candidate's colour on the rest: the first part for the notnot glosses, the last part
    // for the not-real ones.
    const auto gloss = [&](const citation_mark& m, bool first_part) {
        // Lengths 7 and 8 both give 3, so the first and last parts never meet and the middle keeps
        // the candidate's colour. Lengths 1 and 2 give 0 and get no gloss mark.
        const std::int32_t h = (m.length + 1) / 2 - 1;
        if (h <= 0) return;
        const std::int32_t start = first_part ? p + m.offset : p + m.offset + m.length - h;
        colour_range(pane, start, start + h,
                     m.shared != 0 ? COLOUR_MARK_GLOSS_SHARED : COLOUR_MARK_GLOSS);
    };
    // The glosses come after the candidates, whose whole-word ranges would otherwise paint over
    // them.
    for (const citation_mark& m : a.notnot) gloss(m, true);
    for (const citation_mark& m : a.not_real) gloss(m, false);
}

void mark_neighbours(platform::Pane* pane, std::int32_t p, std::int32_t q, std::string_view en,
                     std::size_t found_at, std::size_t word_length, std::string_view text,
                     std::size_t bg_at) {
    // With 0 the words are not collected in slots 7-12 either.
    if (gl_RTF_NEIGHBOR == 0) return;
    const neighbour_walk walk{pane, p + q, en, text, bg_at, p};

    neighbour_side right(true);
    std::size_t previous_end = found_at + word_length;
    // The byte after the found word is skipped as a separator, but the gap is measured from
    // previous_end and so still contains it: for red_house with red found, the gap is "_".
    std::size_t i = previous_end + 1;
    while (i < en.size()) {
        if (!english_word_char(en[i])) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < en.size() && english_word_char(en[j])) ++j;
        walk.word(right, i, j, en.substr(previous_end, i - previous_end));
        previous_end = j;
        i = j;
    }

    // The first '_' ends the file id. The left walk stops behind it, so the id is never taken for
    // a neighbour; without a '_' there is no left side.
    const std::size_t blank = en.find('_');
    if (blank == std::string_view::npos) return;
    const std::size_t sentence_at = blank + 1;
    neighbour_side left(false);
    std::size_t previous_start = found_at;
    std::size_t j = found_at;
    while (j > sentence_at) {
        if (!english_word_char(en[j - 1])) {
            --j;
            continue;
        }
        std::size_t start = j - 1;
        while (start > sentence_at && english_word_char(en[start - 1])) --start;
        // j is the exclusive end of this word and previous_start the beginning of the one to its
        // right, so the gap is what stands between them.
        walk.word(left, start, j, en.substr(j, previous_start - j));
        previous_start = start;
        j = start;
    }
}
