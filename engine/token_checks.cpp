// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/list_lookup.h"
#include "engine/token_checks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <utility>
#include <initializer_list>
#include <cstdio>

#include "engine/check_hooks.h"
#include "engine/translate_text.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/word_table.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "foundation/panes/transcription.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "platform/message_box.h"
#include "speller/english_sets.h"
#include "speller/state.h"
#include "stress/word/stress_input_check.h"
#include "speller/token_suggest.h"
#include "speller/word_check.h"
#include "stress/word/stress_lists.h"

namespace {

// In plan_token, a word of this many characters or more goes to the Bulgarian check with its
// apostrophe as written; a shorter one has it turned into ' first.
constexpr std::size_t APOSTROPHE_WORD_BELOW = 1'024;
// A definition is listed cut to this many characters.
constexpr std::size_t DEFINITION_CUT = 8'000;

// Rare-word colours by the main list's rank.
constexpr int RANK_COMMON_BELOW = 4'996;
// Indexed by the rank less RANK_COMMON_BELOW and held at the last entry: rank 4996 takes the first
// colour, 4997 the second, 4998 the third, 4999 and above the fourth.
constexpr std::array<std::uint32_t, 4> RARE_RANK_COLOURS = {0x007F00, 0xB34517, 0xFF9800, 0xFFE600};
constexpr std::uint32_t COLOUR_RARE_COMMON = 0x319F71;

// Latin-word colours.
constexpr std::uint32_t COLOUR_RISKY3 = 0xFF0000;
constexpr std::uint32_t COLOUR_NAME_ELSE = 0x00C000;
constexpr std::uint32_t COLOUR_EN2_LEAD = 0xFF557F;
constexpr std::uint32_t COLOUR_EN2_REST = 0x7C3816;
constexpr std::uint32_t COLOUR_DERIVED = 0xFF5500;
constexpr std::uint32_t COLOUR_MISSPELT_EN = 0x2ABFDD;
constexpr std::uint32_t COLOUR_ALL_LATIN = 0xCC6600;
constexpr std::uint32_t COLOUR_EN_SUGGESTION = 0x007F00;

// Corpus-rank steps of the partial colouring of a rare English word.
constexpr int CORPUS_ABSENT = 600'000;
// corpus_rank_paints tests these steps from the highest down and takes the first that the rank
// reaches, so they must stay in falling order.
constexpr int CORPUS_WHOLE_FROM = 90'277;
constexpr int CORPUS_ONE_FROM = 79'895;
constexpr int CORPUS_TWO_FROM = 60'135;

// The spell-checker logs.
enum cyr_log : int {
    // The values index cyr_logs, so their order must match the order of the files there. The first
    // file has a second role: when it is not open, plan_bulgarian builds no log lines for any of
    // the logs.
    log_all,
    log_missing,
    log_upper_only,
    log_lower_only,
    log_first_upper,
    log_mixed
};

bool has_apostrophe(std::string_view w) {
    return std::any_of(w.begin(), w.end(), [](char c) { return is_member(ascii_apos, c); });
}

bool listing_on(const check_windows& windows) { return gl_SPELLING_MODE == 0 && windows.listing; }

bool colouring_on(const check_windows& windows) {
    return gl_TEXT_COLORING != 0 && colours_source(windows.source);
}

// The word is cut to 100 characters so that the fixed text after it keeps room in the 160-byte
// line; snprintf truncates whatever still does not fit. The two numbers go to the %i marks in
// order, and a format with fewer marks leaves the surplus arguments unread, which printf allows.
std::string printf_line(const char* format, std::string_view word, int a, int b = 0) {
    char line[160];
    const std::string w(word.substr(0, 100));
    std::snprintf(line, sizeof line, format, w.c_str(), a, b);
    return line;
}

// A Bulgarian word written as a name: its only Cyrillic capital the first letter, or two capitals,
// first and third, with an apostrophe between.
bool bulgarian_capitalised(std::string_view w) {
    // A word all in capitals fails here: with three or more capitals the count is too high, and
    // with two the second character is a letter where the apostrophe is required.
    if (w.empty() || !is_member(ascii_cyrillic_upper, w[0])) return false;
    int capitals = 0;
    for (const char c : w) capitals += is_member(ascii_cyrillic_upper, c) ? 1 : 0;
    if (capitals == 1) return true;
    return capitals == 2 && w.size() > 2 && is_member(ascii_apos, w[1]) &&
           is_member(ascii_cyrillic_upper, w[2]);
}

// A Latin word written as a name: a capital then a small letter, a capital, an apostrophe and a
// capital, or a capital and a hyphen; a single capital too.
bool latin_capitalised(std::string_view w) {
    // No character after the third is looked at, so later capitals make no difference: "McDonald"
    // passes on its second letter, while "USA" fails because a capital follows the first without
    // an apostrophe.
    if (w.empty() || !is_member(ascii_latin_upper, w[0])) return false;
    if (w.size() == 1) return true;
    if (is_member(ascii_latin_lower, w[1]) || w[1] == '-') return true;
    return w.size() > 2 && is_member(ascii_apos, w[1]) && is_member(ascii_latin_upper, w[2]);
}

// Each Latin letter gets a paint of its own, placed from the start of the word; apply_token_plan
// adds the word's place in the pane.
void add_latin_letter_paints(std::string_view w, std::vector<word_paint>& paints) {
    for (std::size_t i = 0; i < w.size(); ++i)
        if (is_member(ascii_latin, w[i]))
            paints.push_back({static_cast<std::int32_t>(i), 1, COLOUR_LATIN_LETTER, Effect::bold});
}

planned_line one_part_line(line_target target, std::string text, std::uint32_t colour,
                           Effect effect) {
    planned_line line{target, {}, {}};
    line.parts.push_back({std::move(text), colour, effect});
    return line;
}

// ---- numbers ----

std::string number_listing(std::string_view w) {
    // plan_token sends only numbers that hold a dot or a comma. Mixed separators are answered
    // first and commas next, so the lines after them deal with dots alone, and the last one is
    // left with two dots or with four and more.
    const auto dots = static_cast<int>(std::count(w.begin(), w.end(), '.'));
    const auto commas = static_cast<int>(std::count(w.begin(), w.end(), ','));
    if (dots > 0 && commas > 0)
        return printf_line("%s (number with mixed decimal separators: %i . and %i , )", w, dots,
                           commas);
    if (commas == 1) return printf_line("%s (number with 1 decimal separator , )", w, 0);
    if (commas > 1) return printf_line("%s (number with %i decimal separators , )", w, commas);
    if (dots == 1) return printf_line("%s (number with 1 decimal separator . )", w, 0);
    if (dots == 3) return printf_line("%s (number with 3 decimal separators . IP?)", w, 0);
    return printf_line("%s (number with %i decimal separators . )", w, dots);
}

// ---- Bulgarian words ----

// A misspelt-looking word that is part of an expression of b_bulgarian_concat.
bool in_known_expression(std::string_view w, const token_neighbours& around) {
    // The neighbours may come unread, as a place in the text and pointers to sentence records.
    // They are read here, at the first question that needs them, because few words get this far. A
    // null record pointer leaves its neighbour empty.
    token_neighbours read;
    if (const auto& u = around.unread) {
        next_words(u->text, u->word_end, read);
        if (u->previous != nullptr) read.previous = u->previous->word;
        if (u->before_previous != nullptr) read.before_previous = u->before_previous->word;
    }
    const token_neighbours& a = around.unread ? read : around;
    // One missing neighbour empties the whole key, so an expression at the edge of the text or
    // beside punctuation is skipped and not looked up in a shortened form.
    const auto joined = [](std::initializer_list<std::string_view> words) {
        std::string key;
        for (const std::string_view part : words) {
            if (part.empty()) return std::string();
            if (!key.empty()) key += '_';
            key += part;
        }
        return key;
    };
    // For the words p2 p1 w n1 n2 the keys are w_n1, w_n1_n2, p1_w, p1_w_n1 and p2_p1_w: the word
    // may stand at the start, in the middle or at the end of an expression of up to three words.
    const std::array<std::string, 5> keys = {
        joined({w, a.next}), joined({w, a.next, a.after_next}), joined({a.previous, w}),
        joined({a.previous, w, a.next}), joined({a.before_previous, a.previous, w})};
    for (const std::string& key : keys)
        if (!key.empty() && in_b(LIST_B_BULGARIAN_CONCAT, key)) return true;
    return false;
}

// An adjective form in slot 5 among the analyses of the word.
bool adjective_slot5(std::string_view w) {
    // A word without a paradigm record is not an adjective here. The type is checked against both
    // ends of ascii_adj before it is used as an index.
    const bgmul_rec* rec = find_bgmul(w);
    return rec != nullptr && walk_analyses(*rec, [](const bg_analysis& a) {
               return a.slot == 5 && a.type >= 0 &&
                      static_cast<std::size_t>(a.type) < ascii_adj.size() &&
                      ascii_adj[static_cast<std::size_t>(a.type)] != 0;
           });
}

std::vector<std::string> cp1251_words(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* w : utf8) out.push_back(utf8_to_cp1251(w));
    return out;
}

