// SPDX-License-Identifier: GPL-2.0-or-later
// stress/word/stress_guesser.cpp: the stress guesser, and the one the session learns from the
// store's checked stresses for the words the morphology does not know.
#include "stress/word/stress_guesser.h"

#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

namespace {

// Prefixes of Bulgarian words, longest first: a word that is a learnt word after one of them
// may take that word's stress, as the learnt words with that prefix show.
constexpr std::array<std::string_view, 32> PREFIXES = {
    "контра", "супер", "свръх", "полу", "само", "анти", "пред", "въз", "без", "над", "под",
    "пре",    "при",   "про",   "раз",  "роз",  "дву",  "пра",  "из",  "на",  "за",  "по",
    "от",     "об",    "до",    "въ",   "вз",   "съ",   "не",   "с",   "о",   "у"};

// Derivational suffixes: a word that extends a learnt word's stem by one of them keeps the stem's
// stressed syllable, or takes the stress where the learnt words with that suffix show it goes.
constexpr std::array<std::string_view, 32> SUFFIXES = {
    "ост", "ство", "ски", "ска",  "ско", "ния", "ние",  "ник",  "ница", "ничка", "ка",
    "тел", "ен",   "ане", "ене",  "ие",  "ия",  "ище",  "ица",  "ика",  "ение",  "ач",
    "ар",  "ец",   "ия",  "изъм", "ист", "ент", "ация", "ичка", "че",   "ерия"};

std::vector<std::string> in_cp1251(std::span<const std::string_view> parts) {
    std::vector<std::string> out;
    for (const std::string_view p : parts) out.push_back(utf8_to_cp1251(p));
    return out;
}

// The prefixes and suffixes in Windows-1251.
const std::vector<std::string>& cp1251_prefixes() {
    static const std::vector<std::string> converted = in_cp1251(PREFIXES);
    return converted;
}

// Longest first, each once.
const std::vector<std::string>& cp1251_suffixes() {
    static const std::vector<std::string> converted = [] {
        std::vector<std::string> out = in_cp1251(SUFFIXES);
        std::stable_sort(out.begin(), out.end(), [](const std::string& x, const std::string& y) {
            return x.size() > y.size();
        });
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return converted;
}

// How the endings vote: a longer ending weighs its length to this power, and an ending under the
// word's paradigm row this many times more.
constexpr double ENDING_POWER = 2;
constexpr double ROW_WEIGHT = 2;
// An ending under the word's syllable count weighs as much as the ending alone; the row under the
// syllable count alone (whatever the ending) as much as an ending of this weight.
constexpr double SYLLABLES_WEIGHT = 1;
constexpr double ROW_ALONE_WEIGHT = 5;
// The trained weights: rounds over the learnt words, and the temperature that turns the scores of
// the syllables into shares added to those of the endings.
constexpr int TRAINING_ROUNDS = 5;
// The weights kept are the mean of those trained over as many orders of the learnt words as there
// are steps here (the order takes every step-th word, each step a prime): trained over one order,
// a few words more or less move a guess in a hundred.
constexpr std::array<std::size_t, 8> TRAINING_ORDER_STEPS = {
    7919, 104723, 15485863, 32452843, 49979687, 67867967, 86028121, 122949829};
// The endings' shares weigh this much against the trained weights' shares (1).
constexpr double ENDINGS_SHARE = 0.5;
// The votes of the learnt words of the same stem weigh this much against the endings' shares.
constexpr double STEM_VOTE_WEIGHT = 0.3;
constexpr double WEIGHT_TEMPERATURE = 10;
// A word that extends a learnt word after a prefix or a first part, or by a derivational suffix,
// takes its stress unless the endings and the trained weights give that syllable a smaller share
// than this (a learnt pair of the same stem is trusted as it is).
constexpr double SECOND_PART_TRUST = 0.2;
constexpr double SUFFIX_TRUST = 0.1;

// The best stressed syllable of the counts or scores that the word has (1 to syllables), the one
// nearer the end on a tie; 0 when they hold none of them.
template <typename Counts>
int best_of(const Counts& counts, int syllables) {
    int best = 0;
    for (int v = 1; v <= std::min(syllables, GUESS_MAX_FROM_END); ++v)
        if (counts[static_cast<std::size_t>(v)] > 0 &&
            (best == 0 ||
             counts[static_cast<std::size_t>(v)] > counts[static_cast<std::size_t>(best)]))
            best = v;
    return best;
}

std::string type_key(int row, std::string_view ending) {
    return std::to_string(row) + '|' + std::string(ending);
}

std::string syllables_key(int syllables, std::string_view ending) {
    return std::to_string(std::min(syllables, 15)) + '#' + std::string(ending);
}

// A learnt word on the stem of a word with a derivational suffix: the stem's syllables and where
// the learnt word's stress stands against the stem (see stem_place).
struct suffix_base {
    std::string_view suffix;
    int stem_syllables = 0;
    int place = 0;
};

// Where the stress of a word of n syllables, counted from the end, stands against its stem of
// stem_syllables: a syllable of the stem counted from the start (positive), or one of the ending
// counted from the end (negative).
int stem_place(int n, int stem_syllables, int from_end) {
    const int from_start = n - from_end + 1;
    return from_start <= stem_syllables ? from_start : -from_end;
}

// The first learnt word, other than the word, that is the word's stem with at most two more
// letters, for the longest derivational suffix of the word that has one.
std::optional<suffix_base> find_suffix_base(const stress_guesser& g, std::string_view word) {
    for (const std::string& suffix : cp1251_suffixes()) {
        if (word.size() < suffix.size() + 3 || !word.ends_with(suffix)) continue;
        const std::string stem(word.substr(0, word.size() - suffix.size()));
        const int stem_syllables = get_ct_stress(stem);
        if (stem_syllables < 1) continue;
        for (auto it = g.known.lower_bound(stem);
             it != g.known.end() && it->first.starts_with(stem); ++it) {
            if (it->first == word || it->first.size() > stem.size() + 2) continue;
            return suffix_base{suffix, stem_syllables,
                               stem_place(get_ct_stress(it->first), stem_syllables, it->second)};
        }
    }
    return std::nullopt;
}

std::string suffix_pair_key(const suffix_base& base) {
    return std::string(base.suffix) + (base.place > 0 ? "|s" : "|e");
}

// A suffix's learnt words decide where the stress goes when this share of them agree (counting
// SUFFIX_PAIR_EXTRA more); with fewer, a stem stressed on itself keeps its syllable.
constexpr double SUFFIX_PAIR_SHARE = 0.6;
constexpr double SUFFIX_PAIR_EXTRA = 2;

// The stress of a word that extends a learnt word's stem by a derivational suffix: where the
// learnt words with that suffix mostly put it (the stem's stressed syllable kept, or a syllable
// of the suffix), else on the stem's stressed syllable; 0 when there is no such learnt word.
int by_suffix(const stress_guesser& g, std::string_view word, int syllables) {
    const std::optional<suffix_base> base = find_suffix_base(g, word);
    if (!base) return 0;
    int place = base->place > 0 ? base->place : 0;
    if (const auto hit = g.by_suffix_pair.find(suffix_pair_key(*base));
        hit != g.by_suffix_pair.end()) {
        int total = 0;
        std::pair<int, int> top{0, 0};
        for (const auto& [o, count] : hit->second) {
            total += count;
            if (count > top.second) top = {o, count};
        }
        if (top.second / (total + SUFFIX_PAIR_EXTRA) >= SUFFIX_PAIR_SHARE)
            place = top.first == 0 ? base->place : top.first;
    }
    if (place > 0 && place <= base->stem_syllables) return syllables - place + 1;
    if (place < 0 && -place <= syllables) return -place;
    return 0;
}

// Words of one stem: the stem has at least this many letters, the endings at most this many.
constexpr std::size_t STEM_MIN = 3;
constexpr std::size_t STEM_ENDING_MAX = 5;
// A stress goes over from a learnt word of the same stem when the learnt words show it doing so at
// least this often (as a share of the pairs of those endings, counting this many more).
constexpr double STEM_PAIR_SHARE = 0.7;
constexpr double STEM_PAIR_EXTRA = 2;

// What a pair of words of one stem is keyed by: the word's ending, the other's and where the
// other's stress is ("s" on the stem, "e" and the syllable on its ending).
std::string stem_pair_key(std::string_view ending, std::string_view other, int other_place) {
    return std::string(ending) + '|' + std::string(other) + '|' +
           (other_place > 0 ? std::string("s") : "e" + std::to_string(-other_place));
}

// What a pair shows: 0 when the word is stressed on the same syllable of the stem as the other,
// else the word's own place.
int stem_pair_outcome(int place, int other_place) {
    return place > 0 && place == other_place ? 0 : place;
}

// Calls f(k, outcomes, total) for each learnt word of the same stem as the word, the stem being
// the word less its last k letters (k rising), whose pair with the word's ending has been learnt:
// `outcomes` holds, in the order of by_stem_pair, each stressed syllable of the word counted from
// the end that a learnt pair showed (0 where the word has no such syllable) with how often, out of
// `total` pairs.
template <class F>
void walk_stem_pairs(const stress_guesser& g, std::string_view word, int syllables, F&& f) {
    std::vector<std::pair<int, int>> outcomes;
    for (std::size_t k = 1; k <= STEM_ENDING_MAX && word.size() >= STEM_MIN + k; ++k) {
        const std::string stem(word.substr(0, word.size() - k));
        const std::string_view ending = word.substr(word.size() - k);
        const int stem_syllables = get_ct_stress(stem);
        if (stem_syllables < 1) continue;
        for (auto it = g.known.lower_bound(stem);
             it != g.known.end() && it->first.starts_with(stem) &&
             it->first.size() <= stem.size() + STEM_ENDING_MAX;
             ++it) {
            if (it->first == word) continue;
            const int other_place =
                stem_place(get_ct_stress(it->first), stem_syllables, it->second);
            const auto hit = g.by_stem_pair.find(stem_pair_key(
                ending, std::string_view(it->first).substr(stem.size()), other_place));
            if (hit == g.by_stem_pair.end()) continue;
            int total = 0;
            outcomes.clear();
            for (const auto& [o, count] : hit->second) {
                total += count;
                const int place = o == 0 ? other_place : o;
                const int from_end = place > 0 ? syllables - place + 1 : -place;
                outcomes.emplace_back(
                    from_end >= 1 && from_end <= std::min(syllables, GUESS_MAX_FROM_END) ? from_end
                                                                                         : 0,
                    count);
            }
            f(k, outcomes, total);
        }
    }
}

// The stress of the word by a learnt word of the same stem with another ending, when the learnt
// pairs of those endings are sure enough of it, the longest stem first; 0 when there is none.
int by_stem(const stress_guesser& g, std::string_view word, int syllables) {
    std::array<double, STEM_ENDING_MAX + 1> best_share{};
    std::array<int, STEM_ENDING_MAX + 1> best{};
    walk_stem_pairs(
        g, word, syllables,
        [&](std::size_t k, const std::vector<std::pair<int, int>>& outcomes, int total) {
            // The pairs' most frequent outcome, the first on a tie.
            std::pair<int, int> top{0, 0};
            for (const auto& o : outcomes)
                if (o.second > top.second) top = o;
            const double share = top.second / (total + STEM_PAIR_EXTRA);
            if (top.first != 0 && share > best_share[k]) best_share[k] = share, best[k] = top.first;
        });
    for (std::size_t k = 1; k <= STEM_ENDING_MAX; ++k)
        if (best[k] != 0 && best_share[k] >= STEM_PAIR_SHARE) return best[k];
    return 0;
}

// The votes of the learnt words of the same stem for each stressed syllable of the word, counted
// from the end: each such word adds, by how the learnt pairs of those endings went, shares that sum
// to at most one; the votes sum to one.
std::array<double, GUESS_MAX_FROM_END + 1> stem_votes(const stress_guesser& g,
                                                      std::string_view word, int syllables) {
    std::array<double, GUESS_MAX_FROM_END + 1> votes{};
    double sum = 0;
    walk_stem_pairs(g, word, syllables,
                    [&](std::size_t, const std::vector<std::pair<int, int>>& outcomes, int total) {
                        for (const auto& [from_end, count] : outcomes) {
                            if (from_end == 0) continue;
                            const double v = count / (total + STEM_PAIR_EXTRA);
                            votes[static_cast<std::size_t>(from_end)] += v;
                            sum += v;
                        }
                    });
    if (sum > 0)
        for (double& v : votes) v /= sum;
    return votes;
}

// The longest ending of a word a pair of a word and its second part is keyed by, in letters.
constexpr std::size_t PREFIX_PAIR_ENDING = 3;
constexpr double PREFIX_PAIR_SHARE = 0.9;
// A first part that is not a known prefix has at least this many letters, and a second part too.
constexpr std::size_t FIRST_PART_MIN = 3;
constexpr std::size_t SECOND_PART_MIN = 3;

// The longest learnt word that ends the word after a first part: a known prefix, or any first part
// of FIRST_PART_MIN letters, and what pairs of such words are keyed by: the prefix, or "+o" for a
// first part that ends in the linking vowel "о" or "е", else "+". Nothing when no learnt word ends
// the word.
std::optional<std::pair<std::string, std::map<std::string, int>::const_iterator>> second_part(
    const stress_guesser& g, std::string_view word) {
    static const std::string linking = utf8_to_cp1251("ое");
    const auto& prefixes = cp1251_prefixes();
    for (std::size_t first = 1; first + SECOND_PART_MIN <= word.size(); ++first) {
        const std::string_view head = word.substr(0, first);
        const bool prefix = std::find(prefixes.begin(), prefixes.end(), head) != prefixes.end();
        if (!prefix && first < FIRST_PART_MIN) continue;
        const auto other = g.known.find(std::string(word.substr(first)));
        if (other == g.known.end() || get_ct_stress(other->first) < 1) continue;
        if (prefix) return std::pair{std::string(head), other};
        return std::pair{std::string(linking.find(head.back()) != std::string::npos ? "+o" : "+"),
                         other};
    }
    return std::nullopt;
}

std::string prefix_pair_key(std::string_view head, std::string_view word, std::size_t k) {
    return std::string(head) + '|' + std::string(word.substr(word.size() - k));
}

// What a pair of a word and the learnt word that ends it shows: 0 when the word keeps the
// other's stress counted from the end, else the word's own stress counted from the end.
int prefix_pair_outcome(int from_end, int other_from_end) {
    return from_end == other_from_end ? 0 : from_end;
}

// The stress of the word by the learnt word that ends it, when the learnt pairs of that first
// part and the word's ending (the longest that is sure enough) show where; 0 when none is.
int by_second_part(const stress_guesser& g, std::string_view word, int syllables) {
    const auto split = second_part(g, word);
    if (!split) return 0;
    const auto& [head, other] = *split;
    for (std::size_t k = std::min(PREFIX_PAIR_ENDING, other->first.size()) + 1; k-- > 0;) {
        const auto hit = g.by_prefix_pair.find(prefix_pair_key(head, word, k));
        if (hit == g.by_prefix_pair.end()) continue;
        int total = 0;
        int top = 0;
        int outcome = 0;
        for (const auto& [o, count] : hit->second) {
            total += count;
            if (count > top) top = count, outcome = o;
        }
        if (top / (total + STEM_PAIR_EXTRA) < PREFIX_PAIR_SHARE) continue;
        const int from_end = outcome == 0 ? other->second : outcome;
        if (from_end >= 1 && from_end <= syllables) return from_end;
    }
    return 0;
}

// The derivational suffixes a word may add to a lemma of the morphology: those above and "-ина",
// which makes nouns of quality from adjectives (бързина from бърз), longest first.
const std::vector<std::string>& lemma_suffixes() {
    static const std::vector<std::string> suffixes = [] {
        std::vector<std::string> out = cp1251_suffixes();
        out.push_back(utf8_to_cp1251("ина"));
        std::stable_sort(out.begin(), out.end(), [](const std::string& x, const std::string& y) {
            return x.size() > y.size();
        });
        return out;
    }();
    return suffixes;
}

// The part of speech of the lemma of the morphology that the word is, the first such reading's;
// empty when it is no lemma.
std::string lemma_part_of_speech(const std::string& word) {
    const bgmul_rec* rec = find_bgmul(word);
    if (rec == nullptr) return {};
    std::string pos;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        if (a.lemma != word || a.type >= BGTYPE_ROWS) return false;
        const char* label = bgtype_ar[a.type].pos_label;
        pos = label != nullptr ? label : "";
        return true;
    });
    return pos;
}

