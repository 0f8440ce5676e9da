// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/list_lookup.h"
#include "engine/tokeniser.h"
#include "engine/word_lists.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "corpus/sets/membership.h"
#include "corpus/sets/summaries.h"
#include "engine/finding_colour.h"
#include "engine/report.h"
#include "engine/token_checks.h"
#include "foundation/base/program_windows.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/ui_texts.h"
#include "foundation/files/output_names.h"
#include "foundation/store/ranks.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/store/builtin_tables.h"
#include "speller/english_sets.h"
#include "speller/state.h"
#include "speller/suggest_bg.h"
#include "speller/suggest_en.h"
#include "speller/suggestion_text.h"
#include "speller/text_words.h"
#include "speller/token_suggest.h"
#include "speller/word_check.h"
#include "stress/context/preferred_stress.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"

namespace {

// The English list tests its number, which starts at 1, and first reports at entry 200. The other
// two lists test the index, so they can report at their first record too.
constexpr int WORD_LIST_PROGRESS_EVERY = 200;
constexpr int FREQ_PROGRESS_EVERY = 1'000;
constexpr std::size_t BULK_VALUE_CUT = 31;
// Tested after a whole character has been added, so the text may pass it: at exactly 480 bytes
// another character is still described.
constexpr std::size_t DESCRIPTION_CUT = 480;
// An exclusive limit: a word of corpus rank 70,022 stays in the English list, one of 70,023 is
// left out.
constexpr int CORPUS_70000 = 70'023;

constexpr std::uint32_t COLOUR_GREY = 0x878787;

// Slots of the user-interface texts.
constexpr int LANG_LATIN_ALL = 91;
constexpr int LANG_LATIN_UNKNOWN = 93;
constexpr int LANG_UNKNOWN = 97;
// The slots ending in _ONE hold the wording for a count of one; the functions below choose between
// the two by the number they print.
constexpr int LANG_UNKNOWN_ONE = 98;
constexpr int LANG_RISKY = 99;
constexpr int LANG_RISKY_ONE = 100;
constexpr int LANG_ALL_WORDS = 96;
constexpr int LANG_FROM_TEXT = 121;

void progress(platform::Window* status_line, const char* label, int at, int of) {
    char line[96];
    std::snprintf(line, sizeof line, "%s: %d / %d", label, at, of);
    show_status_line(status_line, line);
}

// Callers pass the index of the record, and index 0 is passed over. With gl_REAL_TIME set nothing
// is pumped at all.
void pump(int index) {
    if (gl_REAL_TIME == 0 && index > 0 && index % LIST_PUMP_EVERY == 0) unfreeze3();
}

// Null or reversed bounds give an empty span, so a collector with nothing in it makes the callers'
// loops run zero times. The span points into the collector and holds only as long as its records
// stay in place.
std::span<const g_rec> records_of(const g_rec* first, const g_rec* end) {
    if (first == nullptr || end == nullptr || end < first) return {};
    return {first, static_cast<std::size_t>(end - first)};
}

// Either range is enough. The writers ask before their Finish call, when words may so far stand in
// the token range alone.
bool has_records_or_pending(const g_list& g) {
    return g.g_nd != g.g_floor || g.tok_nd != g.tok_floor;
}

// The result is the place in the pane where the line starts. Callers add pane_units of the number
// text to it to find the first letter of the word.
std::int32_t write_owned(platform::Pane* pane, const std::vector<owned_part>& owned,
                         int line_ends = 1) {
    std::vector<ReportPart> parts;
    parts.reserve(owned.size());
    for (const owned_part& p : owned) parts.push_back({p.text, p.colour, p.effect});
    return write_report_line(pane, parts, line_ends);
}

// For 12 entries seen 40 times in all, the line begins with "12 ", then the name, then "(40 " and
// the word for occurrences.
std::string count_heading(int entries, std::string_view name, std::uint64_t occurrences) {
    return std::to_string(entries) + " " + std::string(name) + " (" + std::to_string(occurrences) +
           " " + lang_cp1251(LANG_OCCURRENCES) + "):";
}

// True for a capital followed by a small letter, a hyphen, or an apostrophe and another capital:
// "London", "X-ray" and "O'Clock" pass, "NATO" and a single "A" do not. The lengths are tested
// before the letters are read.
bool latin_name_of_two_or_more(std::string_view w) {
    if (w.size() < 2 || !is_member(ascii_latin_upper, w[0])) return false;
    return is_member(ascii_latin_lower, w[1]) || w[1] == '-' ||
           (w.size() > 2 && is_member(ascii_apos, w[1]) && is_member(ascii_latin_upper, w[2]));
}

std::string checked_suggestion(std::string_view word, lensug_result& result) {
    std::string suggestion;
    check_word_in_run(word, result, suggestion);
    return suggestion;
}

// ---- English list ----

std::string english_explanation(std::string_view w, std::uint32_t& colour) {
    // The colour is set on every path, also when no text is returned, because the caller uses it
    // for the last part of the line.
    if (gl_ENGLIST_NO_BG != 0) {
        colour = 0xCDCDCD;
        return {};
    }
    const bool vertical = gl_ENGLIST_VERTICAL == 1;
    colour = vertical ? 0x080808 : 0x090909;
    std::string out;
    std::string translations;
    if (vertical)
        concatenate_c_words_vert(w, translations, gl_ENGLIST_SHORT_BG != 0);
    else
        concatenate_c_words(w, translations, gl_ENGLIST_SHORT_BG != 0, true, true);
    if (!translations.empty()) {
        capitalize_suggestion3(w, translations);
        out += translations;
    }
    bool attempted = false;
    // A word missing from the main English list always gets a try at suggestions; a listed one
    // only when the option asks for it.
    if (gl_ENGLIST_ALLWAYS_SUGGEST != 0 || !in_m(LIST_WL_ENGLISH, w)) {
        attempted = true;
        std::string report;
        token_suggest(w, report);
        // token_suggest leaves its answer in the globals gl_suggest_ct and spelling_sh, and report
        // is not read. Another suggestion call placed in between would replace the answer.
        if (gl_suggest_ct > 0 && !spelling_sh.empty()) {
            if (!out.empty()) out += " | ";
            out += spelling_sh;
            if (vertical) colour = 0x007F00;
        } else {
            // The joint depends on what stands before it: nothing at the start, " | " in the
            // vertical layout, "; " in the other.
            out += out.empty() ? "no suggestions"
                   : vertical  ? " | no suggestions"
                               : "; no suggestions";
        }
    }
    std::string labels;
    // Labels are added whenever there is text in them, even if the call itself gives 0.
    if (isinset_out(w, labels) != 0 || !labels.empty()) out += labels;
    if (b_loaded(LIST_B_ENGLISH_BULGARIAN)) {
        const arl_rec* e = find_in_list(b_glob[LIST_B_ENGLISH_BULGARIAN], w);
        if (e != nullptr && e->value != nullptr) {
            // A bulk translation that stands alone turns the whole explanation grey; after other
            // text it is only joined on and the colour chosen earlier stays.
            if (!out.empty() || attempted)
                out += " | ";
            else
                colour = COLOUR_GREY;
            // The value is copied and cut before its capitals are changed, so the entry in the
            // list keeps its own spelling.
            std::string value = std::string(e->value).substr(0, BULK_VALUE_CUT);
            capitalize_suggestion3(w, value);
            out += value + " (bulk)";
        }
    }
    return out;
}

// The first test that applies leaves the word out. The caller has numbered the entry by then, so a
// skipped word leaves a gap: if the second of three is skipped, the list shows 1 and 3.
bool english_entry_skipped(std::string_view w) {
    if (in_b(LIST_B_BULGARIAN_CUSTOM, w)) return true;
    // The two rank options do not add up: while gl_ENGLIST_MISSING_RANK2 is set,
    // gl_ENGLIST_MISSING_RANK is not looked at.
    if (gl_ENGLIST_MISSING_RANK2 != 0) {
        if (!list_holds_key(m_glob[LIST_WL_ENGLISH2], w)) return true;
    } else if (gl_ENGLIST_MISSING_RANK != 0 && !in_m(LIST_WL_ENGLISH, w)) {
        return true;
    }
    // Applies only to words outside the main English list; a listed word passes whatever its
    // corpus rank. "Not listed" is tested by itself, so the limit does not depend on the value of
    // that constant.
    if (gl_ENGLIST_COPRUS_70000 != 0 && OP[OPT_LOAD_B_CORPUS].value != 0 &&
        !in_m(LIST_WL_ENGLISH, w)) {
        const int corpus = GetCorpusRankInt(w);
        if (corpus == RANK_NOT_LISTED || corpus >= CORPUS_70000) return true;
    }
    if (gl_ENGLIST_MISSING_MACHINE != 0 && is_in_c_set_no_rare(w) != 0) return true;
    if (gl_ENGLIST_HARD != 0 && is_in_hard(w) == nullptr) return true;
    // Unless capitals are asked for, a first capital drops the word. The empty test must precede
    // w[0].
    return gl_ENGLIST_UPPERCASE == 0 && !w.empty() && is_member(ascii_latin_upper, w[0]);
}

// A null handle is passed over, so the list loop need not know whether its files could be made.
// The length comes from the view, which need not end in a zero byte, and the flush hands each line
// over at once.
void write_file_line(std::FILE* f, std::string_view text) {
    if (f == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fputs("\r\n", f);
    std::fflush(f);
}

// ---- stress mode ----

constexpr int LANG_UNDECIDED = 116;
constexpr int LANG_UNDECIDED_ONE = 117;
constexpr int LANG_STRESSED = 118;
constexpr int LANG_STRESSED_ONE = 119;

// An entry counts as settled when it carries the mark ` or stands in gl_fixed_drop_stress. The
// search is a sorted one, so that table must be kept in the order of cmp_simple.
bool stressed_entry(std::string_view w) {
    return contains(w, '`') || find_sorted<cmp_simple>(w, gl_fixed_drop_stress) != nullptr;
}

// The literals are UTF-8 and the words Windows-1251, so each literal is converted before it is
// compared; case is ignored.
bool is_any(std::string_view w, std::initializer_list<const char*> utf8) {
    return std::any_of(utf8.begin(), utf8.end(),
                       [w](const char* x) { return compare_nocase(w, utf8_to_cp1251(x)) == 0; });
}

// write_stress_headings takes the occurrences of these words off the first of the two numbers in
// its undecided heading.
bool one_of_sixteen(std::string_view w) {
    return is_any(w, {"а", "бе", "е", "ми", "я", "без", "под", "дьо", "льо", "ла", "хора", "хората",
                      "само", "имам", "нашия", "нашият"});
}

// The word colour of a list entry in stress mode, and the colour of its stress letters (0: none).
std::pair<std::uint32_t, std::uint32_t> stress_entry_colours(std::string_view w,
                                                             const lensug_result& r) {
    constexpr std::uint32_t PREF = 0xFF0099, PLAIN = 0x2AAAFF;
    // The first match wins, so a settled entry is grey even when it also stands in one of the
    // lists below.
    if (stressed_entry(w)) return {0x888888, 0};
    // The colour set by the word check serves as a signal here: this one value is passed straight
    // on, and no letter of the word is coloured.
    if (r.colour == 0xFF2AAA) return {0xFF2AAA, 0};
    const bool prefer = in_b(LIST_B_S3_PREFER, w);
    // The word keeps COLOUR_UNKNOWN and only the letter colour varies. plain_word is tested before
    // prefer, so "не" gets 0 even if the preferred list holds it; other words get PREF when listed
    // there and PLAIN when not.
    if (in_b(LIST_B_S3_PROBLEM, w) || is_any(w, {"не", "да", "ще", "или", "ами"})) {
        const bool plain_word =
            is_any(w, {"те", "ти", "край", "не", "да", "ще", "или", "ами", "о", "без"});
        return {COLOUR_UNKNOWN, plain_word ? 0 : prefer ? PREF : PLAIN};
    }
    if (prefer) {
        // Being in the list is not enough: only an entry with a value gets a letter colour. With 0
        // the caller leaves the letters alone.
        const arl_rec* e = find_in_list(b_glob[LIST_B_S3_PREFER], w);
        return {COLOUR_UNKNOWN_RISKY, e != nullptr && e->value != nullptr ? PREF : 0};
    }
    if (in_b(LIST_B_S3_MANUAL, w)) {
        const bool bells = is_any(w, {"раззвъня", "прозвъня", "назвъня", "отзвъня", "намълча"});
        const bool stressable = get_ct_stress(w) >= 2 && !is_any(w, {"или"});
        return {bells ? COLOUR_UNKNOWN_NAME : 0x007F00, stressable ? PLAIN : 0};
    }
    return {COLOUR_UNKNOWN_NAME, PLAIN};
}

// How often the word stands in the text after a separator that ends in the mark and one more
// character, or, with `before` given, right after that word (joined by white space only).
std::uint32_t context_count(std::string_view word, std::string_view mark, std::string_view before) {
    // Each call walks the whole token array, so every row of the context table that matches an
    // entry costs one pass over the text.
    std::uint32_t n = 0;
    for (const sen_rec* r = tok_floor; r != tok_end; ++r) {
        const std::string_view w(sen_word(*r)), sep(sen_sep(*r));
        if (before.empty()) {
            // The last byte of the separator is left out of the match: for the mark ",", the
            // separator ", " has its comma at 2 - 1 - 1 = 0 and counts, a bare "," does not. The
            // size test comes first so that the subtraction cannot wrap below zero.
            if (compare_nocase(w, word) == 0 && sep.size() >= mark.size() + 1 &&
                sep.substr(sep.size() - mark.size() - 1, mark.size()) == mark)
                ++n;
        } else if (w == word && r != tok_floor && sen_word(r[-1]) == before &&
                   white_only(sep) != 0) {
            // The first token has no predecessor, so r is compared with tok_floor before r[-1] is
            // read.
            ++n;
        }
    }
    return n;
}

// The lines that count the telling contexts of a few short words whose stress depends on them.
void write_context_lines(platform::Pane* out, std::string_view w, std::uint32_t colour) {
    struct context {
        const char* entry;   // the list entry the line belongs to
        const char* word;    // the word counted
        const char* mark;    // its separator ends in the mark and one more character
        const char* before;  // or: the word right before it
        const char* pair;
        const char* fix;
    };
    // The entry only decides under which list line a row is printed: for "ама" the word counted is
    // "че". Rows with a preceding word match capitals exactly, so "но" and "Но" need a row each;
    // rows with a mark ignore case.
    static constexpr std::array<context, 14> contexts = {{
        {"те", "те", ",", "", "|, те |", " -> , т`е  | , т'е "},
        {"те", "те", "—", "", "|— те |", " -> — т`е  | — т'е "},
        {"ти", "ти", ",", "", "|, ти |", " -> , т`и  | , т'и "},
        {"ти", "ти", "—", "", "|— ти |", " -> — т`и  | — т'и "},
        {"я", "я", ",", "", "|, я |", " -> , `я  | , 'я "},
        {"я", "я", ".", "", "|. я |", " -> . `я  | . 'я "},
        {"я", "я", "!", "", "|! я |", " -> ! `я  | ! 'я "},
        {"я", "я", "?", "", "|? я |", " -> ? `я  | ? 'я "},
        {"я", "я", ";", "", "|; я |", " -> ; `я  | ; 'я "},
        {"я", "я", ":", "", "|: я |", " -> : `я  | : 'я "},
        {"я", "я", "", "но", "но я", " -> но `я | но 'я"},
        {"я", "я", "", "Но", "Но я", " -> Но `я | Но 'я"},
        {"ама", "че", "", "Ама", "Ама че", " -> `Ама че | 'Ама че"},
        {"ама", "че", "", "ама", "ама че", " -> `ама че | 'ама че"},
    }};
    // One entry may own several rows: "я" has eight. Each row with at least one hit gives its own
    // line, and rows without hits are silent.
    for (const context& c : contexts) {
        if (compare_nocase(w, utf8_to_cp1251(c.entry)) != 0) continue;
        const std::uint32_t n =
            context_count(utf8_to_cp1251(c.word), utf8_to_cp1251(c.mark), utf8_to_cp1251(c.before));
        if (n == 0) continue;
        std::vector<owned_part> parts;
        parts.push_back({utf8_to_cp1251(c.pair), COLOUR_UNKNOWN, Effect::bold});
        parts.push_back({"  " + std::to_string(n), COLOUR_COUNT_COLUMN, Effect::plain});
        parts.push_back({utf8_to_cp1251(c.fix), colour, Effect::plain});
        write_owned(out, parts);
    }
}

// The two headings of the list in stress mode: the words whose stress stays undecided, and the
// words with a stress.
void write_stress_headings(platform::Pane* out, std::span<const g_rec> records) {
    int n = 0, s = 0;
    std::uint64_t stressed = 0, others = 0, sixteen = 0;
    for (const g_rec& r : records) {
        // Entries with 0x7F are left out by the same rule as in the list loop, so the headings do
        // not count words that the list hides from the user.
        if (!maintainer_mode() && contains(r.str, MISSING_CHAR)) continue;
        ++n;
        if (stressed_entry(r.str)) {
            ++s;
            stressed += r.count;
        } else {
            others += r.count;
            if (one_of_sixteen(r.str)) sixteen += r.count;
        }
    }
    // s == n - 1 leaves one undecided word and s == n leaves none. Both take the singular wording
    // without a colon: 5 entries with 4 stressed give "1 " and that wording.
    const bool one = s == n || s == n - 1;
    char line[256];
    // The pair of numbers is the occurrences without the sixteen words, then all undecided ones:
    // 40 occurrences with 15 of those words give 25/40.
    std::snprintf(line, sizeof line, one ? "%d %s (%llu/%llu %s)" : "%d %s (%llu/%llu %s):", n - s,
                  lang_cp1251(one ? LANG_UNDECIDED_ONE : LANG_UNDECIDED).c_str(),
                  static_cast<unsigned long long>(others - sixteen),
                  static_cast<unsigned long long>(others), lang_cp1251(LANG_OCCURRENCES).c_str());
    write_heading(out, line, Effect::plain, 1);
    if (s == 1)
        std::snprintf(line, sizeof line, "1 %s (%llu %s)", lang_cp1251(LANG_STRESSED_ONE).c_str(),
                      static_cast<unsigned long long>(stressed),
                      lang_cp1251(LANG_OCCURRENCES).c_str());
    else
        std::snprintf(line, sizeof line, "%d %s (%llu %s):", s, lang_cp1251(LANG_STRESSED).c_str(),
                      static_cast<unsigned long long>(stressed),
                      lang_cp1251(LANG_OCCURRENCES).c_str());
    write_heading(out, line);
}
}  // namespace

// A word without Latin letters gets no note. Bytes that belong to neither alphabet, such as a
// hyphen, are in neither count: "стол" typed with a Latin c gives Cyrillic 3 and Latin 1.
std::string mixed_letters_note(std::string_view w) {
    if (HasLatin(w) == 0) return {};
    int cyrillic = 0, latin = 0;
    for (const char c : w) {
        cyrillic += is_member(ascii_cyrillic_rus, c) ? 1 : 0;
        latin += is_member(ascii_latin, c) ? 1 : 0;
    }
    char note[64];
    std::snprintf(note, sizeof note, " (mixed Cyrillic %i Latin %i)", cyrillic, latin);
    return note;
}

// One byte per token is taken off each pool before averaging: 10 tokens with 60 word bytes give
// (60 - 10) / 10 = 5.000. An empty first separator is left out of the average, so 18 separator
// bytes then give (18 - 10 + 1) / 9 = 1.000. That case divides by n - 1, so tokens must be at
// least 2.
std::string closing_statistics(std::uint64_t tokens, std::uint64_t estimate, std::size_t word_bytes,
                               std::size_t separator_bytes, bool first_separator_empty) {
    const auto n = static_cast<long double>(tokens);
    const long double words = (static_cast<long double>(word_bytes) - n) / n;
    const long double seps = first_separator_empty
                                 ? (static_cast<long double>(separator_bytes) - n + 1) / (n - 1)
                                 : (static_cast<long double>(separator_bytes) - n) / n;
    char line[192];
    std::snprintf(line, sizeof line,
                  "100.00%%  %llu / ~ %llu, average word length: %.3Lf; aver. space length: %.3Lf",
                  static_cast<unsigned long long>(tokens),
                  static_cast<unsigned long long>(estimate), words, seps);
    return line;
}

// The tests run from special to general: a character outside the code page, a very short word, a
// name, the rank scale, and last whether the word is listed. A name therefore never takes a colour
// from the scale.
std::uint32_t english_list_word_colour(std::string_view w) {
    if (contains(w, MISSING_CHAR)) return COLOUR_GREY;
    const bool listed = in_m(LIST_WL_ENGLISH, w);
    if (w.size() < 3) return listed ? 0x005000 : COLOUR_UNKNOWN;
    if (latin_name_of_two_or_more(w)) return listed ? 0x00E800 : COLOUR_UNKNOWN_NAME;
    const int rank = GetRankInt(w);
    struct step {
        int from;
        std::uint32_t colour;
    };
    // Must stay sorted from the highest rank down, because the loop takes the first step the rank
    // reaches: 30,000 fails 40,420 and stops at 28,008. A rank below 8,000 reaches no step and is
    // coloured by the list test at the end.
    static constexpr std::array<step, 7> steps = {{{97'243, 0x6699CC},
                                                   {78'724, 0xFF0099},
                                                   {57'843, 0xFFE600},
                                                   {40'420, 0xFF9800},
                                                   {28'008, 0xB24517},
                                                   {18'005, 0x319F71},
                                                   {8'000, 0x007F00}}};
    // Ranks of 500,000 and above are kept off the scale; otherwise they would all take the colour
    // of the first step.
    if (rank <= 499'999)
        for (const step& s : steps)
            if (rank >= s.from) return s.colour;
    return listed ? 0x005000 : COLOUR_UNKNOWN;
}

// Here n includes the r risky words, and t counts the occurrences of both kinds. An empty result
// tells the caller to write no heading.
std::u16string unknown_list_heading(int n, std::uint64_t t, int r, std::uint32_t first_count) {
    std::string line;
    if (r == 0) {
        // A single word seen once needs no summary above it.
        if (n == 1 && first_count < 2) return {};
        line = count_heading(n, lang_cp1251(n == 1 ? LANG_UNKNOWN_ONE : LANG_UNKNOWN), t);
    } else {
        // The risky words are taken out of the first number: n = 10 and r = 3 give "7 ... & 3
        // ...".
        const int plain = n - r;
        const std::string name = lang_cp1251(plain == 1 ? LANG_UNKNOWN_ONE : LANG_UNKNOWN);
        line = std::to_string(plain) + " " + name + " & " + std::to_string(r) + " " +
               lang_cp1251(r == 1 ? LANG_RISKY_ONE : LANG_RISKY) + " (" + std::to_string(t) + " " +
               lang_cp1251(LANG_OCCURRENCES) + "):";
    }
    return cp1251_to_utf16(line);
}

// in_text is the number of times the one suggestion stands in the text, or -1 when it does not;
// with several suggestions it plays no part.
std::uint32_t text_suggestion_colour(std::uint32_t count, bool several, int in_text) {
    if (several) return count >= 10 ? COLOUR_FOUND_PALE : COLOUR_UNKNOWN_RISKY;
    if (in_text < 0) return COLOUR_UNKNOWN_RISKY;
    // Pale when the spelling is used more than twice as often as its suggestion: 3 against 1 gives
    // 2 < 3, while 3 against 2 gives 4 and does not. The doubling is done in 64 bits so that it
    // cannot overflow.
    if (count >= 3 && static_cast<std::uint64_t>(in_text) * 2 < count) return COLOUR_FOUND_PALE;
    // The opposite case: a spelling used once against five or more uses of its suggestion.
    if (count == 1 && in_text >= 5) return COLOUR_UNKNOWN;
    return COLOUR_UNKNOWN_RISKY;
}

// Gives one bracketed group for each character, with its byte and its UTF-8 bytes in hex. "é",
// which Windows-1251 lacks, gives 0x7F followed by C3 A9.
std::string character_description(std::u16string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        std::size_t units = 1;
        // A high surrogate followed by a low one is taken as one character, so that its UTF-8 form
        // comes out whole. A surrogate standing alone stays a single unit.
        if (i + 1 < word.size() && word[i] >= 0xD800 && word[i] <= 0xDBFF &&
            word[i + 1] >= 0xDC00 && word[i + 1] <= 0xDFFF)
            units = 2;
        const std::u16string_view ch = word.substr(i, units);
        // The byte counts only if it converts back to the same character. For a pair it comes from
        // the first half alone, which is why exact also requires one unit.
        const unsigned char b = utf16_to_cp1251(ch[0]);
        const bool exact = units == 1 && cp1251_to_utf16(b) == ch[0];
        out += '[';
        out += exact ? static_cast<char>(b) : MISSING_CHAR;
        out += ' ';
        for (const char byte : utf16_to_utf8(ch)) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(byte));
            out += hex;
        }
        // Each hex pair ends in a blank; the last of these is turned into the bracket.
        out.back() = ']';
        out += ' ';
        // The loop adds one itself, so only the second unit of a pair is left to step over.
        i += units - 1;
        if (out.size() > DESCRIPTION_CUT) break;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void write_statistics(const engine_run& run) {
    // Fewer than two tokens would make closing_statistics divide by zero when the first separator
    // is empty, and without a word pool there are no sizes to take.
    if (token_no < 2 || run.array == nullptr || run.array->words == nullptr) return;
    const std::string line =
        closing_statistics(token_no, token_estimate,
                           static_cast<std::size_t>(run.array->words_next - run.array->words),
                           static_cast<std::size_t>(run.array->seps_next - run.array->seps),
                           tok_floor != tok_end && tok_floor->sep[0] == '\0');
    if (platform::is_window(run.label)) run.label->set_caption(cp1251_to_utf16(line));
}

void write_english_list(const engine_run& run) {
    if (gl_STRESS_MODE != 0 || gl_PARSE_LATIN_WORDS == 0 || token_no < 2) return;
    if (!has_records_or_pending(collectors_g3[G3_LATIN])) return;
    // Spellings that differ only in case are merged just when all Latin words are listed and case
    // is not asked for. The Finish call has to come before g_floor3 and g_nd3 are read below.
    const bool merge_case = gl_ENGLIST_ALL != 0 && gl_ENGLIST_CASE == 0;
    if (gl_ENGLIST_ALPHABETICALLY != 0)
        merge_case ? FinishGmakeAlphaCase3(G3_LATIN) : FinishGmakeAlpha3(G3_LATIN);
    else
        merge_case ? FinishGmakeCase3(G3_LATIN) : FinishGmake3(G3_LATIN);
    platform::Pane* out = run.out;
    // Tested after the Finish call, so the collector is finished even when there is no pane to
    // write to.
    if (!platform::is_window(out)) return;
    KivShowMessage(out, "", 1);
    const bool maintainer = maintainer_mode();
    // These are pointers into the collector, so its records must not be moved until the list is
    // written. The filter runs once here, and the total, the heading and the loop all use the same
    // entries.
    std::vector<const g_rec*> entries;
    for (const g_rec& r : records_of(g_floor3[G3_LATIN], g_nd3[G3_LATIN]))
        if (maintainer || !contains(r.str, MISSING_CHAR)) entries.push_back(&r);
    std::uint64_t total = 0;
    bool count_column = false;
    for (const g_rec* r : entries) {
        total += r->count;
        // One word seen twice is enough to give every line its count.
        count_column |= r->count >= 2;
    }
    // Taken before the heading is written, so the anchor marks the start of the list with its
    // heading.
    gl_report_anchor = out->length();
    const auto n = static_cast<int>(entries.size());
    if (n >= 2)
        write_heading(
            out,
            count_heading(n, lang_cp1251(gl_ENGLIST_ALL != 0 ? LANG_LATIN_ALL : LANG_LATIN_UNKNOWN),
                          total));
    else if (n == 1 && entries.front()->count >= 2)
        write_heading(out, count_heading(n, lang_cp1251(LANG_LATIN_UNKNOWN), total));
    SavedFile freq, freq2;
    const bool to_files = gl_ENGLIST_GENARATE_FILE != 0;
    if (to_files) {
        freq = generate_file_from_dropped_or_predifined("FREQ");
        freq2 = generate_file_from_dropped_or_predifined("FREQ2");
    }
    // From here on there is no early return: the redraw held here must be given back at the end.
    const bool redraw = hold_redraw(out);
    const bool numbered =
        entries.size() >= LIST_NUMBERED_FROM && gl_MISSING_LIST_IS_NOT_NUMBERED == 0;
    int handled = 0;
    for (int i = 0; i < n; ++i) {
        const g_rec& r = *entries[static_cast<std::size_t>(i)];
        const unsigned number = static_cast<unsigned>(i) + 1;
        pump(i);
        if (number % WORD_LIST_PROGRESS_EVERY == 0)
            progress(run.windows.status, "Latin", static_cast<int>(number), n);
        const std::string_view w(r.str);
        // The totals and the heading above were made before this test, so they include the entries
        // skipped here.
        if (english_entry_skipped(w)) continue;
        ++handled;
        const bool grey = contains(w, MISSING_CHAR);
        std::uint32_t explanation_colour = 0;
        std::string explanation = english_explanation(w, explanation_colour);
        std::string number_text = numbered ? std::to_string(number) + ". " : std::string();
        std::string count_text = count_column ? "  " + std::to_string(r.count) : std::string();
        std::string rest = " -> " + explanation;
        // An empty explanation leaves " -> ", which loses its last blank.
        if (!rest.empty() && rest.back() == ' ') rest.pop_back();
        // With files asked for, the entries go to the files alone and the pane gets only the
        // heading.
        if (to_files) {
            if (number % FREQ_PROGRESS_EVERY == 0) {
                char line[64];
                std::snprintf(line, sizeof line, "printing in FREQ: %d", static_cast<int>(number));
                show_status_line(run.windows.status, line);
            }
            // The first file always carries the count, the second the same text as a pane line,
            // where number and count depend on the options.
            write_file_line(freq.get(), std::string(w) + " " + std::to_string(r.count));
            write_file_line(freq2.get(), number_text + std::string(w) + count_text + rest);
            continue;
        }
        std::vector<owned_part> parts;
        parts.push_back({number_text, COLOUR_LIST_NUMBER, Effect::plain});
        parts.push_back({std::string(w), english_list_word_colour(w), Effect::bold});
        parts.push_back({count_text, grey ? COLOUR_GREY : COLOUR_COUNT_COLUMN, Effect::plain});
        parts.push_back({rest, grey ? COLOUR_GREY : explanation_colour, Effect::plain});
        const std::int32_t start = write_owned(out, parts);
        if (w.size() >= 2 && is_in_hard(w) != nullptr) {
            // Points at the second letter of the word: after "12. " that is start + 4 + 1. The
            // size test above makes sure there is one.
            const std::int32_t at = start + pane_units(number_text) + 1;
            colour_report_range(out, at, at + 1, 0x0055FF, Effect::colour_only);
        }
    }
    if (to_files) {
        // Committed once, after the last entry, so both files are complete by then.
        freq.commit();
        freq2.commit();
    }
    if (handled > 0) KivShowMessage(out, "", 1);
    show_status_line(run.windows.status, "");
    give_back_redraw(out, redraw);
}

void write_unknown_list(const engine_run& run) {
    if (token_no < 2 || !has_records_or_pending(collector_g)) return;
    // As in the English list, case is merged only when every word is treated as unknown and
    // gl_TREAT_AS_UNKNOWN_CASE is 0. The Finish call must run before g_floor and g_nd are read.
    const bool merge_case = gl_TREAT_AS_UNKNOWN != 0 && gl_TREAT_AS_UNKNOWN_CASE == 0;
    if (gl_PRINT_UNKNOWN_ALPHABETICALLY != 0)
        merge_case ? FinishGmakeAlphaCase() : FinishGmakeAlpha();
    else
        merge_case ? FinishGmakeCase() : FinishGmake();
    platform::Pane* out = run.out;
    if (!platform::is_window(out)) return;
    const bool stress = gl_STRESS_MODE != 0;
    const bool plain_check = !stress && !run.windows.word_input_open;
    const bool maintainer = maintainer_mode();
    const std::span<const g_rec> records = records_of(g_floor, g_nd);
    int n = 0, risky = 0;
    std::uint64_t total = 0;
    bool count_column = false;
    for (const g_rec& r : records) {
        if (!maintainer && contains(r.str, MISSING_CHAR)) continue;
        ++n;
        total += r.count;
        count_column |= r.count >= 2;
        // Only the heading uses this number. With the option set it stays 0, and the heading takes
        // its form without risky words.
        if (gl_DO_NOT_SHOW_RISKY_BG_WORDS == 0 &&
            (in_b(LIST_B_BULGARIAN_RISK, r.str) || in_b(LIST_B_S_SINGLE, r.str)))
            ++risky;
    }
    KivShowMessage(out, "", 1);
    gl_report_anchor = out->length();
    if (stress) {
        // Leaves before the redraw is held, so there is nothing to give back.
        if (gl_UNKNOWN_STRESS_LIST == 0) return;
        write_stress_headings(out, records);
    }
    if (!stress) {
        const std::u16string head =
            gl_TREAT_AS_UNKNOWN != 0
                ? cp1251_to_utf16(count_heading(n, lang_cp1251(LANG_ALL_WORDS), total))
                : unknown_list_heading(n, total, risky,
                                       records.empty() ? 0 : records.front().count);
        // An empty heading is the case of a single word seen once; no line is written for it.
        if (!head.empty()) write_report_line_w(out, head, COLOUR_HEADING, Effect::plain, 2);
    }
    const bool redraw = hold_redraw(out);
    const bool numbered =
        records.size() >= LIST_NUMBERED_FROM && gl_MISSING_LIST_IS_NOT_NUMBERED == 0;
    int written = 0;
    unsigned number = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const g_rec& r = records[i];
        const std::string_view w(r.str);
        if (!maintainer && contains(w, MISSING_CHAR)) continue;
        // Skipped before the number is raised, so the numbers in this list run without gaps.
        if (gl_SKIP_STRESSED != 0 && stressed_entry(w)) continue;
        pump(static_cast<int>(i));
        if (i % WORD_LIST_PROGRESS_EVERY == 0)
            progress(run.windows.status, "bg", static_cast<int>(i),
                     static_cast<int>(records.size()));
        ++number;
        // Made anew for each word, so that the colour and Latin flag of one entry cannot reach the
        // next.
        lensug_result result;
        std::string suggestion = checked_suggestion(w, result);
        std::uint32_t suggestion_colour = result.colour;
        // Adds to the suggestion in place, so the order of the calls is the order of the marks on
        // the line. A list that is not loaded gives no mark.
        const auto tag = [&](int list, const char* text) {
            if (b_loaded(list) && in_b(list, w)) suggestion += text;
        };
        if (b_loaded(LIST_B_S_SINGLE) && in_b(LIST_B_S_SINGLE, w))
            suggestion += maintainer ? " (single)" : " (risk)";
        tag(LIST_B_S_RISK, " (+)");
        tag(LIST_B_S_UNSORTED, " (uns)");
        tag(LIST_B_S_ALT, " (alt)");
        if (maintainer) tag(LIST_B_S_BROKEN, " (br\xEEk\xE5n)");
        if (b_loaded(LIST_B_S_DIAL) && in_b(LIST_B_S_DIAL, w)) {
            // The maintainer sees for each such word whether the main list has it as well, "(d+)"
            // or "(dial)". Anyone else gets a mark only when the main list lacks it. The two
            // groups of tests below follow the same pattern.
            const bool dialect = in_b(LIST_B_BULGARIAN_DIALECT, w);
            suggestion +=
                maintainer ? (dialect ? " (d+)" : " (dial)") : (dialect ? "" : " (dialect)");
        }
        tag(LIST_B_S_SF, " (sf)");
        if (b_loaded(LIST_B_S_MISS_FAST) && in_b(LIST_B_S_MISS_FAST, w)) {
            const bool listed = in_b(LIST_B_BULGARIAN_MISS_FAST, w);
            suggestion += maintainer ? (listed ? " (mf+)" : " (mf-)") : (listed ? "" : " (mf)");
            // Replaces the colour of the word check in a plain check only; in stress mode, or with
            // the word input open, that colour stays.
            if (plain_check) suggestion_colour = COL_MISSPELLING;
        }
        if (b_loaded(LIST_B_S_MISSPELLING) && in_b(LIST_B_S_MISSPELLING, w)) {
            const bool listed = in_b(LIST_B_BULGARIAN_MISSPELLING, w);
            suggestion += maintainer ? (listed ? " (miss+)" : " (miss-)") : (listed ? "" : " (ms)");
            if (plain_check) suggestion_colour = COL_MISSPELLING;
        }
        if (maintainer) tag(LIST_B_S_LOG3, " (log3)");
        if (gl_BG_CORPUS != 0) {
            std::string corpus;
            if (rank5000corpus(w, corpus) != 0) suggestion += " (" + corpus + ")";
        }
        const bool grey = contains(w, MISSING_CHAR);
        const bool risky_word = in_b(LIST_B_BULGARIAN_RISK, w) || in_b(LIST_B_S_SINGLE, w);
        // Outside stress mode the first match decides, so a risky word of two bytes keeps
        // COLOUR_UNKNOWN and a capitalised risky word gets the risky colour, not that of a name.
        std::uint32_t word_colour = COLOUR_UNKNOWN;
        std::uint32_t stress_letter_colour = 0;
        if (stress)
            std::tie(word_colour, stress_letter_colour) = stress_entry_colours(w, result);
        else if (grey)
            word_colour = COLOUR_GREY;
        else if (contains(w, '`'))
            word_colour = 0x888888;
        else if (w.size() < 3)
            word_colour = COLOUR_UNKNOWN;
        else if (risky_word)
            word_colour = COLOUR_UNKNOWN_RISKY;
        else if (maintainer && in_b(LIST_B_S_UNSORTED, w))
            word_colour = 0xFF0099;
        else if (maintainer && in_b(LIST_B_S_LOG3, w))
            word_colour = 0x648C0F;
        else if (cyrillic_capitalised(w))
            word_colour = COLOUR_UNKNOWN_NAME;
        const std::string number_text = numbered ? std::to_string(number) + ". " : std::string();
        const std::string count_text =
            count_column ? "  " + std::to_string(r.count) : std::string();
        std::vector<owned_part> parts;
        parts.push_back({number_text, COLOUR_LIST_NUMBER, Effect::plain});
        parts.push_back({std::string(w), word_colour, Effect::bold});
        parts.push_back({count_text, grey ? COLOUR_GREY : COLOUR_COUNT_COLUMN, Effect::plain});
        parts.push_back({suggestion, grey ? COLOUR_GREY : suggestion_colour, Effect::plain});
        const std::int32_t start = write_owned(out, parts);
        // The ranges coloured below count from here, one pane position for each byte of the word,
        // as Windows-1251 has one byte per character.
        const std::int32_t word_at = start + pane_units(number_text);
        // In stress mode the colour from stress_entry_colours decides, and 0 means none. Otherwise
        // the word needs three bytes and neither 0x7F nor a mark already written in it.
        if (stress ? stress_letter_colour != 0 : w.size() >= 3 && !grey && !contains(w, '`')) {
            std::uint32_t colour = stress_letter_colour;
            int first = -1, second = -1;
            // Called for the colour alone: first and second are not read, and the places come from
            // get_preferred_stress_offset.
            if (!stress) get_char_color_and_offset(w, colour, first, second);
            int pref_second = -1;
            const int pref_first = get_preferred_stress_offset(w, pref_second);
            // A word may have two stresses. An offset that is negative or past the end means there
            // is nothing to colour there.
            for (const int at : {pref_first, pref_second})
                if (at >= 0 && at < static_cast<int>(w.size()))
                    colour_report_range(out, word_at + at, word_at + at + 1, colour, Effect::bold);
        }
        // Done after the stress letters, so a Latin letter that also carries the stress ends up in
        // the Latin colour.
        if (result.has_latin != 0)
            for (std::size_t k = 0; k < w.size(); ++k)
                if (is_member(ascii_latin, w[k]))
                    colour_report_range(out, word_at + static_cast<std::int32_t>(k),
                                        word_at + static_cast<std::int32_t>(k) + 1,
                                        COLOUR_LATIN_LETTER, Effect::bold);
        if (stress) write_context_lines(out, w, grey ? COLOUR_GREY : suggestion_colour);
        ++written;
    }
    if (written > 0) KivShowMessage(out, "", 1);
    show_status_line(run.windows.status, "");
    give_back_redraw(out, redraw);
}

void write_non_ansi_list(const engine_run& run) {
    if (!has_records_or_pending(collectors_g4[G4_NON_ANSI])) return;
    // Turns the pending words into records, so it stands before g_floor4 and g_nd4 are read.
    FinishGmakeCase4(G4_NON_ANSI);
    platform::Pane* out = run.out;
    if (!platform::is_window(out)) return;
    write_report_line_w(out,
                        u"думи с нестандартни букви (тоест липсващи в българския набор от "
                        u"символи Windows-1251)",
                        COLOUR_HEADING, Effect::bold, 1);
    unsigned number = 0;
    bool any = false;
    for (const g_rec& r : records_of(g_floor4[G4_NON_ANSI], g_nd4[G4_NON_ANSI])) {
        ++number;
        any = true;
        // This slot holds UTF-8, unlike the other lists, because its words do not fit
        // Windows-1251.
        const std::u16string w = utf8_to_utf16(r.str);
        std::string ansi;
        // A strict rendering, unit by unit: a byte is kept only if it converts back to the same
        // unit. A surrogate pair therefore gives two 0x7F bytes.
        for (const char16_t c : w) {
            const unsigned char b = utf16_to_cp1251(c);
            ansi += cp1251_to_utf16(b) == c ? static_cast<char>(b) : MISSING_CHAR;
        }
        const std::string ansi2 = utf16_to_cp1251_default(w, MISSING_CHAR);
        const std::string description = character_description(w);
        // The closing bracket here belongs to the " (" that each use below writes in front.
        const std::string renderings =
            "ANSI: " + ansi + ", ANSI2: " + ansi2 + ", " + description + ")";
        std::string rest;
        // The main English list is asked first, and the second only when it gave nothing. Both
        // answers come through the globals gl_suggest_ct and spelling_sh, so each must be read
        // before the next call. If rest stays empty the general check takes over.
        if (HasEnglishCharsOnlyFullstopUnicode(ansi) != 0) {
            spellcheck(ansi, list_records(m_glob[LIST_WL_ENGLISH]));
            if (gl_suggest_ct > 0 && !spelling_sh.empty()) {
                rest = " -> " + spelling_sh + " (" + renderings;
            } else if (m_glob[LIST_WL_ENGLISH2].count > 0) {
                spellcheck(ansi, list_keys(m_glob[LIST_WL_ENGLISH2]));
                if (gl_suggest_ct > 0 && !spelling_sh.empty())
                    rest = " -> " + spelling_sh + " (Eng2, " + renderings;
            }
        }
        if (rest.empty()) {
            lensug_result result;
            std::array<char, GLSUG_SIZE> text{};
            const std::int32_t length = get_lensug(ansi, text, result);
            // A negative length is taken as 0, so only the renderings in brackets follow the word.
            rest = std::string(text.data(), static_cast<std::size_t>(std::max(length, 0))) + " (" +
                   renderings;
        }
        const std::u16string number_text = gl_MISSING_LIST_IS_NOT_NUMBERED == 0
                                               ? cp1251_to_utf16(std::to_string(number) + ". ")
                                               : std::u16string();
        const std::u16string count_text = cp1251_to_utf16("  " + std::to_string(r.count));
        const std::u16string rest_text = cp1251_to_utf16(rest);
        // Read before the line is written, because the colouring afterwards needs the place where
        // it starts. The line goes out whole in UTF-16, since the word holds characters the byte
        // routines cannot carry.
        const std::int32_t start = out->length();
        KivShowMessageW(out, number_text + w + count_text + rest_text, 1);
        std::int32_t at = start;
        // Each call moves the position on by the length of its piece, so the calls must follow the
        // order in which the pieces were joined. Lengths are UTF-16 units: "1. " takes 3, and the
        // word starts at start + 3.
        const auto colour = [&](std::size_t units, std::uint32_t c, Effect e) {
            colour_report_range(out, at, at + static_cast<std::int32_t>(units), c, e);
            at += static_cast<std::int32_t>(units);
        };
        colour(number_text.size(), COLOUR_LIST_NUMBER, Effect::plain);
        colour(w.size(), COLOUR_UNKNOWN, Effect::bold);
        colour(count_text.size(), COLOUR_COUNT_COLUMN, Effect::plain);
        colour(rest_text.size(),
               rest.find("no suggestions") != std::string::npos ? COLOUR_GREY : 0x007F00,
               Effect::plain);
    }
    if (any) KivShowMessage(out, "", 1);
}

void write_text_suggestions(const engine_run& run) {
    if (gl_SHOW_SUGGESTIONS_FROM_TEXT == 0 || gl_STRESS_MODE != 0 || run.windows.word_input_open ||
        token_no < 2)
        return;
    // There is no Finish call here, so only records finished earlier are seen; without them
    // nothing is written.
    if (g_floor == nullptr || g_nd == g_floor) return;
    platform::Pane* out = run.out;
    if (!platform::is_window(out)) return;
    // Sorts the collector itself, so the order left by the Finish call is gone for later readers.
    // It moves the records, and so stands before the span is taken and the index is built.
    std::sort(g_floor, g_nd,
              [](const g_rec& a, const g_rec& b) { return std::strcmp(a.str, b.str) < 0; });
    const std::span<const g_rec> records = records_of(g_floor, g_nd);
    // Each misspelling's candidates are looked up among these words: through a hash table.
    const text_words_indexed indexed;
    bool count_column = false;
    for (const g_rec& r : records) count_column |= r.count >= 2;
    const bool maintainer = maintainer_mode();
    const bool numbered =
        records.size() >= LIST_NUMBERED_FROM && gl_MISSING_LIST_IS_NOT_NUMBERED == 0;
    const bool redraw = hold_redraw(out);
    unsigned number = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const g_rec& r = records[i];
        const std::string_view w(r.str);
        pump(static_cast<int>(i));
        if (i % WORD_LIST_PROGRESS_EVERY == 0)
            progress(run.windows.status, "Intertext", static_cast<int>(i),
                     static_cast<int>(records.size()));
        if (!maintainer && contains(w, MISSING_CHAR)) continue;
        if (w.size() <= 1 || in_b(LIST_B_BULGARIAN_RISK, w) ||
            in_b(LIST_B_BULGARIAN_MISSPELLING, w) || in_b(LIST_B_BULGARIAN_MISS_FAST, w) ||
            in_b(LIST_B_BULGARIAN_SYNONYM, w) || in_b(LIST_B_BULGARIAN_DIALECT, w))
            continue;
        spellcheck_bg(0, w);
        // A copy, because spelling_sh is shared by the suggestion routines and is filled anew for
        // each word.
        const std::string suggestions = spelling_sh;
        if (gl_suggest_ct <= 0 || suggestions.empty()) continue;
        const bool several = gl_suggest_ct > 1;
        // One suggestion of a single byte is not worth a line; several are shown whatever their
        // length.
        if (!several && suggestions.size() == 1) continue;
        // Written at the first hit, so a text without suggestions gets no heading and, with number
        // still 0, no closing blank line.
        if (number == 0) write_heading(out, lang_cp1251(LANG_FROM_TEXT) + ":");
        ++number;
        std::string rest;
        // Stays -1 when there are several suggestions or when the one is not among the words; the
        // colour choice below reads both cases.
        int in_text = -1;
        if (several) {
            // If ranking the suggestions gives no text, they are shown as they came.
            add_rank_to_all_sugg(suggestions, rest);
            if (rest.empty()) rest = suggestions;
        } else {
            // The words are indexed: one lookup, where reading them through cost a misspelt
            // text's thousands of words each.
            if (const g_rec* found = find_text_word(suggestions); found != nullptr) {
                // A suggestion that stands seven times among the words is followed by "(7)", one
                // that is not there by "(?)".
                in_text = static_cast<int>(found->count);
                rest = suggestions + " (" + std::to_string(in_text) + ")";
            } else {
                rest = suggestions + " (?)";
            }
        }
        if (gl_BG_CORPUS != 0) {
            std::string corpus;
            if (rank5000corpus(w, corpus) != 0) rest += " (" + corpus + ")";
        }
        rest += mixed_letters_note(w);
        const bool grey = contains(w, MISSING_CHAR);
        const std::uint32_t word_colour =
            grey ? COLOUR_GREY : text_suggestion_colour(r.count, several, in_text);
        std::vector<owned_part> parts;
        parts.push_back({numbered ? std::to_string(number) + ". " : std::string(),
                         COLOUR_LIST_NUMBER, Effect::plain});
        add_word_parts(w, word_colour, parts);
        parts.push_back({count_column ? "  " + std::to_string(r.count) : std::string(),
                         grey ? COLOUR_GREY : COLOUR_COUNT_COLUMN, Effect::plain});
        parts.push_back({" -> " + rest, grey ? COLOUR_GREY : 0x007F00, Effect::plain});
        write_owned(out, parts);
    }
    if (number > 0) KivShowMessage(out, "", 1);
    show_status_line(run.windows.status, "");
    give_back_redraw(out, redraw);
}
