// SPDX-License-Identifier: GPL-2.0-or-later
#include "morphology/token_forms.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "morphology/analysis.h"
#include "morphology/full_form_records.h"

namespace {

constexpr std::int32_t NOT_LOOKED_UP = -2;
constexpr std::int32_t ABSENT = -1;

struct token_forms {
    const sen_rec* first = nullptr;
    const sen_rec* end = nullptr;
    // The table the answers are records of.
    std::uint64_t generation = 0;
    const bgmul_rec* table = nullptr;
    int count = -1;
    // Per token: its record's number, ABSENT or NOT_LOOKED_UP.
    std::vector<std::int32_t> records;
};
token_forms forms_now;

bool same_table(const token_forms& f) {
    return f.generation == bgmul_generation && f.table == bgmul_bottom.data() &&
           f.count == bgmul_ct;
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
    f.records.assign(usable ? static_cast<std::size_t>(end - first) : 0, NOT_LOOKED_UP);
}

token_forms_scope::~token_forms_scope() {
    token_forms& f = forms_now;
    f.first = f.end = nullptr;
    f.records.clear();
}

const bgmul_rec* token_form(const sen_rec& r) {
    token_forms& f = forms_now;
    if (!std::less_equal<>{}(f.first, &r) || !std::less<>{}(&r, f.end) || !same_table(f))
        return find_bgmul(sen_word(r));
    std::int32_t& n = f.records[static_cast<std::size_t>(&r - f.first)];
    if (n == NOT_LOOKED_UP) {
        const bgmul_rec* rec = find_bgmul(sen_word(r));
        n = rec == nullptr ? ABSENT : static_cast<std::int32_t>(rec - bgmul_bottom.data());
    }
    return n == ABSENT ? nullptr : &bgmul_bottom[static_cast<std::size_t>(n)];
}
