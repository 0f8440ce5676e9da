// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/lemma_sets.cpp: the lemmas a word form can belong to, and the patterns of ambiguity
// among them.
#include "morphology/lemma_sets.h"

#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/paradigms.h"
#include "morphology/verb_slots.h"

#include <algorithm>
#include <array>

namespace {

std::string_view list_lemma(std::string_view lemma) { return lemma.substr(0, MAX_LIST_LEMMA); }

// The lemmas of a list while the walk builds it, whole; they point into the full-form table,
// which outlives the call. Only the copy into the caller's room is cut, so a long lemma met twice
// is still one lemma.
struct entry_list {
    std::array<std::string_view, MAX_LEMMA_LIST> lemmas{};
    std::array<int, MAX_LEMMA_LIST> rows{};
    std::size_t size = 0;

    bool holds(std::string_view lemma) const {
        return std::any_of(lemmas.begin(), lemmas.begin() + static_cast<std::ptrdiff_t>(size),
                           [&](std::string_view l) { return equal_nocase(l, lemma); });
    }
    // False when the list is full.
    bool add(std::string_view lemma, int row) {
        if (size == MAX_LEMMA_LIST) return false;
        lemmas[size] = lemma;
        rows[size] = row;
        ++size;
        return true;
    }
};

enum class list_rule { distinct, exclusive };

// Follows the walk and says which analyses add an entry under a rule.
class list_builder {
public:
    explicit list_builder(list_rule rule) : rule_(rule) {}

    // Whether a adds an entry under the rule; one that does not count never does. Either way it
    // becomes the analysis just before the next, which the exclusive rule compares with.
    bool adds(const bg_analysis& a, bool counts) {
        bool result = false;
        if (counts) {
            if (rule_ == list_rule::distinct) {
                result = !list.holds(a.lemma);
            } else {
                result = !have_previous_ || a.type != previous_row_ ||
                         !equal_nocase(a.lemma, previous_lemma_);
            }
        }
        previous_row_ = a.type;
        previous_lemma_ = a.lemma;
        have_previous_ = true;
        return result;
    }
    // The row of the analysis before the one in hand; -1 before the first.
    int previous_row() const { return have_previous_ ? previous_row_ : -1; }

    entry_list list;

private:
    list_rule rule_;
    bool have_previous_ = false;
    int previous_row_ = -1;
    std::string_view previous_lemma_;
};

// Copies the list into the caller's room and returns the number of entries written.
int write_list(const entry_list& list, std::span<std::string> lemmas,
               std::span<std::int32_t> rows) {
    const std::size_t n = std::min(list.size, lemmas.size());
    for (std::size_t i = 0; i < n; ++i) {
        lemmas[i].assign(list_lemma(list.lemmas[i]));
        if (i < rows.size()) rows[i] = list.rows[i];
    }
    return static_cast<int>(n);
}

// The four list queries: all analyses or those of cls, distinct or exclusive.
int list_query(std::string_view w, const ascii_pos_array* cls, list_rule rule,
               std::span<std::string> lemmas, std::span<std::int32_t> rows) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr) {
        if (cls != nullptr || lemmas.empty()) return 0;
        lemmas[0].assign(list_lemma(w));
        return 1;
    }
    list_builder b(rule);
    walk_analyses(*rec, [&](const bg_analysis& a) {
        const bool counts = cls == nullptr || in_class(*cls, a.type);
        if (b.adds(a, counts) && !b.list.add(a.lemma, a.type)) return true;
        return false;
    });
    return write_list(b.list, lemmas, rows);
}

// A test on the row before the adding analysis and on the adding analysis's own row.
using row_condition = bool (*)(int previous, int row);

struct lemma_pattern {
    list_rule rule;
    std::size_t entries;   // 2 or 3: one more ends the test with 0
    row_condition second;  // when entry 2 is added
    row_condition third;   // when entry 3 is added; nullptr for a pair
};

// Writes the pattern's list as it is built, the entry that spoils it included.
int pattern_test(std::string_view w, const lemma_pattern& p, std::span<std::string> lemmas) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr || rec->count <= 1) return 0;
    list_builder b(p.rule);
    bool second_met = false;
    bool third_met = false;
    const bool spoiled = walk_analyses(*rec, [&](const bg_analysis& a) {
        const int previous = b.previous_row();
        if (!b.adds(a, true)) return false;
        b.list.add(a.lemma, a.type);
        if (b.list.size == 2) second_met = p.second(previous, a.type);
        if (b.list.size == 3 && p.third != nullptr)
            third_met = second_met && p.third(previous, a.type);
        return b.list.size > p.entries;
    });
    write_list(b.list, lemmas, {});
    if (spoiled || b.list.size != p.entries) return 0;
    return (p.third == nullptr ? second_met : third_met) ? 1 : 0;
}

bool is_adj(int row) { return in_class(ascii_adj, row); }
bool is_noun(int row) { return in_class(ascii_noun, row); }
bool is_verb(int row) { return in_class(ascii_verb, row); }
bool is_adj_81_81a_76(int row) { return row == ROW_81 || row == ROW_81A || row == ROW_76; }

constexpr lemma_pattern ADJ_ADV = {
    list_rule::exclusive, 2, [](int prev, int row) { return is_adj(prev) && row == ROW_ADVERB; },
    nullptr};
constexpr lemma_pattern ADJ79_VERB = {
    list_rule::distinct, 2, [](int prev, int row) { return prev == ROW_79 && is_verb(row); },
    nullptr};
