// SPDX-License-Identifier: GPL-2.0-or-later
// data/stress/stress_data.cpp: the stress lists made from the stress seed, and the guesser.
#include "data/stress/stress_data.h"

#include "data/tools/list_files.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <span>
#include <sstream>

namespace {

// Prefixes of Bulgarian words, longest first: a word that is a learnt word after one of them
// may take that word's stress, as the learnt words with that prefix show.
constexpr std::array<std::string_view, 32> PREFIXES = {
    "контра", "супер", "свръх", "полу", "само", "анти", "пред", "въз", "без", "над", "под",
    "пре",    "при",   "про",   "раз",  "роз",  "дву",  "пра",  "из",  "на",  "за",  "по",
    "от",     "об",    "до",    "въ",   "вз",   "съ",   "не",   "с",   "о",   "у"};

// Derivational suffixes that keep the stress of the stem they extend.
constexpr std::array<std::string_view, 17> SUFFIXES = {"ост", "ство", "ски",  "ска",   "ско", "ния",
                                                       "ние", "ник",  "ница", "ничка", "ка",  "тел",
                                                       "ен",  "ане",  "ене",  "ие",    "ия"};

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

const std::vector<std::string>& cp1251_suffixes() {
    static const std::vector<std::string> converted = in_cp1251(SUFFIXES);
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

// The stress of a learnt word whose stem the word extends by a derivational suffix, kept on the
// same syllable of the stem; 0 when there is none.
int by_suffix(const stress_guesser& g, std::string_view word, int syllables) {
    for (const std::string_view suffix : cp1251_suffixes()) {
        if (word.size() < suffix.size() + 3 || !word.ends_with(suffix)) continue;
        const std::string stem(word.substr(0, word.size() - suffix.size()));
        const int stem_syllables = get_ct_stress(stem);
        if (stem_syllables < 1) continue;
        for (auto it = g.known.lower_bound(stem);
             it != g.known.end() && it->first.starts_with(stem); ++it) {
            if (it->first == word || it->first.size() > stem.size() + 2) continue;
            const int from_start = get_ct_stress(it->first) - it->second + 1;
            if (from_start >= 1 && from_start <= stem_syllables) return syllables - from_start + 1;
        }
    }
    return 0;
}

// Words of one stem: the stem has at least this many letters, the endings at most this many.
constexpr std::size_t STEM_MIN = 3;
constexpr std::size_t STEM_ENDING_MAX = 5;
// A stress goes over from a learnt word of the same stem when the learnt words show it doing so at
// least this often (as a share of the pairs of those endings, counting this many more).
constexpr double STEM_PAIR_SHARE = 0.7;
constexpr double STEM_PAIR_EXTRA = 2;

// Where the stress of a word of n syllables, counted from the end, stands against its stem of
// stem_syllables: a syllable of the stem counted from the start (positive), or one of the ending
// counted from the end (negative).
int stem_place(int n, int stem_syllables, int from_end) {
    const int from_start = n - from_end + 1;
    return from_start <= stem_syllables ? from_start : -from_end;
}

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

}  // namespace

std::optional<std::vector<seed_word>> read_seed(const std::string& path, std::string_view text) {
    std::vector<seed_word> seed;
    for (const tool::Line& numbered : tool::split_lines(text)) {
        const std::string_view line = numbered.text;
        const int number = numbered.number;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        const auto bad = [&](const char* reason) {
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, reason);
            return std::nullopt;
        };
        if (tab == std::string_view::npos) return bad("not \"word<TAB>stressed\"");
        seed_word w{utf8_to_cp1251(line.substr(0, tab)), utf8_to_cp1251(line.substr(tab + 1)),
                    number};
        if (cp1251_to_utf8(w.word) != line.substr(0, tab) ||
            cp1251_to_utf8(w.stressed) != line.substr(tab + 1))
            return bad("a letter the code page cannot spell");
        std::string plain = w.stressed;
        std::erase(plain, STRESS_MARK);
        if (plain != w.word || count_stress(w.stressed) != 1 || is_stress_wrong(w.stressed) != 0)
            return bad("the stressed spelling is not the word with one mark before a vowel");
        seed.push_back(std::move(w));
    }
    return seed;
}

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