// The rest of a word after one of the prefixes, when it holds at least six characters and
// does not repeat the prefix; empty otherwise.
std::string_view after_prefix(std::string_view w, const std::vector<std::string>& prefixes) {
    // The first prefix that fits decides, even when the answer is empty because the prefix is
    // repeated; later prefixes are not tried after it. With "супер", the 12 characters of
    // "супермодерен" pass the minimum of 5 + 6 and leave "модерен". The sizes count letters
    // because the strings hold one byte for each.
    for (const std::string& prefix : prefixes) {
        if (w.size() < prefix.size() + 6 || compare_nocase(w.substr(0, prefix.size()), prefix) != 0)
            continue;
        const std::string_view rest = w.substr(prefix.size());
        if (rest.size() >= prefix.size() &&
            compare_nocase(rest.substr(0, prefix.size()), prefix) == 0)
            return {};
        return rest;
    }
    return {};
}

// Compounds the paradigms accept by their parts: a hyphenated pair of adjectives, and an adjective
// behind a prefix of degree or of time and place.
bool accepted_compound(std::string_view w) {
    // Compounds are judged by the loaded paradigms, so nothing is accepted when the option that
    // loads them is off. Maintainer mode turns the shortcut off as well, and such words then go on
    // to be reported as unknown.
    if (maintainer_mode() || OP[OPT_LOAD_BG].value == 0) return false;
    const std::size_t hyphen = w.find('-');
    // The split is at the first hyphen, so a further hyphen stays in the second part. A pair that
    // fails here is not yet refused: the whole word still goes through the prefix tests below.
    if (hyphen != std::string_view::npos) {
        const std::string_view first = w.substr(0, hyphen), second = w.substr(hyphen + 1);
        if (second.size() >= 4 && TypeHas(first, ROW_78T) != 0 && TypeHas(second, ROW_78T) != 0 &&
            adjective_slot5(first))
            return true;
    }
    // The prefixes in the program's encoding, made once.
    static const std::vector<std::string> degree =
        cp1251_words({"полу", "псевдо", "супер", "хипер", "ултра", "свръх", "мега"});
    static const std::vector<std::string> time_and_place =
        cp1251_words({"ново", "старо", "древно", "източно", "западно", "северно", "южно"});
    if (const std::string_view rest = after_prefix(w, degree);
        !rest.empty() && TypeHasAscii(rest, ascii_adj) >= 0 && !in_b(LIST_B_BULGARIAN_RISK, w))
        return true;
    // The rest must begin with a small Cyrillic letter, which turns down a hyphen or a capital
    // straight after the prefix. The test for an empty rest has to stay first, since rest[0] is
    // read after it. A word on the risk list is not accepted even when its parts fit.
    const std::string_view rest = after_prefix(w, time_and_place);
    return !rest.empty() && TypeHas(rest, ROW_78T) != 0 &&
           is_member(ascii_cyrillic_lower, rest[0]) && !in_b(LIST_B_BULGARIAN_RISK, w);
}

// Words the lists accept without a verdict of the check.
bool accepted_by_lists(std::string_view w) {
    if (accepted_compound(w)) return true;
    if (gl_LAZY_MODE != 0) {
        // In lazy mode a word already held by one of the logged lists passes, unless a misspelling
        // list holds it too: the misspelling lists outweigh the logged ones.
        const bool logged = in_b(LIST_B_S_LOG, w) || in_b(LIST_B_S_UNSORTED, w) ||
                            in_b(LIST_B_S_ALT, w) || in_b(LIST_B_S_BROKEN, w) ||
                            in_b(LIST_B_S_DIAL, w) || in_b(LIST_B_S_SF, w);
        const bool misspelt = in_b(LIST_B_BULGARIAN_MISSPELLING, w) ||
                              in_b(LIST_B_BULGARIAN_MISS_FAST, w) ||
                              in_b(LIST_B_S_MISSPELLING, w) || in_b(LIST_B_S_MISS_FAST, w);
        if (logged && !misspelt) return true;
    }
    return gl_DO_NOT_SHOW_RISKY_BG_WORDS != 0 && in_b(LIST_B_S_SINGLE, w);
}

