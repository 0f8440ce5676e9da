// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/verb_after_da.h"

#include "foundation/store/word_store.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"
#include "stress/word/movable_stress.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::size_t PATTERN_ROOM = TOKEN_PATTERN_CUT + 1;
using pattern = cp_literal<PATTERN_ROOM>;

// A space parts the words of a pattern and a bar parts the spellings allowed at one place, so this
// one spans two tokens. The adjacent literals join into one string: the bar or space that ends
// each piece belongs to the pattern, and the space after "дори" is what separates the first word's
// list from the clitics.
constexpr pattern CONJUNCTION_CLITIC = cp1251<PATTERN_ROOM>(
    "и|че|а|ала|ама|но|понеже|защо|защото|щото|па|та|тоест|т.е.|сиреч|доколкото|колкото|колко|не|"
    "н'е|кога|когато|кого|когото|как|както|като|кой|който|коя|която|което|които|къде|откъде|"
    "откъдето|закъде|закъдето|докъдето|додето|дордето|където|накъде|накъдето|отдето|даже|дори "
    "ме|т'е|го|я|'я|н'и|ви|в'и|ги|ми|т'и|му|й|и`|им|се");
constexpr pattern PRONOUN_CLITIC = cp1251<PATTERN_ROOM>(
    "аз|т`и|той|тя|то|ние|т`е ме|т'е|го|я|'я|н'и|ви|в'и|ги|ми|т'и|му|й|и`|им|се");
constexpr pattern ALMOST_NOT = cp1251<PATTERN_ROOM>("насмалко не");
// The clitic alone, for the adverb path, where the word before it is judged by its paradigm row
// instead of by a list.
constexpr pattern CLITIC =
    cp1251<PATTERN_ROOM>("ме|т'е|го|я|'я|ни|н'и|ви|в'и|ги|ми|т'и|му|й|и`|им|се");
constexpr auto PODIRE = cp1251("подире");

// The "макар" tests that may cancel a context found at its first token P.
enum makar : std::uint8_t {
    // The values are bits, so a rule can ask for several tests at once. NEVER sets none of them,
    // so the rules that begin only with "ще" cannot be cancelled.
    NEVER = 0,
    MAKAR_DA = 1,   // "макар да" right before P
    ONE_WORD = 2,   // "макар" right before P
    TWO_WORDS = 4,  // "макар" and a word before P, that word not "за"
    THREE_WORDS = 8,
};

// Both patterns start at P and cover the back tokens that end right before the tested one. In each
// row of the table run equals back, so a matched phrase has a white separator in front of each of
// its words after P and in front of the token.
struct da_rule {
    int run;   // the white run the rule needs
    int back;  // P is this many tokens before the token
    pattern first;
    pattern second;  // an alternative pattern, or empty
    std::uint8_t makar;
};

constexpr std::uint8_t ONE_TWO = ONE_WORD | TWO_WORDS;
constexpr std::uint8_t ONE_TWO_THREE = ONE_WORD | TWO_WORDS | THREE_WORDS;

// In the order they are tried; the first that applies decides.
const std::array<da_rule, 10> DA_RULES = {{
    {1, 1, cp1251<PATTERN_ROOM>("да|д'а|д-да|ще|щ'е"), {}, MAKAR_DA},
    {2, 2,
     cp1251<PATTERN_ROOM>("да|д'а|д-да ме|те|т'е|го|я|'я|ни|н'и|ви|в'и|ги|ми|ти|т'и|му|й|и`|им"),
     cp1251<PATTERN_ROOM>("да|д'а|д-да не|н'е|се|си|ше"), ONE_TWO},
    {2,
     2,
     cp1251<PATTERN_ROOM>(
         "ще|щ'е ме|те|т'е|го|я|'я|ни|н'и|ви|в'и|ги|ми|ти|т'и|му|й|и`|им|се|си|ше"),
     {},
     NEVER},
    {3,
     3,
     cp1251<PATTERN_ROOM>(
         "да|д'а|д-да не|н'е ме|м`е|те|т`е|го|я|`я|ни|н`и|ви|в`и|ги|ми|м`и|ти|т`и|му|й|"
         "и`|им|се|си|ше"),
     {},
     ONE_TWO_THREE},
    {3,
     3,
     cp1251<PATTERN_ROOM>("да|д'а|д-да ни|н'и|ви|в'и|ми|ти|т'и|му|й|и`|им се|си|ше|го|я|'я|ги"),
     {},
     ONE_TWO_THREE},
    {3,
     3,
     cp1251<PATTERN_ROOM>("ще|щ'е ни|н'и|ви|в'и|ми|ти|т'и|му|й|и`|им се|си|ше|го|я|'я|ги"),
     {},
     NEVER},
    {4,
     4,
     cp1251<PATTERN_ROOM>(
         "да|д'а|д-да не|н'е ни|н`и|ви|в`и|ми|м`и|ти|т`и|му|й|и`|им се|си|ше|го|я|'я|ги"),
     {},
     ONE_TWO},
    {3,
     3,
     cp1251<PATTERN_ROOM>("да|д'а|д-да си се|си|ше|ме|те|т'е|го|я|'я|ви|в'и|ги"),
     {},
     ONE_TWO_THREE},
    {3, 3, cp1251<PATTERN_ROOM>("ще|щ'е си се|си|ше|ме|те|т'е|го|я|'я|ви|в'и|ги"), {}, NEVER},
    {4,
     4,
     cp1251<PATTERN_ROOM>("да|д'а|д-да не|н'е си се|си|ше|ме|м`е|те|т`е|го|я|`я|ви|в`и|ги"),
     {},
     ONE_TWO_THREE},
}};