constexpr lemma_pattern ADJ_VERB_ADV = {
    list_rule::distinct, 3,
    [](int prev, int row) { return is_adj_81_81a_76(prev) && is_verb(row); },
    [](int, int row) { return row == ROW_ADVERB; }};
constexpr lemma_pattern ADJ_VERB_VERB = {
    list_rule::distinct, 3,
    [](int prev, int row) { return is_adj_81_81a_76(prev) && is_verb(row); },
    [](int, int row) { return is_verb(row); }};
constexpr lemma_pattern NOUN_ADJ_VERB = {
    list_rule::distinct, 3, [](int prev, int row) { return is_noun(prev) && is_adj(row); },
    [](int, int row) { return is_verb(row); }};
constexpr lemma_pattern NOUN_NOUN_VERB = {
    list_rule::distinct, 3, [](int prev, int row) { return is_noun(prev) && is_noun(row); },
    [](int, int row) { return is_verb(row); }};
constexpr lemma_pattern NOUN_VERB_VERB = {
    list_rule::distinct, 3, [](int prev, int row) { return is_noun(prev) && is_verb(row); },
    [](int, int row) { return is_verb(row); }};

void put_lemma(std::span<std::string> lemmas, std::size_t i, std::string_view lemma) {
    if (i < lemmas.size()) lemmas[i].assign(list_lemma(lemma));
}

}  // namespace

int GetLemmasAll(std::string_view w, std::span<std::string> lemmas) {
    return list_query(w, nullptr, list_rule::distinct, lemmas, {});
}

int GetLemmasAllExclusive(std::string_view w, std::span<std::string> lemmas,
                          std::span<std::int32_t> rows) {
    return list_query(w, nullptr, list_rule::exclusive, lemmas, rows);
}

int GetLemmasSamePos(std::string_view w, const ascii_pos_array& cls,
                     std::span<std::string> lemmas) {
    return list_query(w, &cls, list_rule::distinct, lemmas, {});
}

int GetLemmasSamePosExclusive(std::string_view w, const ascii_pos_array& cls,
                              std::span<std::string> lemmas, std::span<std::int32_t> rows) {
    return list_query(w, &cls, list_rule::exclusive, lemmas, rows);
}

int LemmaInHowManyTypes(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr || rec->count <= 1) return 0;
    int n = 0;
    walk_analyses(*rec, [&](const bg_analysis& a) {
        if (equal_nocase(a.lemma, w) &&
            a.slot == get_first_valid_idsuff(static_cast<std::uint16_t>(a.type)))
            ++n;
        return false;
    });
    return n;
}

int AreAllLemmasTheSame(std::string_view w) {
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr || rec->count <= 1) return 0;
    bool first = true;
    std::string_view lemma;
    int previous_row = -1;
    int changes = 0;
    const bool other_lemma = walk_analyses(*rec, [&](const bg_analysis& a) {
        if (first) {
            first = false;
            lemma = a.lemma;
        } else {
            if (!equal_nocase(a.lemma, lemma)) return true;
            if (a.type != previous_row) ++changes;
        }
        previous_row = a.type;
        return false;
    });
    return !other_lemma && changes > 0 ? 1 : 0;
}

int GetLemmasAdjAdvPairs(std::string_view w, std::span<std::string> lemmas) {
    return pattern_test(w, ADJ_ADV, lemmas);
}

int GetLemmasAdjVerbPairs(std::string_view w, std::span<std::string> lemmas) {
    if (TypeHas(w, ROW_ADVERB) != 0 || TypeHas(w, ROW_79) != 0 || TypeHasAscii(w, ascii_noun) != -1)
        return 0;
    const bgmul_rec* rec = find_bgmul(w);
    if (rec == nullptr || rec->count <= 1) return 0;
    bool adjective_seen = false;
    const bool found = walk_analyses(*rec, [&](const bg_analysis& a) {
        if (a.type == ROW_81 || a.type == ROW_81A || a.type == ROW_84B || a.type == ROW_76) {
            adjective_seen = true;
            put_lemma(lemmas, 0, a.lemma);
            return false;
        }
        if (!adjective_seen || !is_verb(a.type) || !is_adjectival_participle(a.slot)) return false;
        put_lemma(lemmas, 1, a.lemma);
        return true;
    });
    return found ? 1 : 0;
}

int GetLemmasAdj79VerbPairs(std::string_view w, std::span<std::string> lemmas) {
    return pattern_test(w, ADJ79_VERB, lemmas);
}

int GetLemmas_3_AdjVerbAdvPairs(std::string_view w, std::span<std::string> lemmas) {
    return pattern_test(w, ADJ_VERB_ADV, lemmas);
}

int GetLemmas_3_AdjVerbVerbPairs(std::string_view w, std::span<std::string> lemmas) {
    return pattern_test(w, ADJ_VERB_VERB, lemmas);
}

int GetLemmas_3_NounAdjVerb(std::string_view w, std::span<std::string> lemmas) {
    return pattern_test(w, NOUN_ADJ_VERB, lemmas);
}

int GetLemmas_3_NounNounVerb(std::string_view w, std::span<std::string> lemmas) {
    return pattern_test(w, NOUN_NOUN_VERB, lemmas);
}

int GetLemmas_3_NounVerbVerb(std::string_view w, std::span<std::string> lemmas) {
    return pattern_test(w, NOUN_VERB_VERB, lemmas);
}