// A number at the very start of the value is enough: "4997 x" gives 4997. A null value, a value
// that begins with a blank or a letter, and a number too large for int all give -1, which
// rare_word_paint takes as "no rank".
int rank_of(const lensug_result& r) {
    if (r.value == nullptr) return -1;
    const std::string_view v(r.value);
    int rank = -1;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), rank);
    (void)end;
    return error == std::errc() ? rank : -1;
}

void rare_word_paint(std::string_view w, const lensug_result& r, token_plan& plan) {
    const int rank = rank_of(r);
    const auto whole = static_cast<std::int32_t>(w.size());
    // Example: with gl_RANK_RARE at 3000, rank 2999 gets no paint, 3000 to 4995 get
    // COLOUR_RARE_COMMON, and from 4996 on the table is used. The std::min keeps very high ranks
    // on the last table entry instead of reading past it.
    if (rank >= 0) {
        if (rank < gl_RANK_RARE) return;
        const std::uint32_t colour =
            rank < RANK_COMMON_BELOW
                ? COLOUR_RARE_COMMON
                : RARE_RANK_COLOURS[static_cast<std::size_t>(std::min(
                      rank - RANK_COMMON_BELOW, static_cast<int>(RARE_RANK_COLOURS.size()) - 1))];
        plan.paints.push_back({0, whole, colour, Effect::bold});
    } else if (!contains(w, '.')) {
        plan.paints.push_back({0, whole, COLOUR_RARE_NO_RANK, Effect::bold});
    }
}

// Hyphens are left out of the first pass, so "АБ-ВГ" still counts as capitals only. A word with no
// capital goes to the small-letter log, even if it has no small letter either.
int case_log(std::string_view w) {
    bool lower = false, upper = false;
    for (const char c : w) {
        if (c == '-') continue;
        if (is_member(ascii_upper, c))
            upper = true;
        else if (is_member(ascii_lower, c))
            lower = true;
    }
    if (!upper) return log_lower_only;
    if (!lower) return log_upper_only;
    // For a word of both cases, one capital after the first character makes it mixed: "София" goes
    // to the first-capital log, "СОфия" and "Стара-Загора" to the mixed one.
    bool rest_upper = false;
    for (std::size_t i = 1; i < w.size(); ++i) rest_upper |= is_member(ascii_upper, w[i]);
    return is_member(ascii_upper, w[0]) && !rest_upper ? log_first_upper : log_mixed;
}

// In one of the lists whose words are let pass when they are part of a known expression.
bool expression_listed(std::string_view w) {
    return in_b(LIST_B_S_SINGLE, w) || in_b(LIST_B_S_RISK, w) || in_b(LIST_B_S_SF, w) ||
           in_b(LIST_B_S_LOG3, w);
}

// The same for a word of the current run: its lists do not change within the run, so each
// distinct word is looked up once.
bool expression_listed_in_run(std::string_view w);

// Plans one Bulgarian word. `written` is the word as it stands in the text and is used for paints,
// lists and logs; `w` is the same word with its first apostrophe turned into ' and is used for
// lookups. Both must have the same length, because positions found in one are applied to the
// other. The word is checked first, then excused by a known expression, and only then given its
// verdict, colours, list line and log lines.
void plan_bulgarian(std::string_view written, std::string_view w, const token_neighbours& around,
                    const check_windows& windows, bulgarian_checker check, token_plan& plan) {
    lensug_result r;
    // One buffer for every token: the check's text is copied into its room, not a new one.
    static std::string suggestion;
    // The buffer is static and shared by successive calls, so it is cleared before use, and the
    // function must not be entered again while one call is still running.
    suggestion.clear();
    // Stress mode ends inside this block on every path, so the spelling verdict, listing and logs
    // below belong to the spelling modes. The first stress record is null when check_token did not
    // supply the sentence, and no live colouring is planned then.
    if (gl_STRESS_MODE != 0) {
        // The live stress colouring replaces the spelling marks; a word it does not check is not
        // collected either.
        const bool checked = live_stress_checked(w);
        if (around.stress.w[0] != nullptr && colouring_on(windows))
            plan.pane_paints = live_stress_paints(around.stress, checked);
        if (!checked) return;
        check(w, r, suggestion);
        plan.collect = collect_to::g;
        plan.collected = std::string(written);
        return;
    }
    check(w, r, suggestion);
    // The two forms differ in one character at most, so the first mismatch is the apostrophe that
    // was replaced. With ’ written as the second character, `at` is 1 and each ' in the suggestion
    // becomes ’ again. The suggestion is this function's own copy, so the text kept for the run is
    // not altered.
    if (written != w) {
        // the apostrophe as written returns to the suggestion text
        const std::size_t at =
            std::mismatch(written.begin(), written.end(), w.begin()).first - written.begin();
        for (char& c : suggestion)
            if (c == '\'') c = written[at];
    }
    const bool logs = cyr_logs[0] != nullptr;
    const std::string log_line = logs ? std::string(written) + suggestion : std::string();
    const bool risky_colour = r.colour == COL_RISKY;
    // The cheap tests stand first, so neighbours are read and keys built only for a word that is
    // risky or on an expression list. The return comes before the verdict: a word excused here
    // gets no paint, list line, log line or collection. The run's stored answer is used only when
    // the run's checker made the check, since another checker does not fill that table.
    if (gl_STRESS_MODE == 0 &&
        (risky_colour ||
         (check == check_word_in_run ? expression_listed_in_run(w) : expression_listed(w))) &&
        in_known_expression(w, around))
        return;
    const auto whole = static_cast<std::int32_t>(written.size());
    bool unknown = false;
    // The verdict is a chain in which the first match wins: known with rare colouring, known or
    // skipped for its capitals, accepted by lists, and last unknown. accepted_by_lists therefore
    // costs lookups only for words the check did not settle.
    if (r.known != 0 && gl_COLOR_RARE != 0) {
        gl_token_line_colour = COLOUR_KNOWN_LINE;
        if (colours_source(windows.source)) rare_word_paint(written, r, plan);
    } else if (r.known != 0 || r.upper_skipped != 0) {
        gl_token_line_colour = COLOUR_KNOWN_LINE;
    } else if (accepted_by_lists(w)) {
    } else if (gl_STRESS_MODE == 0) {
        unknown = true;
        // A risky word keeps the risky colour even when it is written as a name, because that test
        // comes first.
        gl_token_line_colour = risky_colour || in_b(LIST_B_S_SINGLE, w) ? COLOUR_UNKNOWN_RISKY
                               : bulgarian_capitalised(written)         ? COLOUR_UNKNOWN_NAME
                                                                        : COLOUR_UNKNOWN;
        if (colouring_on(windows) && gl_TREAT_AS_UNKNOWN == 0 && gl_ALLWAYS_SUGGEST == 0) {
            // The order of the paints matters, as they are applied one after another: the whole
            // word first, then the single letters on top of it. Reversed, the word's colour would
            // cover the letters.
            plan.paints.push_back({0, whole, gl_token_line_colour, Effect::bold});
            std::uint32_t colour = 0;
            int first = -1, second = -1;
            get_char_color_and_offset(w, colour, first, second);
            // Both offsets start at -1, which stands for "no letter to mark"; the range test drops
            // that value and any place beyond the end of the word.
            for (const int at : {first, second})
                if (at >= 0 && at < whole) plan.paints.push_back({at, 1, colour, Effect::bold});
            if (r.has_latin != 0) add_latin_letter_paints(written, plan.paints);
        }
        if (logs) {
            // An unknown word is logged twice here, once among the missing words and once by its
            // use of capitals. The line for the log of all words is added at the end of the
            // function, for known words too.
            plan.logs.emplace_back(log_missing, log_line);
            plan.logs.emplace_back(case_log(written), log_line);
        }
    }
    if (unknown) {
        plan.collect = collect_to::g;
        plan.collected = std::string(written);
    }
    if (gl_STRESS_MODE != 0) return;
    // The token limit bounds how many lines a long text adds to the pane; collecting, painting and
    // logging go on past it.
    if (listing_on(windows) && token_no < LISTED_BULGARIAN_TOKENS) {
        planned_line line{line_target::saved, {}, {}};
        add_word_parts(written, gl_token_line_colour, line.parts);
        const std::uint32_t colour =
            r.user_list != 0 || r.upper_skipped != 0 ? COLOUR_USER_LIST_SUGGESTION : r.colour;
        line.parts.push_back({suggestion, colour, Effect::plain});
        plan.lines.push_back(std::move(line));
    }
    if (logs) plan.logs.emplace_back(log_all, log_line);
}