// What a word that adds a derivational suffix to a lemma of the morphology is keyed by:
// "suffix#part of speech of the lemma", for the longest suffix whose stem is a lemma as it stands
// or with its last "е" as "я" (големина from голям); empty for any other word.
std::string lemma_suffix_key(std::string_view word) {
    static const std::string e_ya = utf8_to_cp1251("ея");
    for (const std::string& suffix : lemma_suffixes()) {
        if (word.size() < suffix.size() + 2 || !word.ends_with(suffix)) continue;
        std::string stem(word.substr(0, word.size() - suffix.size()));
        std::string pos = lemma_part_of_speech(stem);
        if (const std::size_t e = stem.rfind(e_ya[0]); pos.empty() && e != std::string::npos) {
            stem[e] = e_ya[1];
            pos = lemma_part_of_speech(stem);
        }
        if (!pos.empty()) return suffix + '#' + pos;
    }
    return {};
}

// The learnt words of a suffix on lemmas of one part of speech decide when at least this many
// of them, and this share, are stressed on the same syllable of the suffix.
constexpr int LEMMA_SUFFIX_MIN = 3;
constexpr double LEMMA_SUFFIX_SHARE = 0.7;

// The stress of a word that adds a derivational suffix to a lemma of the morphology, counted from
// the end, where the learnt words of that suffix on lemmas of that part of speech mostly have it on
// a syllable of the suffix; 0 otherwise.
int by_lemma_suffix(const stress_guesser& g, std::string_view word, int syllables) {
    if (g.by_lemma_suffix.empty()) return 0;
    const auto hit = g.by_lemma_suffix.find(lemma_suffix_key(word));
    if (hit == g.by_lemma_suffix.end()) return 0;
    int total = 0;
    std::pair<int, int> top{0, 0};
    for (const auto& [from_end, count] : hit->second) {
        total += count;
        if (count > top.second) top = {from_end, count};
    }
    if (top.first < 1 || top.first > syllables || total < LEMMA_SUFFIX_MIN ||
        top.second < LEMMA_SUFFIX_SHARE * total)
        return 0;
    return top.first;
}

}  // namespace