void learn_stress(stress_guesser& g, std::string_view word, int row, int from_end) {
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

void learn_derivations(stress_guesser& g) {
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
// towards its stressed syllable and away from the wrong one; the weights kept are the average
// over all steps.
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
    g.weights.clear();
    float c = 1;
    const auto update = [&](const std::string& name, std::size_t v, float by) {
        g.weights[name][v] += by;
        sum[name][v] += by * c;
    };
    for (int epoch = 0; epoch < TRAINING_ROUNDS; ++epoch) {
        for (std::size_t i = 0; i < examples.size(); ++i) {
            // A fixed order that mixes the words.
            const example& e =
                examples[(i * 7919 + static_cast<std::size_t>(epoch) * 104729) % examples.size()];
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
        for (std::size_t v = 0; v < w.size(); ++v) w[v] -= sum[name][v] / c;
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
    // Half each, or the weights alone when no ending is learnt.
    const double vote_share = sum > 0 ? 1 : 0;
    for (int v = 1; v <= std::min(n, GUESS_MAX_FROM_END); ++v)
        score[static_cast<std::size_t>(v)] = (vote_share * score[static_cast<std::size_t>(v)] +
                                              e[static_cast<std::size_t>(v)] / esum) /
                                             (vote_share + 1);
    return score;
}

}  // namespace

int guess_from_end(const stress_guesser& g, std::string_view word, int row, const char** how) {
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

using key_values = std::vector<std::pair<std::string, std::string>>;

// Sorts as the store sorts a list at load.
void sort_as_store(key_values& lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return cmp_alpha2(arl_rec{a.first.c_str(), a.second.c_str()},
                          arl_rec{b.first.c_str(), b.second.c_str()}) < 0;
    });
}

std::string u8(std::string_view cp) { return cp1251_to_utf8(cp); }

// The stresses of the lemma (Windows-1251, of a row) under which the program's derivation gives
// the form in the slot exactly as `stressed`, tried one by one through list 31.
std::vector<std::string> lemma_stresses_giving(std::string_view lemma, const bg_analysis& a,
                                               std::string_view stressed) {
    std::vector<std::string> found;
    const std::string key = std::string(lemma) + "_" + std::string(a.type_name);
    const std::u16string wide = cp1251_to_utf16(lemma);
    std::string out;
    for (int v = 1; v <= get_ct_stress(lemma); ++v) {
        std::string marked(lemma);
        add_stress(marked, v);
        arl_rec rec{key.c_str(), marked.c_str()};
        b_glob[LIST_B_STRESS_FILE3].items = &rec;
        b_glob[LIST_B_STRESS_FILE3].count = 1;
        if (get_stress_from_lemma_type_and_suff(wide, out, a.type, a.slot) == 1 &&
            equal_nocase(out, stressed) && out.size() == stressed.size())
            found.push_back(marked);
    }
    b_glob[LIST_B_STRESS_FILE3].items = nullptr;
    b_glob[LIST_B_STRESS_FILE3].count = 0;
    return found;
}

}  // namespace

void put_stress_list(int list, const key_values& lines, std::vector<arl_rec>& records) {
    records.clear();
    for (const auto& [key, value] : lines) records.push_back({key.c_str(), value.c_str()});
    b_glob_rec& d = b_glob[static_cast<std::size_t>(list)];
    d.items = records.empty() ? nullptr : records.data();
    d.count = static_cast<std::int32_t>(records.size());
}

std::string stress_list_text(const key_values& lines) {
    std::string text;
    for (const auto& [key, value] : lines) text += key + " " + value + "\r\n";
    return text;
}

bool write_list_files(const std::filesystem::path& folder, int list, const key_values& lines) {
    const std::string name(make_b_glob()[static_cast<std::size_t>(list)].name);
    const std::string text = stress_list_text(lines);
    if (const auto failed = tool::write_list_files(folder, name, text))
        return tool::fail(failed->string(), "cannot write the file"), false;
    return true;
}