// ---- Latin words ----

// The colour the name rule gives a word of wl_riskyname or wl_diacritic; 0 when neither holds it.
std::uint32_t name_rule_colour(std::string_view w) {
    const bool lower_initial = !w.empty() && is_member(ascii_latin_lower, w[0]);
    // This list is asked before the diacritic list, so it decides for a word that both hold. A
    // small first letter gives COLOUR_UNKNOWN unless the website, mixed-capital, tech or term list
    // also has the word; any other first character gives the risky colour at once.
    if (in_m(LIST_WL_RISKYNAME, w))
        return !lower_initial || in_m(LIST_WL_WEBSITE, w) || in_m(LIST_WL_MIXEDCAP, w) ||
                       in_m(LIST_WL_TECH, w) || in_m(LIST_WL_TERM, w)
                   ? COLOUR_UNKNOWN_RISKY
                   : COLOUR_UNKNOWN;
    if (in_m(LIST_WL_DIACRITIC, w)) return lower_initial ? COLOUR_UNKNOWN : COLOUR_NAME_ELSE;
    return 0;
}

// The word coloured by its corpus rank: its leading part in `lead`, the rest in `rest`.
void corpus_rank_paints(std::string_view w, std::uint32_t lead, std::uint32_t rest,
                        std::uint32_t absent, std::vector<word_paint>& paints) {
    const int rank = GetCorpusRankInt(w);
    const auto n = static_cast<std::int32_t>(w.size());
    std::int32_t leading = 0;
    // The absent value has to be tested before the steps, because 600000 would otherwise pass as a
    // rank above the highest of them.
    if (rank == CORPUS_ABSENT) {
        paints.push_back({0, n, absent, Effect::bold});
        return;
    }
    // The lower the rank, the longer the leading part. A five-letter word of rank 80000 gets one
    // letter in `lead` and four in `rest`; at 70000 it is two and three, and at 50000 three and
    // two. Short words get a shorter leading part: at 70000 a two-letter word has none.
    if (rank >= CORPUS_WHOLE_FROM)
        leading = 0;
    else if (rank >= CORPUS_ONE_FROM)
        leading = 1;
    else if (rank >= CORPUS_TWO_FROM)
        leading = n < 3 ? 0 : 2;
    else
        leading = n >= 4 ? 3 : n >= 2 ? 1 : 0;
    if (leading > 0) paints.push_back({0, leading, lead, Effect::bold});
    paints.push_back({leading, n - leading, rest, Effect::bold});
}

bool in_other_english_list(std::string_view w) {
    if (in_b(LIST_B_BULGARIAN_CUSTOM, w) || in_m(LIST_WL_TOPONYM, w)) return true;
    // The loop runs over consecutive list numbers, both ends included, so a list whose number is
    // placed between these two becomes part of the test.
    for (int list = LIST_WL_SURNAME; list <= LIST_WL_MISC3; ++list)
        if (in_m(list, w)) return true;
    return in_m(LIST_WL_TERM, w) || in_m(LIST_WL_INFORMAL, w) || in_m(LIST_WL_DIACRITIC, w);
}

// What the branches of plan_latin share for one word. It keeps a view of the word and references
// to the windows and the plan, so it must not outlive that call. Its methods test for themselves
// whether listing or colouring is on, which lets the branches ask for a line or a paint without
// checking first.
struct latin_state {
    std::string_view w;
    const check_windows& windows;
    token_plan& plan;
    bool listed;            // lines go to the saved pane
    bool reported = false;  // a line went to the report pane

    void list(std::string text, std::uint32_t colour, Effect effect = Effect::plain) {
        if (listed)
            plan.lines.push_back(
                one_part_line(line_target::saved, std::move(text), colour, effect));
    }
    void paint(std::uint32_t colour, Effect effect = Effect::bold) {
        if (colouring_on(windows))
            plan.paints.push_back({0, static_cast<std::int32_t>(w.size()), colour, effect});
    }
    void paints(const std::vector<word_paint>& p) {
        if (colouring_on(windows)) plan.paints.insert(plan.paints.end(), p.begin(), p.end());
    }
};