int stressed_from_end(std::string_view stressed) {
    const int at = get_last_stress(stressed);
    if (at == 0) return 0;
    std::string plain(stressed);
    std::erase(plain, STRESS_MARK);
    std::erase(plain, HALF_STRESS_MARK);
    return get_ct_stress(plain) - at + 1;
}

std::string mark_from_end(std::string_view word, int from_end) {
    std::string out(word);
    const int n = get_ct_stress(word);
    if (from_end >= 1 && from_end <= n) add_stress(out, n - from_end + 1);
    return out;
}

namespace {

// Whether a verb takes an object changes none of its stresses: a row of a verb without an object
// ("186az_") is the same row as the verb's row with one ("186az") to the guesser.
int stress_row(int row) {
    if (row < 0 || row >= BGTYPE_ROWS) return row;
    const char* name = bgtype_ar[static_cast<std::size_t>(row)].name;
    if (name == nullptr) return row;
    const std::string_view n(name);
    if (n.size() < 2 || n.back() != '_') return row;
    const int with_object = find_bgtype(n.substr(0, n.size() - 1));
    return with_object >= 0 ? with_object : row;
}

}  // namespace

void learn_stress(stress_guesser& g, std::string_view word, int row, int from_end) {
    row = stress_row(row);
    const std::string w = lowered(word);
    const int n = get_ct_stress(w);
    if (n < 1 || from_end < 1 || from_end > n) return;
    const auto v = static_cast<std::size_t>(std::min(from_end, GUESS_MAX_FROM_END));
    g.known.emplace(w, from_end);
    for (std::size_t k = 1; k <= std::min(GUESS_MAX_ENDING, w.size()); ++k) {
        const std::string_view ending = std::string_view(w).substr(w.size() - k);
        ++g.by_ending[std::string(ending)][v];
        if (row >= 0) ++g.by_type_ending[type_key(row, ending)][v];
        ++g.by_syllables_ending[syllables_key(n, ending)][v];
    }
    if (row >= 0) ++g.by_type_syllables[syllables_key(n, std::to_string(row))][v];
    ++g.by_syllables[static_cast<std::size_t>(std::min(n, 15))][v];
    g.learnt.emplace_back(w, row, from_end);
}