void make_stress_lists(const std::vector<seed_word>& seed_lines, std::string_view lemma_text,
                       stress_lists& lists, stress_guesser& guesser,
                       const std::vector<seed_word>& table_words,
                       const std::vector<seed_word>& corrections) {
    std::map<std::string, std::string> checked;  // key -> stressed lemma
    std::map<std::string, int> checked_by;       // key -> seed line
    std::set<std::string> by_correction;         // keys a correction stressed
    std::set<std::string> learnt_corrections;    // those of them the guesser has learnt
    std::map<std::string, const seed_word*> correction_of;
    // Corrections first: each lemma a corrected word is a form of takes the one stress that gives
    // the word as corrected, whatever the seed says of that lemma.
    for (const seed_word& c : corrections) {
        if (!correction_of.emplace(c.word, &c).second) continue;
        const bgmul_rec* rec = find_bgmul(c.word);
        if (rec == nullptr) continue;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            const std::string key = std::string(a.lemma) + "_" + std::string(a.type_name);
            if (checked.contains(key)) return false;
            const std::vector<std::string> found =
                a.lemma == c.word ? std::vector<std::string>{c.stressed}
                                  : lemma_stresses_giving(a.lemma, a, c.stressed);
            if (found.size() != 1) {
                lists.corrected.push_back(
                    std::to_string(c.line) + "\t" + u8(c.word) + "\t" +
                    std::to_string(found.size()) + " stresses of the lemma " + u8(a.lemma) + " (" +
                    u8(a.type_name) + ") give the corrected form: the lemma is left to the seed");
                return false;
            }
            checked.emplace(key, found.front());
            checked_by[key] = c.line;
            by_correction.insert(key);
            return false;
        });
    }
    // The seed as corrected: a corrected word's line takes the correction's stress.
    std::vector<seed_word> seed = seed_lines;
    for (seed_word& w : seed) {
        const auto hit = correction_of.find(w.word);
        if (hit == correction_of.end() || hit->second->stressed == w.stressed) continue;
        lists.corrected.push_back(std::to_string(w.line) + "\t" + u8(w.word) + "\tthe seed's " +
                                  u8(w.stressed) + " is corrected to " + u8(hit->second->stressed) +
                                  " (corrections line " + std::to_string(hit->second->line) + ")");
        w.stressed = hit->second->stressed;
    }
    // A corrected word that neither the seed nor the morphology holds is a word of b_S_single.
    std::set<std::string> seed_words;
    for (const seed_word& w : seed) seed_words.insert(w.word);
    for (const auto& [word, c] : correction_of)
        if (!seed_words.contains(word) && find_bgmul(word) == nullptr)
            lists.single.emplace_back(word, c->stressed);
    std::vector<const seed_word*> forms;
    // Lemmas first: a seed word that a row's lemma is gives its stress under every row it heads.
    for (const seed_word& w : seed) {
        const bgmul_rec* rec = find_bgmul(w.word);
        if (rec == nullptr) {
            lists.single.emplace_back(w.word, w.stressed);
            learn_stress(guesser, w.word, -1, stressed_from_end(w.stressed));
            continue;
        }
        bool lemma = false;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            if (a.lemma != w.word) return false;
            lemma = true;
            const std::string key = w.word + "_" + std::string(a.type_name);
            if (checked.emplace(key, w.stressed).second) {
                checked_by[key] = w.line;
                learn_stress(guesser, w.word, a.type, stressed_from_end(w.stressed));
            } else if (by_correction.contains(key) && learnt_corrections.insert(key).second) {
                // A corrected lemma is learnt where the seed would have taught it.
                learn_stress(guesser, w.word, a.type, stressed_from_end(checked[key]));
            }
            if (by_correction.contains(key) && checked[key] != w.stressed) {
                lists.corrected.push_back(
                    std::to_string(w.line) + "\t" + u8(w.word) + "\tthe seed's " + u8(w.stressed) +
                    " gives way to " + u8(checked[key]) + " (" + u8(a.type_name) +
                    "), the stress of the corrections line " + std::to_string(checked_by[key]));
            }
            return false;
        });
        if (!lemma) forms.push_back(&w);
    }
    // Then the words that are only forms: each gives its lemma the one stress with which the
    // derivation returns the form.
    for (const seed_word* w : forms) {
        learn_stress(guesser, w->word, -1, stressed_from_end(w->stressed));
        const bgmul_rec* rec = find_bgmul(w->word);
        std::string reason;
        walk_analyses(*rec, [&](const bg_analysis& a) {
            const std::string key = std::string(a.lemma) + "_" + std::string(a.type_name);
            if (by_correction.contains(key) && learnt_corrections.insert(key).second)
                learn_stress(guesser, a.lemma, a.type, stressed_from_end(checked[key]));
            if (checked.contains(key)) return false;
            const std::vector<std::string> found = lemma_stresses_giving(a.lemma, a, w->stressed);
            if (found.size() == 1) {
                checked.emplace(key, found.front());
                checked_by[key] = w->line;
                learn_stress(guesser, a.lemma, a.type, stressed_from_end(found.front()));
            } else if (reason.empty()) {
                reason = found.empty()
                             ? "no stress of the lemma " + u8(a.lemma) + " (" + u8(a.type_name) +
                                   ") gives this form"
                             : std::to_string(found.size()) + " stresses of the lemma " +
                                   u8(a.lemma) + " (" + u8(a.type_name) + ") give this form";
            }
            return false;
        });
        if (!reason.empty())
            lists.unplaced.push_back(std::to_string(w->line) + "\t" + u8(w->word) + "\t" + reason);
    }
    // Last the words of the rule tables, which fill only what the seed leaves open and teach the
    // guesser nothing: a word that is a lemma, or the form of one lemma only, stresses that lemma.
    for (const seed_word& w : table_words) {
        const bgmul_rec* rec = find_bgmul(w.word);
        std::set<std::string> keys;
        bg_analysis reading{};
        if (rec != nullptr)
            walk_analyses(*rec, [&](const bg_analysis& a) {
                if (keys.insert(std::string(a.lemma) + "_" + std::string(a.type_name)).second)
                    reading = a;
                return false;
            });
        const auto unplaced = [&](const std::string& reason) {
            lists.unplaced_table.push_back(std::to_string(w.line) + "\t" + u8(w.word) + "\t" +
                                           reason);
        };
        if (keys.empty()) {
            unplaced("not a form of the morphology");
            continue;
        }
        if (keys.size() > 1) {
            unplaced("a form of " + std::to_string(keys.size()) + " lemmas");
            continue;
        }
        const std::string& key = *keys.begin();
        const std::vector<std::string> found =
            reading.lemma == w.word ? std::vector<std::string>{w.stressed}
                                    : lemma_stresses_giving(reading.lemma, reading, w.stressed);
        if (found.size() != 1) {
            unplaced(std::to_string(found.size()) + " stresses of the lemma " + u8(reading.lemma) +
                     " (" + u8(reading.type_name) + ") give this form");
            continue;
        }
        if (const auto hit = checked.find(key); hit != checked.end()) {
            if (hit->second != found.front())
                unplaced(std::string(by_correction.contains(key) ? "the corrections stress"
                                                                 : "the seed stresses") +
                         " the lemma " + u8(hit->second) + " (line " +
                         std::to_string(checked_by[key]) + ")");
            continue;
        }
        checked.emplace(key, found.front());
        ++lists.from_tables;
    }
    std::sort(lists.corrected.begin(), lists.corrected.end());
    for (const auto& [key, value] : checked) lists.checked.emplace_back(key, value);
    sort_as_store(lists.checked);
    sort_as_store(lists.single);

    learn_derivations(guesser);
    train_stress_guesser(guesser);
    // Every other lemma of two or more syllables, names included, gets the guesser's stress.
    std::set<std::string> guessed_keys;
    std::istringstream lemma_lines{std::string(lemma_text)};
    for (std::string line; std::getline(lemma_lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0) continue;
        const std::string lemma = line.substr(0, blank);
        const std::string type_name = line.substr(blank + 1);
        const int row = find_bgtype(type_name);
        if (row < 0 || get_ct_stress(lemma) < 2) continue;
        const std::string key = lemma + "_" + type_name;
        if (checked.contains(key) || !guessed_keys.insert(key).second) continue;
        lists.guessed.emplace_back(key, mark_from_end(lemma, guess_from_end(guesser, lemma, row)));
    }
    sort_as_store(lists.guessed);
}