void collect_latin(std::string_view w, token_plan& plan) {
    std::string word(w);
    // Two separate options: the first drops a word with any apostrophe altogether, and the second
    // cuts a known ending, so "John's" is collected as "John" and "they'll" as "they". "don't"
    // stays whole, because "t" is not among the endings. The endings are compared in small
    // letters.
    if (gl_ENGLIST_SKIP_APOS2 != 0 && has_apostrophe(word)) return;
    if (gl_ENGLIST_SKIP_APOS1 != 0) {
        const std::size_t at = word.find_last_of('\'');
        if (at != std::string::npos) {
            const std::string_view tail = std::string_view(word).substr(at + 1);
            if (tail == "s" || tail == "d" || tail == "ll" || tail == "ve" || tail == "re")
                word.resize(at);
        }
    }
    plan.collect = collect_to::g3;
    plan.collected = std::move(word);
}

// Plans one word without Cyrillic letters, or any word in the English version. The lists are asked
// first, from the main English list to the other lists and then the form behind an apostrophe;
// `found` records a hit and skips the long second half. That half deals in turn with filtered
// ranks, words of the second English list, apostrophe forms not found, single characters, and last
// the words that get suggestions.
void plan_latin(std::string_view w, const check_windows& windows, token_plan& plan) {
    if (HasLatin(w) == 0) {
        if (maintainer_mode() && !w.empty() && !contains(w, 0x7F))
            plan.strange_word = std::string(w);
        return;
    }
    if (gl_STRESS_MODE != 0) {
        std::string transcription;
        // An entry counts as a stressed form only when it also carries a value. The transcription
        // is asked last, after the lists have failed, and a word that none of them knows is
        // collected.
        const auto has_form = [w](int list) {
            const arl_rec* e = find_in_list(b_glob[static_cast<std::size_t>(list)], w);
            return e != nullptr && e->value != nullptr;
        };
        const bool stressed = has_form(LIST_B_STR_VERB_NONIMPERATIVE) ||
                              has_form(LIST_B_STR_VERB_NONIMPERATIVE_NONVERB) ||
                              in_b(LIST_B_STR_VERB_IMPERATIVE_ONLY, w) ||
                              GetTranscriptionFirstOnly(w, transcription) != 0;
        if (!stressed) {
            plan.collect = collect_to::g3;
            plan.collected = std::string(w);
        }
        return;
    }
    if (gl_PARSE_LATIN_WORDS == 0) return;
    latin_state s{w, windows, plan, listing_on(windows) && token_no < LISTED_LATIN_TOKENS};
    // With gl_ENGLIST_ALL the word is collected here whatever its verdict. The later calls of
    // collect_latin test for 0, so the two settings do not collect the same word twice.
    if (gl_ENGLIST_ALL != 0) collect_latin(w, plan);
    const bool capitalised = latin_capitalised(w);
    // When capitals are not to be spelled, a word written as a name is neither collected nor given
    // suggestions further down, though it can still be painted.
    const bool spell_it = gl_SPELL_UPPERCASE != 0 || !capitalised;
    const auto as_text = [](int n) { return std::to_string(n); };
    bool found = false;
    std::string derived;
    int rank = GetRankInt(w);
    if (in_m(LIST_WL_ENGLISH, w) || in_m(LIST_WL_MISC3_RISKY, w)) {
        found = true;
        if (in_m(LIST_WL_MISC3_RISKY, w)) s.paint(COLOUR_RISKY3, Effect::plain);
        if (in_b(LIST_B_EN_BG, w)) {
            // A word at or below the filter rank is too common to be worth a dictionary line: with
            // the filter at 3000, rank 3000 is filtered and 3001 is listed. Filtered words are
            // mentioned only if gl_PRINT_FILTERED asks for it.
            if (rank <= gl_RANK_FILTER) {
                if (gl_PRINT_FILTERED != 0)
                    s.list(std::string(w) + " " + as_text(rank), COLOUR_FILTERED);
            } else if (s.listed) {
                // The line carries no parts, just the word in its last field; apply_token_plan
                // sees that field filled and has the dictionary line written from it.
                planned_line line{line_target::saved, {}, std::string(w)};
                plan.lines.push_back(std::move(line));
            }
        }
    } else if (in_other_english_list(w)) {
        found = true;
        if (const std::uint32_t c = name_rule_colour(w); c != 0) s.paint(c);
    } else if (has_apostrophe(w) && !list_holds_key(m_glob[LIST_WL_ENGLISH2], w)) {
        // `derived` receives the form behind the apostrophe and stays in use after this branch. If
        // it settles nothing here, the second half looks it up in place of the word, and its rank
        // replaces the rank of the word as written.
        isapostrophe(w, derived);
        const int derived_rank = GetRankInt(derived);
        if (!derived.empty() && derived_rank <= gl_RANK_FILTER) {
            found = true;
            if (gl_PRINT_FILTERED != 0)
                s.list(std::string(w) + " -> " + derived + " " + as_text(derived_rank),
                       COLOUR_FILTERED);
        } else if (!derived.empty() && in_m(LIST_WL_ENGLISH, derived) &&
                   in_b(LIST_B_EN_BG, derived)) {
            found = true;
            if (s.listed) plan.lines.push_back({line_target::saved, {}, derived});
        }
        if (!derived.empty()) rank = derived_rank;
    }
    if (!found) {
        // From here on `looked` is the derived form if there is one and the word itself otherwise.
        // Paints still cover the whole written word, since that is what stands in the pane.
        const std::string_view looked = derived.empty() ? w : std::string_view(derived);
        const bool en2 = list_holds_key(m_glob[LIST_WL_ENGLISH2], looked);
        const bool in_english = en2 || in_m(LIST_WL_ENGLISH, looked);
        if (rank <= gl_RANK_FILTER) {
            if (gl_PRINT_FILTERED != 0)
                s.list(std::string(w) + " " + as_text(rank), COLOUR_FILTERED);
        } else if (in_english) {
            // A derived form is painted in one colour, because the letter counts of the corpus
            // colouring belong to the written word. For the rest, the risky-name colour goes
            // before the corpus rank.
            if (gl_COLOR_RARE == 0) {
                if (!derived.empty()) {
                    s.paint(COLOUR_EN2_REST,
                            in_other_english_list(derived) ? Effect::plain : Effect::bold);
                } else if (const std::uint32_t c =
                               in_m(LIST_WL_RISKYNAME, w) ? name_rule_colour(w) : 0;
                           c != 0) {
                    s.paint(c);
                } else {
                    std::vector<word_paint> p;
                    corpus_rank_paints(w, COLOUR_EN2_LEAD, COLOUR_EN2_REST, COLOUR_EN2_LEAD, p);
                    s.paints(p);
                }
            }
            if (s.listed) {
                // The definitions are read here, at the first word listed with one.
                const arl_rec* entry =
                    en2 ? find_in_list(m_glob[LIST_WL_ENGLISH2], looked) : nullptr;
                std::string definition =
                    entry != nullptr && entry->value != nullptr ? std::string(entry->value) : "";
                if (definition.size() > DEFINITION_CUT) definition.resize(DEFINITION_CUT);
                const std::string rank_text = as_text(rank);
                // This target sends the same line to two panes, the saved one and the short one.
                // With a derived form the line begins with the written word and an arrow, so that
                // the form looked up can be traced back to the text.
                planned_line line{line_target::saved_and_short3, {}, {}};
                if (!derived.empty())
                    line.parts.push_back({std::string(w) + " -> ", COLOUR_DERIVED, Effect::bold});
                line.parts.push_back({std::string(looked), COLOUR_EN2_REST, Effect::bold});
                if (definition.empty()) {
                    line.parts.push_back(
                        {gl_PRINT_RANK_IN_ONELINE != 0 ? " " + rank_text : std::string(),
                         COLOUR_FILTERED, Effect::bold});
                    line.parts.push_back({" +en2, no definition", COLOUR_EN2_REST, Effect::plain});
                } else {
                    if (gl_PRINT_RANK_IN_ONELINE != 0)
                        line.parts.push_back({" " + rank_text, COLOUR_FILTERED, Effect::bold});
                    line.parts.push_back({" " + definition, COLOUR_EN2_REST, Effect::plain});
                }
                plan.lines.push_back(std::move(line));
            }
        } else if (!derived.empty()) {
            // Neither the word nor its derived form is in the English lists. The saved line and
            // the paint are planned even for a skipped name; collecting and the report line also
            // require spell_it.
            const std::uint32_t colour =
                gl_SPELL_UPPERCASE == 0 && capitalised ? COLOUR_KNOWN_LINE : COLOUR_UNKNOWN;
            const std::string text = std::string(w) + " & " + derived + "  --- both not found ---";
            s.list(text, colour, Effect::bold);
            const std::uint32_t c =
                in_m(LIST_WL_RISKYNAME, w) ? name_rule_colour(w) : COLOUR_UNKNOWN;
            s.paint(c);
            if (spell_it) {
                if (gl_ENGLIST_ALL == 0) collect_latin(w, plan);
                if (gl_ENGLIST_UNGROUPED != 0) {
                    plan.lines.push_back(
                        one_part_line(line_target::report, text, COLOUR_UNKNOWN, Effect::bold));
                    s.reported = true;
                }
            }
        } else if (w.size() == 1) {
            if (gl_PRINT_FILTERED != 0)
                s.list(std::string(w) + " (single character)", COLOUR_FILTERED);
            s.paint(COLOUR_UNKNOWN);
        } else if (!in_m(LIST_WL_WEBSITE, w) &&
                   !in_b(LIST_B_WEB_SKIP, w.substr(std::min(w.size(), w.rfind('.') + 1))) &&
                   !in_b(LIST_B_ENGLISH_SKIP, w)) {
            // Reached when no skip list holds the word. What follows its last dot was asked as
            // well: "a.com" asks for "com". In a word without a dot rfind gives npos, and npos + 1
            // wraps to 0, so the whole word is asked.
            if (spell_it) {
                if (gl_ENGLIST_ALL == 0) collect_latin(w, plan);
                std::string report;
                // The suggestions are read from the globals gl_suggest_ct and spelling_sh, not
                // from `report`, so they must be copied into `rest` before another word is put to
                // token_suggest.
                token_suggest(w, report);
                const bool some = gl_suggest_ct > 0 && !spelling_sh.empty();
                const std::string rest =
                    some ? " -> " + spelling_sh : std::string(" -> no suggestions");
                const std::uint32_t rest_colour = some ? COLOUR_EN_SUGGESTION : gl_col_nosug;
                if (s.listed) {
                    planned_line line{line_target::saved, {}, {}};
                    line.parts.push_back({std::string(w), COLOUR_UNKNOWN, Effect::bold});
                    line.parts.push_back({rest, rest_colour, Effect::plain});
                    plan.lines.push_back(std::move(line));
                }
                if (gl_ENGLIST_UNGROUPED != 0) {
                    planned_line line{line_target::report, {}, {}};
                    line.parts.push_back({std::string(w),
                                          capitalised ? COLOUR_UNKNOWN_NAME : COLOUR_UNKNOWN,
                                          Effect::bold});
                    line.parts.push_back({rest, rest_colour, Effect::plain});
                    plan.lines.push_back(std::move(line));
                    s.reported = true;
                }
            }
            // Painting does not depend on spell_it, so a name that was given no suggestions can
            // still be coloured as a misspelling or a risky name. The first list that holds the
            // word decides.
            if (in_m(LIST_WL_MISSPELLING, w) || in_m(LIST_WL_MISSPELLING2, w)) {
                s.paint(COLOUR_MISSPELT_EN);
            } else if (in_m(LIST_WL_MISSPELLING_FRENCH, w)) {
                s.paint(COLOUR_MISSPELT_EN, Effect::plain);
            } else if (in_m(LIST_WL_RISKYNAME, w)) {
                s.paint(name_rule_colour(w));
            } else if (capitalised && gl_SPELL_UPPERCASE == 0) {
                for (planned_line& line : plan.lines)
                    if (line.target == line_target::saved && !line.parts.empty())
                        line.parts.front().colour = COLOUR_KNOWN_LINE;
            } else {
                std::vector<word_paint> p;
                corpus_rank_paints(w, COLOUR_UNKNOWN, COLOUR_UNKNOWN_NAME, COLOUR_UNKNOWN, p);
                s.paints(p);
            }
        }
    }
    // `reported` keeps a word that already has a report line from getting a second one. The paint
    // is added last and so lies over any planned before it.
    if (!s.reported && gl_PRINT_ALL_LATIN != 0) {
        planned_line line{line_target::report, {}, {}};
        line.parts.push_back({std::string(w), COLOUR_ALL_LATIN, Effect::bold});
        line.parts.push_back({" -> correct", COLOUR_FILTERED, Effect::bold});
        plan.lines.push_back(std::move(line));
        s.paint(COLOUR_ALL_LATIN);
    }
}