void learn_suffixes(stress_guesser& g) {
    g.by_suffix_pair.clear();
    for (const auto& [w, from_end] : g.known) {
        const std::optional<suffix_base> base = find_suffix_base(g, w);
        if (!base) continue;
        const int place = stem_place(get_ct_stress(w), base->stem_syllables, from_end);
        ++g.by_suffix_pair[suffix_pair_key(*base)][stem_pair_outcome(place, base->place)];
    }
}

void learn_lemma_suffixes(stress_guesser& g) {
    g.by_lemma_suffix.clear();
    for (const auto& [w, row, from_end] : g.learnt) {
        const std::string key = lemma_suffix_key(w);
        if (key.empty()) continue;
        // A stress on the stem counts as 0: where on the stem depends on the lemma's own stress.
        const int suffix_syllables = get_ct_stress(std::string_view(key).substr(0, key.find('#')));
        ++g.by_lemma_suffix[key][from_end <= suffix_syllables ? from_end : 0];
    }
}

void learn_derivations(stress_guesser& g) {
    learn_suffixes(g);
    learn_lemma_suffixes(g);
    // Every learnt word under each stem it has, with its ending and the place of its stress.
    struct member {
        std::string_view ending;
        int place;
    };
    std::map<std::string_view, std::vector<member>> stems;
    for (const auto& [w, from_end] : g.known) {
        const int n = get_ct_stress(w);
        for (std::size_t k = 0; k <= STEM_ENDING_MAX && w.size() >= STEM_MIN + k; ++k) {
            const std::string_view stem = std::string_view(w).substr(0, w.size() - k);
            const int stem_syllables = get_ct_stress(stem);
            if (stem_syllables < 1) continue;
            stems[stem].push_back({std::string_view(w).substr(w.size() - k),
                                   stem_place(n, stem_syllables, from_end)});
        }
    }
    g.by_prefix_pair.clear();
    for (const auto& [w, from_end] : g.known) {
        const auto split = second_part(g, w);
        if (!split) continue;
        const auto& [head, other] = *split;
        for (std::size_t k = 0; k <= std::min(PREFIX_PAIR_ENDING, other->first.size()); ++k)
            ++g.by_prefix_pair[prefix_pair_key(head, w, k)]
                              [prefix_pair_outcome(from_end, other->second)];
    }
    g.by_stem_pair.clear();
    for (const auto& [stem, members] : stems)
        for (const member& a : members)
            for (const member& b : members)
                if (a.ending != b.ending)
                    ++g.by_stem_pair[stem_pair_key(a.ending, b.ending, b.place)]
                                    [stem_pair_outcome(a.place, b.place)];
}