std::vector<std::string> seed_mismatches(const std::vector<seed_word>& seed) {
    std::vector<std::string> faults;
    std::string out;
    for (const seed_word& w : seed) {
        if (find_bgmul(w.word) == nullptr) continue;
        // A name's lemma is written with a capital; only the stress counts.
        if (get_stress_from_nonlemma(w.word, out) == 1 && out.size() == w.stressed.size() &&
            equal_nocase(out, w.stressed))
            continue;
        faults.push_back(std::to_string(w.line) + "\t" + u8(w.word) + "\tthe program gives " +
                         u8(out) + " by its first analysis");
    }
    return faults;
}

namespace {

// The program's stress of each reading of the word: "lemma (row)" and the derived form, each
// reading once; readings the derivation gives no mark are left out.
std::vector<std::pair<std::string, std::string>> derived_readings(std::string_view word) {
    std::vector<std::pair<std::string, std::string>> readings;
    const bgmul_rec* rec = find_bgmul(word);
    if (rec == nullptr) return readings;
    std::string out;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        if (get_stress_from_lemma_type_and_suff(cp1251_to_utf16(a.lemma), out, a.type, a.slot) !=
                1 ||
            count_stress(out) == 0)
            return false;
        std::pair<std::string, std::string> reading{
            std::string(a.lemma) + " (" + std::string(a.type_name) + ")", out};
        if (std::find(readings.begin(), readings.end(), reading) == readings.end())
            readings.push_back(std::move(reading));
        return false;
    });
    return readings;
}