bool has_cyrillic_letter(std::string_view w) { return HasCyrrilic(w) != 0 || HasSlav(w) != 0; }

}  // namespace

void check_word(std::string_view word, bool word_input, lensug_result& result,
                std::string& suggestion) {
    std::array<char, GLSUG_SIZE> text{};
    std::int32_t n = 0;
    if (gl_STRESS_MODE != 0) {
        // The stress and input checks are handed single fields of the result, so the rest has to
        // be reset here or it would keep the values of the previous word. get_lensug receives the
        // whole result.
        result = {};
        n = get_lensug_stress(word, text, result.colour);
    } else if (word_input) {
        result = {};
        n = get_lensug_input(word, text, result.colour, result.known);
    } else {
        n = get_lensug(word, text, result);
    }
    // The text is taken by the returned length, not up to a terminator. A negative length is
    // raised to 0, since the cast to size_t would turn it into a huge count.
    suggestion.assign(text.data(), static_cast<std::size_t>(std::max(n, 0)));
}

void add_word_parts(std::string_view w, std::uint32_t colour, std::vector<owned_part>& parts) {
    std::size_t from = 0;
    // The loop goes one step past the last character so that the run of letters still open at the
    // end is written out too. For Cyrillic а, Latin b, Cyrillic в the parts are а in the given
    // colour, b in the Latin colour and в in the given colour. Neighbouring Latin letters become
    // separate parts, and an empty word adds none.
    for (std::size_t i = 0; i <= w.size(); ++i) {
        const bool latin = i < w.size() && is_member(ascii_latin, w[i]);
        if (i == w.size() || latin) {
            if (i > from)
                parts.push_back({std::string(w.substr(from, i - from)), colour, Effect::bold});
            if (latin) parts.push_back({std::string(1, w[i]), COLOUR_LATIN_LETTER, Effect::bold});
            from = i + 1;
        }
    }
}

