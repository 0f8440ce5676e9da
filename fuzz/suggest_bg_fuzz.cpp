// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/suggest_bg_fuzz.cpp: the Bulgarian suggestion generator on any bytes, against the main
// list, the corpus list and the words of the text, made from the forms of a few real lemmas. The
// first byte of the input sets gl_fg_bulg_cut (bit 0), gl_ALLWAYS_SUGGEST (bit 1) and DEEP_SPELL
// (bit 2); the rest is the word. Both outputs stay within SPELLING_SIZE - 1 bytes; a word longer
// than MAX_SUGGEST_WORD gets nothing; no count, no text; under gl_ALLWAYS_SUGGEST the word is not
// offered for itself; the word ends at its first NUL; a second call gives the same outputs.
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/state.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/suggestion_outputs.h"
#include "morphology/full_forms.h"
#include "morphology/state.h"
#include "speller/state.h"
#include "speller/suggest_bg.h"
#include "tests/support/paradigm_table.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Common words of several word classes; the full-form table makes their forms.
constexpr std::string_view LEMMA_LINES =
    "къща 41\nдобър 80\nходя 173az_\nчовек 14\nград 1\nвода 41\nзелен 76\nпиша 159az\n"
    "голям 81\nмалък 80\nдете 67\nжена 41a\nмъж 24\nкнига 41\nработа 41\nстол 1\nмаса 41\n"
    "хубав 76\nговоря 173az\nчета 145az\nден 33\nнощ 49\nгодина 41\nвреме 69\nмясто 57a\n"
    "път 37\nръка 45\nглава 41\nоко 63\nдума 41\nи 189\nна 191\nв 192\nс 192\nпо 191\nнай 191\n"
    "аз 903\nти 903\nтой 903\nтя 903\nние 903\nтози 98\nедин 131\nдва 132\nтри 133\n";

// The first forms rank by their place, the others have no value, as in the main list; every
// third form is in the corpus list with a count.
constexpr std::size_t RANKED_FORMS = 150;

struct Lists {
    std::vector<std::string> values;
    std::vector<arl_rec> main;
    std::vector<arl_rec> corpus;
    std::vector<g_rec> text_words;
};

// The full-form table from the lemma lines, as start-up builds it from a data folder, and the
// lists made of its forms; they stay for the whole run and the generator only reads them.
void build_lists(Lists& lists) {
    reset_foundation_state();
    reset_morphology_state();
    reset_speller_state();
    test::complete_paradigm_table();
    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();

    const std::string text = utf8_to_cp1251(LEMMA_LINES);
    const lemma_list_trailer t = make_lemma_list_trailer(text);
    const std::filesystem::path folder = fuzz::private_folder() / BGTYPES_FOLDER;
    std::filesystem::create_directories(folder);
    fuzz::write_bytes(folder / LEMMA_PLAIN_FILE, text + " " + std::to_string(t.record_count) + " " +
                                                     std::to_string(t.string_bytes) + " " +
                                                     std::to_string(t.unpacked_length) + " " +
                                                     std::to_string(t.group_bytes));
    load_bgmul(fuzz::private_folder());
    fuzz::forget_boxes();

    lists.values.reserve(bgmul_bottom.size());
    for (std::size_t i = 0; i < bgmul_bottom.size(); ++i) {
        const char* form = bgmul_form(bgmul_bottom[i]);
        lists.values.push_back(std::to_string(i + 1));
        lists.main.push_back({form, i < RANKED_FORMS ? lists.values.back().c_str() : nullptr});
        if (i % 3 == 0) lists.corpus.push_back({form, lists.values.back().c_str()});
        if (i % 7 == 0) lists.text_words.push_back({form, 1});
    }
    fuzz::install_list(b_glob[LIST_B_BULGARIAN], lists.main);
    fuzz::install_list(b_glob[LIST_B_BULGARIAN_CORPUS], lists.corpus);
    std::ranges::sort(lists.text_words, [](const g_rec& a, const g_rec& b) {
        return compare_exact(a.str, b.str) < 0;
    });
    g_floor = lists.text_words.data();
    g_nd = lists.text_words.data() + lists.text_words.size();

    // A run against empty lists would test little: a slip in a listed word must find it.
    spellcheck_bg(LIST_B_BULGARIAN, utf8_to_cp1251("къшта"));
    FUZZ_CHECK(spelling_sh == utf8_to_cp1251("къща"));
    reset_speller_state();
}

using Outputs = fuzz::suggestion_outputs;

Outputs suggest(int list, std::string_view word) {
    reset_speller_state();
    fuzz::forget_boxes();
    spellcheck_bg(list, word);
    return Outputs::taken();
}

// The alternatives of spelling_sh, which " | " joins.
std::vector<std::string_view> alternatives(std::string_view sh) {
    std::vector<std::string_view> found;
    for (std::size_t at = 0; !sh.empty() && at <= sh.size();) {
        const std::size_t end = std::min(sh.find(" | ", at), sh.size());
        found.push_back(sh.substr(at, end - at));
        at = end + 3;
    }
    return found;
}

void check_suggestions(int list, std::string_view input) {
    const Outputs got = suggest(list, input);
    FUZZ_CHECK(got.sh.size() <= SPELLING_SIZE - 1 && got.long_list.size() <= SPELLING_SIZE - 1);
    FUZZ_CHECK(got.count >= 0 && static_cast<std::size_t>(got.count) <= LAR_MAX);
    if (got.count == 0) FUZZ_CHECK(got.sh.empty() && got.long_list.empty());

    const std::string_view word = input.substr(0, input.find('\0'));
    if (word.size() > MAX_SUGGEST_WORD) FUZZ_CHECK(got == Outputs{});
    if (gl_ALLWAYS_SUGGEST != 0 && word.find('|') == std::string_view::npos)
        for (const std::string_view alternative : alternatives(got.sh))
            FUZZ_CHECK(compare_nocase(alternative, word) != 0);
    FUZZ_CHECK(suggest(list, input) == got);
    if (word.size() != input.size()) FUZZ_CHECK(suggest(list, word) == got);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::throw_on_fatal_exit();
    static Lists lists;
    build_lists(lists);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    gl_fg_bulg_cut = data[0] & 1;
    gl_ALLWAYS_SUGGEST = (data[0] >> 1) & 1;
    OP[OPT_DEEP_SPELL].value = (data[0] >> 2) & 1;
    const std::string_view word = fuzz::bytes_of(data + 1, size - 1);
    for (const int list : {LIST_B_BULGARIAN, LIST_B_BULGARIAN_CORPUS, 0})
        check_suggestions(list, word);
    return 0;
}