bool same_stress(std::string_view a, std::string_view b) {
    return a.size() == b.size() && equal_nocase(a, b);
}

}  // namespace

std::vector<std::string> derivation_disagreements(const std::vector<seed_word>& seed,
                                                  const std::vector<seed_word>& table_words,
                                                  const std::vector<seed_word>& corrections) {
    std::map<std::string, std::string> corrected;
    // The readings the corrections stress, with the corrected word.
    std::map<std::string, std::string> corrected_lemmas;
    for (const seed_word& c : corrections) {
        corrected.emplace(c.word, c.stressed);
        for (const auto& [reading, derived] : derived_readings(c.word))
            if (same_stress(derived, c.stressed)) corrected_lemmas.emplace(reading, c.word);
    }
    std::vector<std::string> lines;
    const auto check = [&](std::string_view source, const std::vector<seed_word>& words) {
        for (const seed_word& w : words) {
            if (get_ct_stress(w.word) < 2) continue;
            const auto readings = derived_readings(w.word);
            const bool given = std::any_of(readings.begin(), readings.end(), [&](const auto& r) {
                return same_stress(r.second, w.stressed);
            });
            const auto correction = corrected.find(w.word);
            for (const auto& [reading, derived] : readings) {
                if (same_stress(derived, w.stressed)) continue;
                std::string choice;
                if (source == "corrections")
                    choice = "the correction does not reach this reading";
                else if (correction != corrected.end() && same_stress(derived, correction->second))
                    choice = "the correction holds: " + u8(correction->second);
                else if (const auto lemma = corrected_lemmas.find(reading);
                         lemma != corrected_lemmas.end())
                    choice = "the correction of " + u8(lemma->second) + " holds for the lemma";
                else if (given)
                    choice = "both kept: another reading of the word is stressed as the line";
                else if (source == "rules")
                    choice = "the derivation holds; the rule writes its word as it stands";
                else
                    choice = "the derivation holds: no reading is stressed as the line";
                lines.push_back(std::string(source) + "\t" + std::to_string(w.line) + "\t" +
                                u8(w.word) + "\t" + u8(w.stressed) + "\t" + u8(reading) +
                                " gives\t" + u8(derived) + "\t" + choice);
            }
        }
    };
    check("seed", seed);
    check("rules", table_words);
    check("corrections", corrections);
    std::sort(lines.begin(), lines.end());
    return lines;
}

std::string guess_stressed(const stress_guesser& g, std::string_view word, const char** how) {
    const bgmul_rec* rec = find_bgmul(word);
    if (rec == nullptr) return mark_from_end(word, guess_from_end(g, word, -1, how));
    int lemma_row = -1;
    bg_analysis first{};
    bool have_first = false;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        if (!have_first) first = a;
        have_first = true;
        if (a.lemma != word) return false;
        lemma_row = a.type;
        return true;
    });
    if (lemma_row >= 0) return mark_from_end(word, guess_from_end(g, word, lemma_row, how));
    // A form: its first analysis's lemma, learnt or guessed, through the program's own rules.
    const std::string lemma(first.lemma);
    // A lemma of one syllable is stressed on it: the rules may still move the stress in its forms.
    const int from_end = get_ct_stress(lemma) == 1 ? 1 : guess_from_end(g, lemma, first.type, how);
    const std::string stressed = mark_from_end(lemma, from_end);
    const std::string key = lemma + "_" + std::string(first.type_name);
    arl_rec record{key.c_str(), stressed.c_str()};
    b_glob_rec& d = b_glob[LIST_B_STRESS_FILE3];
    const b_glob_rec saved = d;
    d.items = &record;
    d.count = 1;
    std::string out;
    const bool made = get_stress_from_lemma_type_and_suff(cp1251_to_utf16(lemma), out, first.type,
                                                          first.slot) == 1;
    d = saved;
    if (how != nullptr) *how = "form of a guessed lemma";
    return made ? out : std::string(word);
}