namespace {

// What rows share: the number that begins the row's type name (the rows "186az", "186da" and
// "186az_" share 186) and the row's part of speech.
std::array<std::string, 2> row_kinds(int row) {
    const bgtype_rec& type = bgtype_ar[static_cast<std::size_t>(row)];
    const std::string_view name = type.name != nullptr ? type.name : "";
    std::size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') ++digits;
    return {"t" + std::string(name.substr(0, digits)),
            "p" + std::string(type.pos_label != nullptr ? type.pos_label : "")};
}

// The features of a lower-case word of that row and syllable count: the syllable count, the row,
// both together, its endings alone and under the row or the syllable count, the kinds of the row
// alone and under the syllable count or an ending, its beginnings and its last vowels.
std::vector<std::string> features_of(std::string_view w, int row, int n) {
    std::vector<std::string> f;
    const std::string r = std::to_string(row);
    const std::string syl = std::to_string(std::min(n, 8));
    f.push_back("n" + syl);
    f.push_back("r" + r);
    f.push_back("rn" + r + "#" + syl);
    std::array<std::string, 2> kinds;
    if (row >= 0 && row < BGTYPE_ROWS) {
        kinds = row_kinds(row);
        for (const std::string& kind : kinds) f.push_back(kind), f.push_back(kind + "#" + syl);
    }
    for (std::size_t k = 1; k <= std::min(GUESS_MAX_ENDING, w.size()); ++k) {
        const std::string e(w.substr(w.size() - k));
        f.push_back("e" + e);
        if (k <= 5) f.push_back("re" + r + "#" + e);
        if (k <= 4) f.push_back("ne" + syl + "#" + e);
        if (k <= 5 && !kinds[0].empty())
            for (const std::string& kind : kinds) f.push_back(kind + "#" + e);
    }
    for (std::size_t k = 2; k <= std::min<std::size_t>(4, w.size()); ++k)
        f.push_back("b" + std::string(w.substr(0, k)));
    // The vowels of the word from the end.
    std::string vowels;
    for (auto it = w.rbegin(); it != w.rend() && vowels.size() < 4; ++it)
        if (get_ct_stress(std::string_view(&*it, 1)) == 1) vowels += *it;
    f.push_back("v" + vowels);
    return f;
}

// The byte positions of the vowels of the word, from the end: [0] is the last vowel.
std::vector<std::size_t> vowels_from_end(std::string_view w) {
    std::vector<std::size_t> at;
    for (std::size_t i = w.size(); i-- > 0;)
        if (get_ct_stress(w.substr(i, 1)) == 1) at.push_back(i);
    return at;
}

// The features of the vowel at p as the stressed one, each weighed the same wherever it stands.
std::vector<std::string> candidate_features(std::string_view w, std::size_t p) {
    std::vector<std::string> f;
    const auto part = [&](std::size_t before, std::size_t after) {
        const std::size_t from = p >= before ? p - before : 0;
        return std::string(w.substr(from, std::min(w.size(), p + after + 1) - from));
    };
    f.push_back("L" + part(2, 2));
    f.push_back("l" + part(1, 1));
    if (w.size() - p <= 6) f.push_back("R" + std::string(w.substr(p)));
    f.push_back("B" + part(3, 0));
    // The word's beginning up to the vowel: words of one root mostly keep their stress on the
    // root's vowel whatever follows it (водач, водачество).
    f.push_back("H" + std::string(w.substr(0, p + 1)));
    return f;
}

// The score of each stressed syllable counted from the end by the trained weights: those of the
// word's features for that syllable, and those of the vowel's own features.
std::array<float, GUESS_MAX_FROM_END + 1> weighted_scores(
    const stress_guesser& g, const std::vector<std::string>& f,
    const std::vector<std::vector<std::string>>& cand) {
    std::array<float, GUESS_MAX_FROM_END + 1> score{};
    for (const std::string& name : f)
        if (const auto hit = g.weights.find(name); hit != g.weights.end())
            for (std::size_t v = 1; v < score.size(); ++v) score[v] += hit->second[v];
    for (std::size_t v = 1; v <= cand.size() && v < score.size(); ++v)
        for (const std::string& name : cand[v - 1])
            if (const auto hit = g.weights.find(name); hit != g.weights.end())
                score[v] += hit->second[0];
    return score;
}

int best_weighted(const stress_guesser& g, const std::vector<std::string>& f,
                  const std::vector<std::vector<std::string>>& cand, int n) {
    const std::array<float, GUESS_MAX_FROM_END + 1> score = weighted_scores(g, f, cand);
    int best = 1;
    for (int v = 2; v <= std::min(n, GUESS_MAX_FROM_END); ++v)
        if (score[static_cast<std::size_t>(v)] > score[static_cast<std::size_t>(best)]) best = v;
    return best;
}

std::vector<std::vector<std::string>> all_candidates(std::string_view w) {
    std::vector<std::vector<std::string>> cand;
    for (const std::size_t p : vowels_from_end(w)) cand.push_back(candidate_features(w, p));
    return cand;
}

}  // namespace

