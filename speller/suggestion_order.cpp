// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/suggestion_order.h"

#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/cp_literal.h"
#include "speller/suggest_candidates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

using letter_pair = cp_literal<4>;

// Letters that Bulgarian spelling confuses because they sound alike or nearly so: an unstressed
// "а" and "ъ", "я" and "е" (бял, бели), an unstressed "о" and "у", "е" and "и", "и" and "й", "й"
// and "ь" (шофьор), "ъ" and "ь", "ш" and "щ", and each voiced consonant with its voiceless partner,
// which sound alike at the end of a word and before a consonant (хляб, сладко).
constexpr std::array<letter_pair, 14> CONFUSED_SOUNDS = {{
    cp1251<4>("ъа"),
    cp1251<4>("яе"),
    cp1251<4>("оу"),
    cp1251<4>("еи"),
    cp1251<4>("ий"),
    cp1251<4>("йь"),
    cp1251<4>("ъь"),
    cp1251<4>("шщ"),
    cp1251<4>("бп"),
    cp1251<4>("вф"),
    cp1251<4>("гк"),
    cp1251<4>("дт"),
    cp1251<4>("жш"),
    cp1251<4>("зс"),
}};

// The letters of the traditional Bulgarian phonetic keyboard, row by row as the keys of a QWERTY
// keyboard: Q to \, A to L, Z to M.
constexpr std::array<cp_literal<16>, 3> PHONETIC_ROWS = {{
    cp1251<16>("явертъуиопшщю"),
    cp1251<16>("асдфгхйкл"),
    cp1251<16>("зьцжбнм"),
}};

// The clusters whose consonant speech drops and writing keeps (честно, сърце has none: сърдце is
// the slip, чувство, студентски), each with the place of its silent letter.
struct silent_cluster {
    cp_literal<8> letters;
    std::size_t silent;
};
constexpr std::array<silent_cluster, 7> SILENT_CLUSTERS = {{
    {cp1251<8>("стн"), 1},
    {cp1251<8>("стл"), 1},
    {cp1251<8>("стк"), 1},
    {cp1251<8>("здн"), 1},
    {cp1251<8>("рдц"), 1},
    {cp1251<8>("вств"), 0},
    {cp1251<8>("нтс"), 1},
}};

bool confused_sounds(unsigned char a, unsigned char b) {
    return std::any_of(CONFUSED_SOUNDS.begin(), CONFUSED_SOUNDS.end(), [&](const letter_pair& p) {
        return (p[0] == a && p[1] == b) || (p[0] == b && p[1] == a);
    });
}

// Where the letter stands on the phonetic keyboard: {row, column}, or nothing.
bool key_of(unsigned char c, std::size_t& row, std::size_t& col) {
    for (row = 0; row < PHONETIC_ROWS.size(); ++row) {
        const std::string_view keys = PHONETIC_ROWS[row].view();
        col = keys.find(static_cast<char>(c));
        if (col != std::string_view::npos) return true;
    }
    return false;
}

// Are the keys of the two letters neighbours: side by side in a row, or touching across two rows
// (the row below is shifted right, so Q-row key i touches A-row keys i - 1 and i)?
bool keyboard_neighbours(unsigned char a, unsigned char b) {
    std::size_t ra = 0, ca = 0, rb = 0, cb = 0;
    if (!key_of(a, ra, ca) || !key_of(b, rb, cb)) return false;
    if (ra == rb) return ca + 1 == cb || cb + 1 == ca;
    if (ra + 1 == rb) return cb == ca || cb + 1 == ca;
    if (rb + 1 == ra) return ca == cb || ca + 1 == cb;
    return false;
}

// Is the letter at p of the word the silent letter of one of the clusters?
bool silent_in_cluster(const std::string& w, std::size_t p) {
    return std::any_of(SILENT_CLUSTERS.begin(), SILENT_CLUSTERS.end(), [&](const auto& c) {
        return p >= c.silent && w.compare(p - c.silent, c.letters.size, c.letters.view()) == 0;
    });
}

// The slip of a word one letter longer than the other: `longer` with the letter at its first
// difference left out is `shorter`.
slip one_letter_more(const std::string& longer, const std::string& shorter, slip otherwise) {
    std::size_t p = 0;
    while (p < shorter.size() && longer[p] == shorter[p]) ++p;
    if (longer.compare(p + 1, std::string::npos, shorter, p) != 0) return slip::other;
    // A letter left out of a run of equal letters, or added beside its like.
    if ((p + 1 < longer.size() && longer[p + 1] == longer[p]) ||
        (p > 0 && longer[p - 1] == longer[p]))
        return slip::doubled;
    if (silent_in_cluster(longer, p)) return slip::cluster;
    return otherwise;
}

std::string folded(std::string_view w) {
    std::string out(w);
    for (char& c : out) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

slip slip_between(std::string_view typed_text, std::string_view meant_text) {
    if (meant_text.find(' ') != std::string_view::npos) return slip::split;
    const std::string typed = folded(typed_text), meant = folded(meant_text);
    if (typed.size() == meant.size() + 1) return one_letter_more(typed, meant, slip::letter_extra);
    if (meant.size() == typed.size() + 1)
        return one_letter_more(meant, typed, slip::letter_missing);
    if (typed.size() != meant.size()) return slip::other;
    std::size_t first = 0;
    while (first < typed.size() && typed[first] == meant[first]) ++first;
    if (first == typed.size()) return slip::other;
    std::size_t last = typed.size() - 1;
    while (typed[last] == meant[last]) --last;
    const auto t = static_cast<unsigned char>(typed[first]);
    const auto m = static_cast<unsigned char>(meant[first]);
    if (first == last) {
        if (confused_sounds(t, m)) return slip::confused_sound;
        if (keyboard_neighbours(t, m)) return slip::keyboard;
        return slip::letter_changed;
    }
    if (last == first + 1 && typed[first] == meant[last] && typed[last] == meant[first])
        return slip::swapped;
    return slip::other;
}

std::int32_t suggestion_tie_key(std::string_view typed, std::string_view candidate) {
    const std::int32_t cost = SLIP_COST[static_cast<std::size_t>(slip_between(typed, candidate))];
    std::int32_t count = UNCOUNTED;
    if (candidate.find(' ') == std::string_view::npos)
        if (const arl_rec* e = find_listed(LIST_B_BULGARIAN_CORPUS, candidate); e != nullptr)
            count = e->value != nullptr ? std::max(read_rank(e->value), UNCOUNTED) : UNCOUNTED;
    const double weight = FREQUENCY_WEIGHT * std::log10(static_cast<double>(count));
    return cost - static_cast<std::int32_t>(std::lround(weight));
}