constexpr auto MAKAR = cp1251("макар");
constexpr auto MAKAR_DA_PATTERN = cp1251("макар да|д'а|д-да");
// XXX takes the place of a word that may be anything; the separate "за" and "да" tests in
// cancelled() then narrow what it may be.
constexpr auto MAKAR_ONE = cp1251("макар XXX");
constexpr auto MAKAR_TWO = cp1251("макар XXX XXX");
constexpr auto DA = cp1251("да|д'а|д-да");
constexpr auto ZA = cp1251("за");

// Both entry paths ask this before they read a record, because word_at and white_sep index the
// array without a check of their own.
bool in_right_array(sen_pos token) {
    return token.array == &sen_right && token.index >= 0 && token.index < sen_count(sen_right);
}

// A caller that reaches back from the token must first know that the index is high enough; here a
// white run or a found context gives that proof.
std::string_view word_at(sen_pos p) { return sen_read(*p.array, p.index).word; }

// An empty separator is turned down first, so two tokens written together do not count as parted
// by white.
bool white_sep(sen_pos p) {
    const std::string_view sep = sen_read(*p.array, p.index).sep;
    return !sep.empty() && white_only_plus(sep) != 0;
}

// How many white separators stand in a row going back from the token's own, at most `most`; the
// first token has none, and the k-th counts only when the token is at least the (k+1)-th.
int white_run(sen_pos token, int most) {
    if (token.index < 1 || !white_sep(token)) return 0;
    // The run cannot exceed the token's index: at index 2 it stops at 2 even when 4 are asked for.
    // da_context relies on this, since stepping back by a rule's distance then stays within the
    // array.
    int run = 1;
    while (run < most && token.index > run && white_sep(token - run)) ++run;
    return run;
}

bool cancelled(sen_pos p, std::uint8_t tests) {
    // The pattern starts one token before P, so its second word is P itself. A "ще" at P is
    // therefore not cancelled by this test, though the first rule accepts it.
    if ((tests & MAKAR_DA) != 0 && iz2(p - 1, MAKAR_DA_PATTERN.c_str()) != 0) return true;
    if ((tests & ONE_WORD) != 0 && iz3(p - 1, MAKAR.c_str()) != 0) return true;
    // With "за" right before P, as in "макар за да", the two wider tests do not cancel the
    // context.
    const bool za_before = iz2(p - 1, ZA.c_str()) != 0;
    if ((tests & TWO_WORDS) != 0 && iz3(p - 2, MAKAR_ONE.c_str()) != 0 && !za_before) return true;
    // The widest test puts "макар" three tokens before P and also fails when the token after
    // "макар" is "да".
    return (tests & THREE_WORDS) != 0 && iz3(p - 3, MAKAR_TWO.c_str()) != 0 &&
           iz2(p - 2, DA.c_str()) == 0 && !za_before;
}

// The distance back to the first token of the first rule that applies; 0 for none.
int da_context(sen_pos token, bool check_makar) {
    // Four is the longest run a rule asks for, so counting further would change nothing. The word
    // "е" is refused whatever stands before it.
    const int run = white_run(token, 4);
    if (run == 0 || equal_nocase(word_at(token), cp1251("е").view())) return 0;
    for (const da_rule& r : DA_RULES) {
        // The table is not sorted by run, so a rule that needs too long a run is passed over and
        // the search goes on to the shorter ones behind it.
        if (run < r.run) continue;
        const sen_pos p = token - r.back;
        // For "да не му се" before the token, the rules that look one, two or three tokens back
        // find no match at their P; the first four-token rule does, and the result is 4. The size
        // test keeps an empty second pattern from being tried.
        const bool matches =
            iz3(p, r.first.c_str()) != 0 || (r.second.size != 0 && iz3(p, r.second.c_str()) != 0);
        if (!matches) continue;
        // A cancelled rule does not end the search; a later rule may still match.
        if (check_makar && cancelled(p, r.makar)) continue;
        return r.back;
    }
    return 0;
}