// An averaged perceptron: each learnt word the weights get wrong moves those of its features
// towards its stressed syllable and away from the wrong one; the weights of one order of the words
// are the average over all its steps, and those kept the mean over the orders.
void train_stress_guesser(stress_guesser& g) {
    using weight_row = std::array<float, GUESS_MAX_FROM_END + 1>;
    std::unordered_map<std::string, weight_row> sum;  // for the average
    struct example {
        std::vector<std::string> f;
        std::vector<std::vector<std::string>> cand;
        int truth;
        int n;
    };
    std::vector<example> examples;
    for (const auto& [w, row, from_end] : g.learnt) {
        const int n = get_ct_stress(w);
        if (n < 2) continue;
        examples.push_back(
            {features_of(w, row, n), all_candidates(w), std::min(from_end, GUESS_MAX_FROM_END), n});
    }
    std::unordered_map<std::string, weight_row> mean;
    for (std::size_t k = 0; k < TRAINING_ORDER_STEPS.size(); ++k) {
        g.weights.clear();
        sum.clear();
        float c = 1;
        const auto update = [&](const std::string& name, std::size_t v, float by) {
            g.weights[name][v] += by;
            sum[name][v] += by * c;
        };
        for (int epoch = 0; epoch < TRAINING_ROUNDS; ++epoch) {
            for (std::size_t i = 0; i < examples.size(); ++i) {
                const example& e = examples[(i * TRAINING_ORDER_STEPS[k] +
                                             static_cast<std::size_t>(epoch) * 104729 + k * 31) %
                                            examples.size()];
                const int guess = best_weighted(g, e.f, e.cand, e.n);
                if (guess != e.truth) {
                    const auto t = static_cast<std::size_t>(e.truth);
                    const auto x = static_cast<std::size_t>(guess);
                    for (const std::string& name : e.f) update(name, t, 1), update(name, x, -1);
                    if (t <= e.cand.size())
                        for (const std::string& name : e.cand[t - 1]) update(name, 0, 1);
                    if (x <= e.cand.size())
                        for (const std::string& name : e.cand[x - 1]) update(name, 0, -1);
                }
                c += 1;
            }
        }
        for (auto& [name, w] : g.weights)
            for (std::size_t v = 0; v < w.size(); ++v)
                mean[name][v] += (w[v] - sum[name][v] / c) / TRAINING_ORDER_STEPS.size();
    }
    g.weights = std::move(mean);
}