std::string separator_listing(std::string_view sep) {
    // The separator must equal an entry as a whole; one that merely contains a line break is shown
    // unchanged. The size is written out, so it has to be raised together with a new row.
    static const std::array<std::pair<std::string_view, std::string_view>, 11> shown = {{
        {"\r\n", "NL"},
        {",\n", ",\r\nNL"},
        {",\r", ",\r\nNL"},
        {".\n", ".\r\nNL"},
        {".\r", ".\r\nNL"},
        {",\r\n", ",\r\nNL"},
        {".\r\n", ".\r\n"},
        {",\r\n\r\n", ",\r\nNL\r\nNL"},
        {".\r\n\r\n", ".\r\nNL\r\nNL"},
        {".'\r\n", ".'\r\nNL"},
        {"\r", "NL"},
    }};
    for (const auto& [from, to] : shown)
        if (sep == from) return std::string(to);
    return std::string(sep);
}

// Decides what is to happen with one token and records it; painting, writing, collecting and
// logging are left to apply_token_plan. The tests run from the narrowest kind to the widest:
// empty, digits only, number with separators, word with digits but no Cyrillic, and then the
// choice between the Latin and the Bulgarian path. Each of them returns, so a token follows one
// path.
token_plan plan_token(std::string_view sep, std::string_view word, const token_neighbours& around,
                      const check_windows& windows, bulgarian_checker check) {
    token_plan plan;
    if (check == nullptr) check = check_word_in_run;
    if (listing_on(windows) && gl_PRINT_FILTERED != 0 && !sep.empty() && sep != " " &&
        !windows.translation_shown)
        plan.lines.push_back(
            one_part_line(line_target::saved, separator_listing(sep), COLOUR_NUMBER, Effect::bold));
    // An empty word can still bring a line for its separator, which is why this test stands below
    // the listing of the separator.
    if (word.empty()) return plan;
    if (IsDigitsOnly(word) != 0) {
        if (listing_on(windows) && gl_PRINT_FILTERED != 0)
            plan.lines.push_back(one_part_line(line_target::saved, std::string(word) + " (number)",
                                               COLOUR_NUMBER, Effect::bold));
        return plan;
    }
    if (IsNumber(word) != 0 && (contains(word, '.') || contains(word, ','))) {
        if (listing_on(windows) && gl_PRINT_FILTERED != 0)
            plan.lines.push_back(one_part_line(line_target::saved, number_listing(word),
                                               COLOUR_NUMBER, Effect::bold));
        return plan;
    }
    // Cyrillic letters take a word with digits past this point: "5-ти" goes on to the Bulgarian
    // check, while "mp3" is marked and skipped.
    if (HasDigit(word) != 0 && !has_cyrillic_letter(word)) {
        if (listing_on(windows) && !windows.translation_shown)
            plan.lines.push_back(one_part_line(line_target::saved,
                                               std::string(word) + " (has digit(s), skipped)",
                                               COLOUR_NUMBER, Effect::bold));
        if (colouring_on(windows))
            plan.paints.push_back(
                {0, static_cast<std::int32_t>(word.size()), COLOUR_NUMBER, Effect::bold});
        return plan;
    }
    // The lookups get a copy in which the first apostrophe that is not already ' becomes one; any
    // later ones stay. One character replaces one character, so the length is kept, as
    // plan_bulgarian needs. In stress mode the word goes on as written.
    std::string checked(word);
    if (gl_STRESS_MODE == 0 && word.size() < APOSTROPHE_WORD_BELOW)
        for (char& c : checked)
            if (is_member(ascii_apos, c) && c != '\'') {
                c = '\'';
                break;
            }
    // The Latin path receives the word as written, not the copy. In the English version Cyrillic
    // words take this path too, and there the test for Latin letters stops them.
    if (gl_ENGLISH_VERSION != 0 || !has_cyrillic_letter(word)) {
        plan_latin(word, windows, plan);
        return plan;
    }
    plan_bulgarian(word, checked, around, windows, check, plan);
    return plan;
}

// Carries out a plan in the order in which it was made, so a later paint lies over an earlier one.
// Paints of the word are counted from its first character and need `offset` added, whereas the
// stress paints already hold places in the pane and must not be shifted.
void apply_token_plan(const token_plan& plan, platform::Pane* src, platform::Pane* out,
                      const check_windows& windows, std::int32_t offset) {
    for (const word_paint& p : plan.paints)
        colour_report_range(src, offset + p.start, offset + p.start + p.length, p.colour, p.effect);
    for (const pane_paint& p : plan.pane_paints)
        colour_report_range(src, p.start, p.start + p.length, p.colour, p.effect);
    for (const planned_line& line : plan.lines) {
        // A dictionary line is written by the hook from the word alone, so the parts are not
        // looked at.
        if (!line.dictionary_word.empty()) {
            check_hook.WriteOneLineKeyPlusStem(windows.saved, line.dictionary_word);
            continue;
        }
        std::vector<ReportPart> parts;
        parts.reserve(line.parts.size());
        for (const owned_part& p : line.parts) parts.push_back({p.text, p.colour, p.effect});
        if (line.target == line_target::report) {
            write_report_line(out, parts);
            continue;
        }
        write_report_line(windows.saved, parts);
        if (line.target == line_target::saved_and_short3) write_report_line(windows.short3, parts);
    }
    if (plan.collect == collect_to::g) PutInG(plan.collected);
    if (plan.collect == collect_to::g3) PutInG3(G3_LATIN, plan.collected);
    // A log that is not open is skipped without affecting the others. The line is written by its
    // length, followed by its own line end.
    for (const auto& [log, line] : plan.logs) {
        std::FILE* f = cyr_logs[static_cast<std::size_t>(log)].get();
        if (f == nullptr) continue;
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputs("\r\n", f);
    }
    if (!plan.strange_word.empty())
        platform::message_box(nullptr, cp1251_to_utf16("Strange word: " + plan.strange_word), u"",
                              platform::MB_OK | platform::MB_ICONINFORMATION);
}