template <std::size_t N>
bool one_of(std::string_view word, const std::array<cp_literal<16>, N>& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const cp_literal<16>& w) { return equal_nocase(word, w.view()); });
}

// These answer 1 at whatever distance the context was found: "да не се боя" is found at 3, yet the
// result is 1 in both modes.
const std::array READ_AS_VERBS{
    cp1251<16>("боя"),     cp1251<16>("застоя"), cp1251<16>("престоя"), cp1251<16>("спомена"),
    cp1251<16>("докова"),  cp1251<16>("окова"),  cp1251<16>("залежа"),  cp1251<16>("зарева"),
    cp1251<16>("зова"),    cp1251<16>("накова"), cp1251<16>("опра"),    cp1251<16>("обкова"),
    cp1251<16>("подкова"), cp1251<16>("помена"), cp1251<16>("призова"), cp1251<16>("основа"),
    cp1251<16>("рева"),    cp1251<16>("пера"),
};
// Treated like entries of b_str_auto_da, so they give back the found value, unlike the words
// above.
const std::array AUTO_DA_EXTRA{cp1251<16>("уплете"), cp1251<16>("изеде"), cp1251<16>("преподнесе")};

// The word test: the verb reading is taken (the result), refused (0).
int reads_as_verb(sen_pos token, int found, bool check_makar) {
    const std::string_view w = word_at(token);
    const auto is = [&](const char* utf8_cp) { return equal_nocase(w, utf8_cp); };
    // The order of the tests matters: "било" is accepted before any refusal, and the refusals come
    // before the lists, so a listed word can still be turned down by its neighbours.
    if (is(cp1251("било").c_str())) return found;
    if (is(cp1251("тая").c_str()) && iz3(token - 2, cp1251("не|н'е|ако ще|щ'е").c_str()) != 0)
        return 0;
    if (is(cp1251("пречеше").c_str()) || (check_makar && is(cp1251("разтуптя").c_str()))) return 0;
    if (iz2(token - 1, cp1251("се видя").c_str()) != 0) return 0;
    if (one_of(w, READ_AS_VERBS)) return 1;
    // These words skip the pronunciation test and are accepted only through the lists below.
    // "прокълнат" does so only after "си", and "пролича" only when the "макар" tests are on.
    const bool sent_on =
        is(cp1251("прозвуча").c_str()) || (check_makar && is(cp1251("пролича").c_str())) ||
        (is(cp1251("прокълнат").c_str()) && equal_nocase(word_at(token - 1), cp1251("си").view()));
    if (!sent_on && is_stress_reduction_ONLY(w) != 0) return found;
    if (find_in_list(b_glob[LIST_B_STR_AUTO_DA], w) != nullptr || one_of(w, AUTO_DA_EXTRA))
        return found;
    return 0;
}

int after_da(sen_pos token, bool check_makar) {
    if (!in_right_array(token)) return 0;
    const int found = da_context(token, check_makar);
    // With the "макар" tests on, the distance is replaced by 1 here, which makes that result a
    // plain yes or no; without them the distance itself is passed through.
    return found == 0 ? 0 : reads_as_verb(token, check_makar ? 1 : found, check_makar);
}

}  // namespace

int stress_verb_after_phrase(sen_pos token) {
    if (!in_right_array(token)) return 0;
    // The second white separator counts from the fourth token on.
    const int run = token.index >= 3 ? white_run(token, 2) : std::min(white_run(token, 2), 1);
    if (find_in_list(b_glob[LIST_B_STR_VERB_UNIQUE], word_at(token)) == nullptr) return 0;
    const sen_pos two_back = token - 2;
    // These patterns cover both preceding words by themselves; the run counted above serves only
    // the adverb path below.
    if (iz3(two_back, CONJUNCTION_CLITIC.c_str()) != 0 ||
        iz3(two_back, PRONOUN_CLITIC.c_str()) != 0 || iz3(two_back, ALMOST_NOT.c_str()) != 0)
        return 1;
    // A run of 2 implies an index of at least 3, so the word two back exists when it is read.
    // "подире" is left out although it may have an adverb row.
    return run == 2 && TypeHas(word_at(two_back), ROW_ADVERB) != 0 &&
                   !equal_nocase(word_at(two_back), PODIRE.view()) &&
                   iz3(token - 1, CLITIC.c_str()) != 0
               ? 1
               : 0;
}

int stress_after_da(sen_pos token) { return after_da(token, true); }

int stress_after_da_NO_CHECK(sen_pos token) { return after_da(token, false); }