namespace {

// The scores of the word's stressed syllables 1 to min(n, GUESS_MAX_FROM_END) by the endings'
// vote, and once trained by the weights too, as shares that add up to 1; all 0 when nothing is
// learnt of the word's endings and nothing is trained.
std::array<double, GUESS_MAX_FROM_END + 1> ending_scores(const stress_guesser& g,
                                                         std::string_view w, int row, int n) {
    std::array<double, GUESS_MAX_FROM_END + 1> score{};
    const auto add = [&](const stress_counts& c, double weight) {
        int total = 0;
        for (int v = 1; v <= std::min(n, GUESS_MAX_FROM_END); ++v)
            total += c[static_cast<std::size_t>(v)];
        if (total == 0) return;
        const double confidence = static_cast<double>(total) / (total + 1);
        for (int v = 1; v <= std::min(n, GUESS_MAX_FROM_END); ++v)
            score[static_cast<std::size_t>(v)] +=
                weight * confidence * c[static_cast<std::size_t>(v)] / total;
    };
    for (std::size_t k = 1; k <= std::min(GUESS_MAX_ENDING, w.size()); ++k) {
        const std::string_view ending = w.substr(w.size() - k);
        const double weight = std::pow(static_cast<double>(k), ENDING_POWER);
        if (row >= 0)
            if (const auto hit = g.by_type_ending.find(type_key(row, ending));
                hit != g.by_type_ending.end())
                add(hit->second, ROW_WEIGHT * weight);
        if (const auto hit = g.by_ending.find(std::string(ending)); hit != g.by_ending.end())
            add(hit->second, weight);
        if (const auto hit = g.by_syllables_ending.find(syllables_key(n, ending));
            hit != g.by_syllables_ending.end())
            add(hit->second, SYLLABLES_WEIGHT * weight);
    }
    if (row >= 0)
        if (const auto hit = g.by_type_syllables.find(syllables_key(n, std::to_string(row)));
            hit != g.by_type_syllables.end())
            add(hit->second, ROW_ALONE_WEIGHT);
    double sum = 0;
    for (int v = 1; v <= std::min(n, GUESS_MAX_FROM_END); ++v)
        sum += score[static_cast<std::size_t>(v)];
    if (sum > 0)
        for (double& s : score) s /= sum;
    if (g.weights.empty()) return score;
    // The trained weights' scores as shares, mixed with the endings' shares.
    const auto weighted = weighted_scores(g, features_of(w, row, n), all_candidates(w));
    float top = -1e30f;
    for (int v = 1; v <= std::min(n, GUESS_MAX_FROM_END); ++v)
        top = std::max(top, weighted[static_cast<std::size_t>(v)]);
    double esum = 0;
    std::array<double, GUESS_MAX_FROM_END + 1> e{};
    for (int v = 1; v <= std::min(n, GUESS_MAX_FROM_END); ++v)
        esum += e[static_cast<std::size_t>(v)] =
            std::exp((weighted[static_cast<std::size_t>(v)] - top) / WEIGHT_TEMPERATURE);
    // The endings' shares ENDINGS_SHARE to the weights' 1, or the weights alone when no ending is
    // learnt.
    const double vote_share = sum > 0 ? ENDINGS_SHARE : 0;
    for (int v = 1; v <= std::min(n, GUESS_MAX_FROM_END); ++v)
        score[static_cast<std::size_t>(v)] = (vote_share * score[static_cast<std::size_t>(v)] +
                                              e[static_cast<std::size_t>(v)] / esum) /
                                             (vote_share + 1);
    return score;
}

}  // namespace