void next_words(std::string_view text, std::size_t word_end, token_neighbours& around) {
    std::size_t p = word_end;
    std::array<std::string_view*, 2> slots = {&around.next, &around.after_next};
    // The two slots are filled in order and the first obstacle ends the search, leaving the
    // remaining slots as they were. In "после това, че", starting after "после", the next word is
    // "това"; the comma makes the second gap more than blanks, so the word after it is not read.
    // The end of the text, a gap or word that is too long, and a lone hyphen stop it as well.
    for (std::string_view* slot : slots) {
        const std::size_t gap_from = p;
        while (p < text.size() && !is_member(ascii_valid, text[p])) ++p;
        const std::string_view gap = text.substr(gap_from, p - gap_from);
        if (p >= text.size() || gap.size() >= EXPRESSION_GAP_BELOW || white_only(gap) == 0) return;
        const std::size_t from = p;
        while (p < text.size() && is_member(ascii_valid, text[p])) ++p;
        const std::string_view next = text.substr(from, p - from);
        if (next.size() > EXPRESSION_WORD_MAX || next == "-") return;
        *slot = next;
    }
}

namespace {

// The checks of the words of the current run: a word's verdict does not change within a run, so
// a word that comes again is not checked again; nor are its expression lists looked up again.
struct run_word {
    std::string word;
    lensug_result result;
    std::string suggestion;
    std::uint8_t expression = 0;  // expression_listed of the word: 0 not asked yet, 1 no, 2 yes
};

// The run's words, asked once or twice for every token of the check.
word_table<run_word> run_words;
// The entry of the word checked last: the token's questions after its check find it without a
// search.
run_word* last_word = nullptr;

// The run's words are checked as the word-input dialog checks them.
bool run_word_input = false;

// last_word points into the table, so it has to be reset whenever the table is cleared; otherwise
// the next comparison would read an entry that is gone.
void forget_run_words() {
    run_words.clear();
    last_word = nullptr;
}

bool expression_listed_in_run(std::string_view w) {
    run_word* entry = last_word != nullptr && last_word->word == w
                          ? last_word
                          : run_words.find(w, word_table<run_word>::hash(w));
    // A word that has no entry was not checked in this run; it is looked up directly and the
    // answer is not kept. With an entry, the lists are asked once and the stored 1 or 2 answers
    // from then on.
    if (entry == nullptr) return expression_listed(w);
    if (entry->expression == 0) entry->expression = expression_listed(w) ? 2 : 1;
    return entry->expression == 2;
}

}  // namespace

void check_word_in_run(std::string_view word, lensug_result& result, std::string& suggestion) {
    // The hash is computed once and serves both the search and the insertion. The key is the word
    // alone, so whatever else the verdict depends on, such as the stress mode or run_word_input,
    // must stay the same until the table is cleared.
    const std::uint64_t h = word_table<run_word>::hash(word);
    run_word* entry = run_words.find(word, h);
    if (entry == nullptr) {
        entry = &run_words.add(word, h);
        check_word(word, run_word_input, entry->result, entry->suggestion);
    }
    last_word = entry;
    // The caller gets copies: plan_bulgarian changes apostrophes in its suggestion, and the stored
    // text must stay as the check gave it for the word's next appearance.
    result = entry->result;
    suggestion = entry->suggestion;
}

// Entry point for each scanned token: it gathers the neighbours, has plan_token decide and
// apply_token_plan act. A token number of 0 or 1 marks a new run and empties the word table, so
// verdicts do not carry over from the run before. The context may be null; the token is then
// planned without neighbours and with default windows.
void check_token(const scanned_token& token, void* context) {
    if (token_no <= 1) forget_run_words();
    const auto* run = static_cast<const engine_run*>(context);
    token_neighbours around;
    if (run != nullptr && run->array != nullptr) {
        // Token offsets count the leading blanks, but run->text does not. With offset 120, two
        // blanks and a word of five characters, the word starts at 118 in the text and word_end is
        // 123.
        const std::size_t at = static_cast<std::size_t>(token.offset - run->lead_blanks);
        around.unread = token_neighbours::unread_words{};
        token_neighbours::unread_words& u = *around.unread;
        u.text = run->text;
        u.word_end = at + token.word.size();
        // nd points one past the record of the current word, so the previous word is at nd - 2 and
        // the one before it at nd - 3. The distances to floor are checked first so that no pointer
        // goes below the first record.
        const sen_rec* nd = run->array->nd;
        const sen_rec* floor = run->array->floor;
        if (nd - floor >= 2) u.previous = nd - 2;
        if (nd - floor >= 3) u.before_previous = nd - 3;
        // Live stress colouring needs the sentence records, newest first: w[0] is the current
        // word, w[1] the one before it. The loop stops at floor and leaves the other entries
        // unset. The following words are read at once here, while for the expression lists they
        // wait until asked for.
        if (gl_STRESS_MODE != 0 && run->array == &sen_right && nd > floor) {
            for (std::size_t k = 0;
                 k < around.stress.w.size() && nd - floor > static_cast<std::ptrdiff_t>(k); ++k)
                around.stress.w[k] = nd - 1 - k;
            next_words(u.text, u.word_end, around);
            around.stress.next_word = around.next;
            around.stress.quoted = in_direct_speech != 0 || in_quotation_marks != 0;
        }
    }
    static const check_windows no_windows;
    const check_windows& windows = run != nullptr ? run->windows : no_windows;
    // This must be set before plan_token runs, because check_word_in_run reads it when it checks a
    // new word.
    run_word_input = windows.word_input_open;
    const token_plan plan = plan_token(token.sep, token.word, around, windows, check_word_in_run);
    apply_token_plan(plan, run != nullptr ? run->src : nullptr, run != nullptr ? run->out : nullptr,
                     windows, token.offset);
}
