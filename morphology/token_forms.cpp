// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/token_forms.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/base/hashing.h"
#include "morphology/analysis.h"
#include "morphology/full_form_records.h"

token_facts_view token_facts_now;

namespace {

constexpr std::int32_t NOT_LOOKED_UP = -2;
constexpr std::int32_t ABSENT = -1;
// The distinct words of a scope are found through a table of at least this many slots, at most
// half of them taken.
constexpr std::size_t FIRST_SLOTS = 4096;

static_assert(static_cast<unsigned>(word_fact::count) <= 32, "the facts of a word fill 32 bits");

// What a scope knows of one distinct word, besides the answers of its facts.
struct distinct_word {
    std::string_view text;
    std::int32_t record = NOT_LOOKED_UP;  // its full-form record's number, ABSENT or NOT_LOOKED_UP
};

struct token_forms {
    const sen_rec* first = nullptr;
    const sen_rec* end = nullptr;
    // The table the answers are records of.
    std::uint64_t generation = 0;
    const bgmul_rec* table = nullptr;
    int count = -1;
    // Per token: the number of its word in words, or -1 before it is asked about.
    std::vector<std::int32_t> word_of;
    std::vector<distinct_word> words;
    // Per distinct word, as token_facts_view has them.
    std::vector<std::uint64_t> answers;
    // Open addressing over words by their text: a word's number + 1, 0 for a free slot.
    std::vector<std::int32_t> slots;
};
token_forms forms_now;

// The view of forms_now that token_fact reads.
void show(const token_forms& f) {
    token_facts_now = {f.first,      f.end,   f.word_of.data(), f.answers.data(),
                       f.generation, f.table, f.count};
}

bool same_table(const token_forms& f) {
    return f.generation == bgmul_generation && f.table == bgmul_bottom.data() &&
           f.count == bgmul_ct;
}

// Forgets every answer: the full-form table is not the one they came from.
[[gnu::noinline]] void forget_answers(token_forms& f) {
    f.generation = bgmul_generation;
    f.table = bgmul_bottom.data();
    f.count = bgmul_ct;
    for (distinct_word& w : f.words) w = distinct_word{w.text};
    std::fill(f.answers.begin(), f.answers.end(), 0);
    show(f);
}

void follow_table(token_forms& f) {
    if (!same_table(f)) forget_answers(f);
}

std::size_t hash_of(std::string_view s) { return static_cast<std::size_t>(bytes_hash(s)); }

void put_in_slots(token_forms& f, std::int32_t n) {
    const std::size_t mask = f.slots.size() - 1;
    std::size_t at = hash_of(f.words[static_cast<std::size_t>(n)].text) & mask;
    while (f.slots[at] != 0) at = (at + 1) & mask;
    f.slots[at] = n + 1;
}

// The number of a word the scope has not numbered for its token yet: the same as another token's
// with the same word, else a new one.
[[gnu::noinline]] std::int32_t number_word(token_forms& f, const sen_rec& r, std::int32_t& n) {
    const std::string_view text = sen_word(r);
    const std::size_t mask = f.slots.size() - 1;
    for (std::size_t at = hash_of(text) & mask;; at = (at + 1) & mask) {
        const std::int32_t slot = f.slots[at];
        if (slot == 0) break;
        if (f.words[static_cast<std::size_t>(slot - 1)].text == text) return n = slot - 1;
    }
    n = static_cast<std::int32_t>(f.words.size());
    f.words.push_back(distinct_word{text});
    f.answers.push_back(0);
    if (2 * f.words.size() > f.slots.size()) {
        f.slots.assign(2 * f.slots.size(), 0);
        for (std::int32_t k = 0; k < n + 1; ++k) put_in_slots(f, k);
    } else {
        put_in_slots(f, n);
    }
    show(f);
    return n;
}

// The number of the record's word among the scope's distinct words; r lies in the scope.
std::int32_t word_number(token_forms& f, const sen_rec& r) {
    std::int32_t& n = f.word_of[static_cast<std::size_t>(&r - f.first)];
    return n >= 0 ? n : number_word(f, r, n);
}

bool in_scope(const token_forms& f, const sen_rec& r) {
    return std::less_equal<>{}(f.first, &r) && std::less<>{}(&r, f.end);
}

}  // namespace

token_forms_scope::token_forms_scope(const sen_rec* first, const sen_rec* end) {
    token_forms& f = forms_now;
    const bool usable = first != nullptr && std::less_equal<>{}(first, end);
    f.first = usable ? first : nullptr;
    f.end = usable ? end : nullptr;
    f.generation = bgmul_generation;
    f.table = bgmul_bottom.data();
    f.count = bgmul_ct;
    f.word_of.assign(usable ? static_cast<std::size_t>(end - first) : 0, -1);
    f.words.clear();
    f.answers.clear();
    f.slots.assign(FIRST_SLOTS, 0);
    show(f);
}

token_forms_scope::~token_forms_scope() {
    token_forms& f = forms_now;
    f.first = f.end = nullptr;
    // A scope's arrays grow with its text: a long text's go back when its check is done.
    std::vector<std::int32_t>().swap(f.word_of);
    std::vector<distinct_word>().swap(f.words);
    std::vector<std::uint64_t>().swap(f.answers);
    std::vector<std::int32_t>().swap(f.slots);
    show(f);
}

const bgmul_rec* token_form(const sen_rec& r) {
    token_forms& f = forms_now;
    if (!in_scope(f, r)) return find_bgmul(sen_word(r));
    follow_table(f);
    distinct_word& w = f.words[static_cast<std::size_t>(word_number(f, r))];
    if (w.record == NOT_LOOKED_UP) {
        const bgmul_rec* rec = find_bgmul(w.text);
        w.record = rec == nullptr ? ABSENT : static_cast<std::int32_t>(rec - bgmul_bottom.data());
    }
    return w.record == ABSENT ? nullptr : &bgmul_bottom[static_cast<std::size_t>(w.record)];
}

std::int32_t token_word(const sen_rec& r) {
    token_forms& f = forms_now;
    return in_scope(f, r) ? word_number(f, r) : -1;
}

bool token_fact_asked(const sen_rec& r, word_fact fact, bool (*test)(std::string_view)) {
    token_forms& f = forms_now;
    if (!in_scope(f, r)) return test(sen_word(r));
    follow_table(f);
    const auto n = static_cast<std::size_t>(word_number(f, r));
    const unsigned bit = static_cast<unsigned>(fact);
    if (((f.answers[n] >> (32 + bit)) & 1) == 0) {
        // The test may ask about other words: the entry is found again after it.
        const bool holds = test(f.words[n].text);
        f.answers[n] |= (std::uint64_t{1} << (32 + bit)) | (std::uint64_t{holds} << bit);
    }
    return ((f.answers[n] >> bit) & 1) != 0;
}