int guess_from_end(const stress_guesser& g, std::string_view word, int row, const char** how) {
    row = stress_row(row);
    const char* unused = nullptr;
    const char*& by = how != nullptr ? *how : unused;
    const std::string w = lowered(word);
    const int n = get_ct_stress(w);
    if (n < 2) return 0;
    by = "learnt";
    if (const auto hit = g.known.find(w); hit != g.known.end() && hit->second <= n)
        return hit->second;
    std::array<double, GUESS_MAX_FROM_END + 1> score = ending_scores(g, w, row, n);
    // A derived word takes the stress of what it extends unless the trained weights and the
    // endings give that syllable too small a share.
    const bool trained = !g.weights.empty();
    const auto allowed = [&](int v, double trust) {
        return !trained || v > GUESS_MAX_FROM_END || score[static_cast<std::size_t>(v)] >= trust;
    };
    by = "second part";
    if (const int v = by_second_part(g, w, n); v != 0 && allowed(v, SECOND_PART_TRUST)) return v;
    by = "same stem";
    if (const int v = by_stem(g, w, n); v != 0) return v;
    // The learnt words of the same stem that were not sure enough to decide still vote; where
    // no learnt pair speaks for the word, a derivational suffix on a learnt stem decides.
    const auto votes = stem_votes(g, w, n);
    if (std::all_of(votes.begin(), votes.end(), [](double v) { return v == 0; })) {
        by = "suffix";
        if (const int v = by_suffix(g, w, n); v != 0 && allowed(v, SUFFIX_TRUST)) return v;
    }
    by = "suffix on a lemma";
    if (const int v = by_lemma_suffix(g, w, n); v != 0) return v;
    for (int v = 1; v <= std::min(n, GUESS_MAX_FROM_END); ++v)
        score[static_cast<std::size_t>(v)] += STEM_VOTE_WEIGHT * votes[static_cast<std::size_t>(v)];
    by = trained ? "endings and features" : "endings";
    const int best = best_of(score, n);
    if (best != 0) return best;
    by = "syllables";
    if (const int v = best_of(g.by_syllables[static_cast<std::size_t>(std::min(n, 15))], n); v != 0)
        return v;
    by = "penultimate";
    return 2;
}

namespace {

// The session's guesser and the lists it was learnt from (their records and counts), so that
// lists loaded anew are learnt anew.
struct session_guesser {
    std::unique_ptr<stress_guesser> guesser;
    std::array<const arl_rec*, 2> items{};
    std::array<std::int32_t, 2> counts{};
    bool learnt = false;
};

session_guesser& the_session_guesser() {
    static session_guesser s;
    return s;
}

// Learns every "lemma_type" record of the list with a stressed value.
void learn_lemma_list(stress_guesser& g, const b_glob_rec& list) {
    for (const arl_rec& r : list_records(list)) {
        if (r.key == nullptr || r.value == nullptr) continue;
        const std::string_view key(r.key);
        const std::size_t underscore = key.find('_');
        if (underscore == std::string_view::npos || underscore == 0) continue;
        const int from_end = stressed_from_end(r.value);
        if (from_end < 1) continue;
        learn_stress(g, key.substr(0, underscore), find_bgtype(key.substr(underscore + 1)),
                     from_end);
    }
}

// Learns every word of b_S_single with one stress mark, under no row.
void learn_single_list(stress_guesser& g) {
    for (const arl_rec& r : list_records(b_glob[LIST_B_S_SINGLE])) {
        if (r.key == nullptr || r.value == nullptr || count_stress(r.value) != 1) continue;
        const int from_end = stressed_from_end(r.value);
        if (from_end >= 1) learn_stress(g, r.key, -1, from_end);
    }
}

// The lists the session's guesser is learnt from.
constexpr std::array<int, 2> SESSION_LISTS = {LIST_B_STRESS_FILE3, LIST_B_S_SINGLE};

// A guess needs at least this many learnt words: a handful of words teaches no endings. The
// start folder's lists hold some eight thousand.
constexpr std::size_t MIN_LEARNT_LEMMAS = 1000;

// Only Cyrillic letters (Windows-1251 А to я).
bool cyrillic_only(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0xC0;
    });
}

}  // namespace

stress_guesser learn_from_lemma_lists() {
    stress_guesser g;
    // The checked stresses only: b_stress_file32 holds the list maker's guesses, which would teach
    // the guesser its own mistakes back.
    learn_lemma_list(g, b_glob[LIST_B_STRESS_FILE3]);
    learn_single_list(g);
    learn_derivations(g);
    train_stress_guesser(g);
    return g;
}

const stress_guesser* session_stress_guesser() {
    session_guesser& s = the_session_guesser();
    std::array<const arl_rec*, 2> items{};
    std::array<std::int32_t, 2> counts{};
    for (std::size_t i = 0; i < SESSION_LISTS.size(); ++i) {
        items[i] = b_glob[static_cast<std::size_t>(SESSION_LISTS[i])].items;
        counts[i] = b_glob[static_cast<std::size_t>(SESSION_LISTS[i])].count;
    }
    if (!s.learnt || items != s.items || counts != s.counts) {
        s.guesser = std::make_unique<stress_guesser>(learn_from_lemma_lists());
        s.items = items;
        s.counts = counts;
        s.learnt = true;
    }
    return s.guesser->learnt.size() < MIN_LEARNT_LEMMAS ? nullptr : s.guesser.get();
}

void reset_session_stress_guesser() { the_session_guesser() = session_guesser{}; }

bool guess_unknown_word_stress(std::string_view word, std::string& out) {
    out.clear();
    if (!cyrillic_only(word) || get_ct_stress(word) < 2 || find_bgmul(word) != nullptr)
        return false;
    const stress_guesser* g = session_stress_guesser();
    if (g == nullptr) return false;
    const int from_end = guess_from_end(*g, word, -1);
    if (from_end < 1) return false;
    out = mark_from_end(word, from_end);
    return count_stress(out) == 1;
}
