// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/phrase_logs.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/window_handles.h"
#include "foundation/files/folders.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/token_context.h"
#include "foundation/text/token_patterns.h"
#include "foundation/text/tokens.h"
#include "grammar/context_snippet.h"
#include "morphology/agreement.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "morphology/lemma_sets.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "stress/context/verb_after_da.h"
#include "tools/book_files.h"
#include "tools/phrase_data.h"
#include "tools/phrase_log_data.h"
#include "tools/phrase_study.h"
#include "tools/text_study.h"

namespace {

namespace ld = phrase_log_data;

// The lemmas of the word two before that DALI reads.
constexpr std::size_t DALI_LEMMAS = 8;
// The closing count's steps, highest first.
constexpr std::array<int, 5> CLOSING_STEPS = {200, 100, 50, 20, 10};

// Linear search with phrase_is as the equality test, so how two words compare is decided there and
// the first hit ends the search.
template <std::size_t N>
bool is_any(std::string_view w, const std::array<const char*, N>& words) {
    for (const char* x : words)
        if (phrase_is(w, x)) return true;
    return false;
}

// One call's walk: the token in hand and its neighbours.
struct log_walk {
    const sen_array* array = nullptr;
    // Count of records from floor to nd, so valid indexes run from 0 to end - 1. It stays 0 for an
    // array with no records, and the walks then do nothing.
    std::ptrdiff_t end = 0;
    std::ptrdiff_t i = 0;
    // Views into the records of the array, not copies. They describe index i only after take() has
    // run for it.
    std::string_view word, sep, prev, prev_sep, prev2, next;
    // Tells a missing word two before (i below 2) from one that is present but empty, since prev2
    // is an empty view in both cases.
    bool has_prev2 = false;
    int n = 0;  // occurrences written in the call

    // pos(1) is the previous word. The index is not checked, so a caller stepping back must have i
    // at least as large as back.
    sen_pos pos(std::ptrdiff_t back = 0) const { return {array, i - back}; }
    // An index outside the array gives an empty view, which lets take() read i - 2 and i + 1 at
    // both ends of the text without tests of its own.
    std::string_view word_at(std::ptrdiff_t at) const {
        return at < 0 || at >= end ? std::string_view() : sen_word(array->floor[at]);
    }
    std::string_view sep_at(std::ptrdiff_t at) const {
        return at < 0 || at >= end ? std::string_view() : sen_sep(array->floor[at]);
    }
    // Must run after every change of i and before any test on the fields. A separator belongs in
    // front of its word: sep stands between prev and word, prev_sep between prev2 and prev.
    void take() {
        word = word_at(i);
        sep = sep_at(i);
        prev = word_at(i - 1);
        prev_sep = sep_at(i - 1);
        prev2 = word_at(i - 2);
        has_prev2 = i - 2 >= 0;
        next = word_at(i + 1);
    }
    // The separator before the previous word is blank and a word two before exists.
    bool joined_before() const { return phrase_blank_sep(prev_sep) && has_prev2; }
};

const sen_array* array_of(platform::Pane* pane) {
    const bool small = pane != nullptr && (pane == hAddReShortCopy || pane == hAddReShort);
    return small ? &sen_small : &sen_right;
}

// Picks the array and resets gl_log_fn to the book's name with a leading space, cut to its limit.
// When the option is off it returns false before touching gl_log_fn, and the caller must stop
// there.
bool start_call(platform::Pane* pane, log_walk& w) {
    w.array = array_of(pane);
    if (OP[OPT_LOAD_BG].value == 0) return false;
    gl_log_fn = " " + gl_fn_bulk3;
    phrase_cut(gl_log_fn, PHRASE_LOG_FN_MAX);
    w.end = w.array->floor == nullptr ? 0 : w.array->nd - w.array->floor;
    return true;
}

// Fills the shared buffer gl_get_context_string and returns a copy, so a caller's context survives
// later calls that refill the buffer.
std::string marked_context(const log_walk& w) {
    get_context_string(PHRASE_LOG_BEFORE, PHRASE_LOG_AFTER, w.pos(), 1, 1, gl_get_context_string);
    return gl_get_context_string;
}

// A log that is not open is skipped silently, so callers need not test the handle. The flush hands
// each line over at once instead of leaving it in the stdio buffer.
void put_line(std::FILE* log, const std::string& line) {
    if (log == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), log);
    std::fflush(log);
}

// The mark and tag of a line that is the count-th of its kind.
std::string mark(int count) { return count <= 1 ? "" : "- "; }
// Only the first line of its kind carries the book name. Later ones carry the dash of mark()
// instead, so a line never has both.
std::string tag(int count) { return count <= 1 ? gl_log_fn : std::string(); }

std::string word_line(int count, std::string_view prev, std::string_view target,
                      const std::string& context) {
    return mark(count) + std::string(prev) + " " + std::string(target) + " \t" + context +
           tag(count) + "\r\n";
}
std::string three_word_line(int count, std::string_view prev2, std::string_view prev,
                            std::string_view target, const std::string& context) {
    return mark(count) + std::string(prev2) + " " + std::string(prev) + " " + std::string(target) +
           " \t" + context + tag(count) + "\r\n";
}
std::string short_line(int count, std::string_view text, const std::string& context) {
    return mark(count) + " " + std::string(text) + " \t" + context + tag(count) + "\r\n";
}
// The first record of a call is followed by an empty line that sets it apart from the rest.
std::string corpus_line(const std::string& context, bool first) {
    return context + "\r\n" + (first ? "\r\n" : "");
}

// Writes just the highest step reached: 60 occurrences give "50+ (60)", and fewer than 10 give
// nothing.
void closing_count(int n) {
    if (gl_fl_spell_log_PHRASE_ALL == nullptr) return;
    for (const int step : CLOSING_STEPS) {
        if (n < step) continue;
        std::fprintf(gl_fl_spell_log_PHRASE_ALL, "%d+ (%d)\r\n", step, n);
        return;
    }
}

// Lines counted per log, for the logs whose first line is their own.
class log_counts {
public:
    // Counts by file handle. The first line for a handle gets 1, hence the book name and no dash,
    // whatever the call's overall count is by then.
    int next(std::FILE* log) {
        for (auto& [f, count] : counts_)
            if (f == log) return ++count;
        counts_.emplace_back(log, 1);
        return 1;
    }

private:
    std::vector<std::pair<std::FILE*, int>> counts_;
};

bool adverb(std::string_view w) { return TypeHas(w, ROW_ADVERB) != 0; }

// True for a word that find_bgmul does not find, whose length po_nai leaves unchanged and which
// starts with a Cyrillic capital. The empty test has to come first because w[0] is read at the
// end.
bool unknown_capital(std::string_view w) {
    return !w.empty() && find_bgmul(w) == nullptr && po_nai(w).size() == w.size() &&
           is_member(ascii_cyrillic_upper, w[0]);
}

bool definite_noun(std::string_view w) {
    return IsOnlyAsciiType(w, ascii_noun) != 0 && IsNounEdinChisloChlenuvano(w) != 0;
}

// Decides whether the previous word sends the occurrence to the verb log. It has to pass as a verb
// by type or by list, then survive each exclusion; the last two tests look at the target's case
// and at the word after it.
bool verb_rule(const log_walk& w) {
    const std::string_view p = w.prev;
    const bool verb =
        IsTypeVerbOnly(p) != 0 || is_any(p, ld::PH_VERB_WORDS) || is_any(p, ld::PH_VERB_STRESSED);
    if (!verb) return false;
    // PH_IMALI is let through even though TypeVerb_NO_PRICH gives 0 for it.
    if (TypeVerb_NO_PRICH(p) == 0 && !phrase_is(p, ld::PH_IMALI)) return false;
    if (TypeHas(p, ROW_142) != 0 || TypeHas(p, ROW_143) != 0) return false;
    std::string lemma;
    GetBgLemma(p, -1, lemma);
    if (phrase_is(lemma, ld::PH_MOGA)) return false;
    // The patterns are matched at the previous word's position, not at the target's.
    for (const char* pattern : ld::PH_VERB_EXCLUDED)
        if (iz2(w.pos(1), pattern) != 0) return false;
    // The target must start with a lower-case letter or be wholly upper case. A word with just its
    // first letter capital is refused.
    const bool lower = !w.word.empty() && is_member(ascii_lower, w.word[0]);
    if (!lower && is_all_upper(w.word) == 0) return false;
    return w.next.empty() || !phrase_is(w.next, ld::W_LI);
}

// Chooses one log by the words before the target. The first test that holds wins, so the order is
// part of the rule: a word in both LIST_B_BULGARIAN_192_VERB and the verb rule goes to PREP. What
// nothing claims goes to the general log.
std::FILE* phrase_log_after_blank(const log_walk& w) {
    const std::string_view p = w.prev;
    const std::string_view p2 = w.prev2;
    // Lets a test look past an adverb or W_LI to the word two before, provided only a blank
    // separates the two.
    const bool through = w.joined_before() && (adverb(p) || phrase_is(p, ld::W_LI));
    if (is_any(p, ld::PH_GO)) return gl_fl_spell_log_PHRASE_GO;
    // Three ways in: the previous word itself, a PH_KOITO_ADVERB word followed by an adverb, or
    // PH_KOI followed by an adverb or W_LI. The middle one does not accept W_LI.
    if (is_any(p, ld::PH_KOITO) ||
        (w.joined_before() && adverb(p) && is_any(p2, ld::PH_KOITO_ADVERB)) ||
        (through && phrase_is(p2, ld::PH_KOI)))
        return gl_fl_spell_log_PHRASE_KOITO;
    if (list_holds(LIST_B_BULGARIAN_192_VERB, p)) return gl_fl_spell_log_PHRASE_PREP;
    if (verb_rule(w)) return gl_fl_spell_log_PHRASE_VERB;
    if (is_any(p, ld::PH_SESI)) return gl_fl_spell_log_PHRASE_SESI;
    if (is_any(p, ld::PH_TOI) || (through && is_any(p2, ld::PH_TOI)))
        return gl_fl_spell_log_PHRASE_TOI;
    if (phrase_is(p, ld::PH_I)) return gl_fl_spell_log_PHRASE_I;
    if (unknown_capital(p) || (through && unknown_capital(p2))) return gl_fl_spell_log_PHRASE_NOBG;
    if (IsTypeNameOnly(p) != 0 || (through && IsTypeNameOnly(p2) != 0))
        return gl_fl_spell_log_PHRASE_NAME;
    if (definite_noun(p)) return gl_fl_spell_log_PHRASE_CHLEN;
    // Reached only when the previous word is not itself a definite noun, so CHLEN takes precedence
    // over CHLEN2.
    if (through && definite_noun(p2)) return gl_fl_spell_log_PHRASE_CHLEN2;
    return gl_fl_spell_log_PHRASE;
}

// Accepts exactly a comma and one blank, or a closing quote, a comma and one blank. A bare "," or
// a comma with a longer tail is not this form. 0xA0 is the no-break space of Windows-1251, and the
// cast is needed because char may be signed.
bool comma_form(std::string_view sep) {
    const auto blank = [](char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; };
    if (sep.size() == 2) return sep[0] == ',' && blank(sep[1]);
    if (sep.size() == 3)
        return is_member(ascii_right_quote, sep[0]) && sep[1] == ',' && blank(sep[2]);
    return false;
}

// The cut file: every marked record, and the separator after each marked stretch closed by "|".
void write_cut(std::FILE* f, const sen_array& a, std::ptrdiff_t studied) {
    // Indexes past the studied range or past pocket2 count as unmarked, so a stretch that reaches
    // the limit still gets closed.
    const auto marked = [&](std::ptrdiff_t i) {
        return i < studied && static_cast<std::size_t>(i) < pocket2.size() &&
               pocket2[static_cast<std::size_t>(i)] != 0;
    };
    for (std::ptrdiff_t i = 0; i < studied; ++i) {
        if (!marked(i)) continue;
        const sen_rec& r = a.floor[i];
        // The separator goes first because it is the one in front of the word. With 3, 4 and 5
        // marked and 6 not, the three are written in full, then the separator of 6 and "|".
        std::fprintf(f, "%s%s", r.sep, r.word);
        if (marked(i + 1)) continue;
        const sen_rec& after = a.floor[i + 1];
        if (sen_sep(after).empty())
            std::fputs(" |", f);
        else
            std::fprintf(f, "%s|", after.sep);
    }
}

// The words before the target that choose a log of PUNC_phrase_CHUVALA, in the order they are
// tried; after_i: the word two before, after an "и" joined to it.
struct chuvala_rule {
    std::span<const char* const> words;
    // The address of the global handle, not its value. The rules table is built once, while the
    // log behind the variable may be opened or replaced later.
    std::FILE** log;
    // True writes the line through short_line, false through three_word_line.
    bool short_form;
    bool after_i;
};

// The span points at the caller's pointer rather than a copy, so that pointer must outlive the
// span. The static table depends on this.
std::span<const char* const> one_word(const char* const& word) { return {&word, 1}; }

// Returns the first rule that matches, or null when none does and the caller must go on to its
// type tests.
const chuvala_rule* chuvala_rule_for(const log_walk& w) {
    static const std::array<chuvala_rule, 12> rules = {{
        {ld::CH_SESI, &gl_fl_spell_log_PHRASE_SESI, false, false},
        {ld::CH_GO, &gl_fl_spell_log_PHRASE_GO, false, false},
        {ld::CH_BESHE, &gl_fl_spell_log_PHRASE_BESHE, false, false},
        {ld::CH_BESHEI, &gl_fl_spell_log_PHRASE_BESHEI, false, true},
        {one_word(ld::CH_SAM), &gl_fl_spell_log_PHRASE_VERB, false, false},
        {one_word(ld::CH_TYA), &gl_fl_spell_log_PHRASE_TOI, false, false},
        {one_word(ld::CH_KOI), &gl_fl_spell_log_PHRASE_KOI, true, false},
        {one_word(ld::CH_KOI_PL), &gl_fl_spell_log_PHRASE_KOI_PL, true, false},
        {ld::CH_KOITO, &gl_fl_spell_log_PHRASE_KOITO, false, false},
        {one_word(ld::CH_KOITO_PL), &gl_fl_spell_log_PHRASE_KOITO_PL, true, false},
        {one_word(ld::CH_NE), &gl_fl_spell_log_PHRASE_NE, false, false},
        {one_word(ld::CH_E), &gl_fl_spell_log_PHRASE_E, false, false},
    }};
    for (const chuvala_rule& r : rules) {
        const bool listed = std::ranges::any_of(
            r.words, [&](const char* x) { return phrase_is(r.after_i ? w.prev2 : w.prev, x); });
        if (!listed) continue;
        // The listed word alone is not enough: the word between it and the target must be CH_I,
        // joined by a blank. Otherwise the search goes on with the later rules.
        if (r.after_i && !(w.joined_before() && phrase_is(w.prev, ld::CH_I))) continue;
        return &r;
    }
    return nullptr;
}

}  // namespace

// Writes each occurrence of the target, compared without case, to the ALL log and then to one log
// of its kind. Punctuation before the target decides first; only after a blank do the neighbouring
// words choose. Returns the number written.
int PUNC_phrase(platform::Pane* pane, int /*unused*/, std::string_view target) {
    log_walk w;
    if (!start_call(pane, w)) return 0;
    log_counts counts;
    // Starts at 1 so that a previous word exists; a target in the very first record is not
    // counted.
    for (w.i = 1; w.i < w.end; ++w.i) {
        w.take();
        if (gl_fl_spell_log_PHRASE == nullptr || w.word.empty() ||
            compare_nocase(w.word, target) != 0)
            continue;
        const std::string context = marked_context(w);
        ++w.n;
        // Numbered over the whole call, while the chosen log is numbered by its own handle. A
        // third occurrence that is the first in its log has a dash here, and the book name with no
        // dash there.
        put_line(gl_fl_spell_log_PHRASE_ALL, word_line(w.n, w.prev, w.word, context));
        std::FILE* log = nullptr;
        if (!phrase_blank_sep(w.sep)) {
            log = comma_form(w.sep)             ? gl_fl_spell_log_PHRASE_COMMA
                  : IsEndOfSentence(w.sep) != 0 ? gl_fl_spell_log_PHRASE_END
                                                : gl_fl_spell_log_PHRASE_END2;
        } else {
            log = phrase_log_after_blank(w);
        }
        if (log != nullptr) put_line(log, word_line(counts.next(log), w.prev, w.word, context));
    }
    closing_count(w.n);
    return w.n;
}

// Takes only occurrences after a blank. Each goes to the ALL log, to one log chosen by the rules
// or else by type, and to the corpus log.
void PUNC_phrase_CHUVALA(platform::Pane* pane, int /*unused*/, std::string_view target) {
    log_walk w;
    if (!start_call(pane, w)) return;
    log_counts counts;
    for (w.i = 1; w.i < w.end; ++w.i) {
        w.take();
        if (gl_fl_spell_log_PHRASE == nullptr || w.word.empty() ||
            compare_nocase(w.word, target) != 0 || !phrase_blank_sep(w.sep))
            continue;
        const std::string context = marked_context(w);
        ++w.n;
        put_line(gl_fl_spell_log_PHRASE_ALL, word_line(w.n, w.prev, w.word, context));
        const std::string_view p = w.prev;
        // This line and short_one use the call's count, so in the rule logs and in END only the
        // call's first occurrence carries the book name. The lines of own() are numbered per log
        // instead.
        const std::string three = three_word_line(w.n, w.prev2, p, w.word, context);
        std::string joined = w.prev2.empty() ? std::string() : std::string(w.prev2) + " ";
        joined += std::string(p) + " " + std::string(w.word);
        const std::string short_one = short_line(w.n, joined, context);
        const auto own = [&](std::FILE* log) {
            put_line(log, word_line(counts.next(log), p, w.word, context));
        };
        const chuvala_rule* rule = chuvala_rule_for(w);
        if (rule != nullptr)
            put_line(*rule->log, rule->short_form ? short_one : three);
        else if (IsTypeNameOnly(p) != 0)
            own(gl_fl_spell_log_PHRASE_NAME);
        else if (definite_noun(p))
            own(gl_fl_spell_log_PHRASE_CHLEN);
        else if (list_holds(LIST_B_BULGARIAN_192_VERB, p))
            own(gl_fl_spell_log_PHRASE_PREP);
        else
            put_line(gl_fl_spell_log_PHRASE_END, three);
        // Refills the shared buffer, which does not disturb the lines above because context is
        // already a copy.
        get_context_string_UNFIXED(w.pos(), gl_get_context_string, 0);
        put_line(gl_fl_spell_log_PHRASE_COPRUS, corpus_line(gl_get_context_string, w.n == 1));
    }
    closing_count(w.n);
}

// Keeps a target preceded by a clitic and another word, all joined by blanks, then drops it if the
// word two before fails the imperative or lemma tests. Only what is written is counted and
// returned.
int PUNC_phrase_DALI(platform::Pane* pane, int /*unused*/, std::string_view target) {
    log_walk w;
    if (!start_call(pane, w)) return 0;
    for (w.i = 1; w.i < w.end; ++w.i) {
        w.take();
        if (gl_fl_spell_log_PHRASE == nullptr || w.word.empty() ||
            compare_nocase(w.word, target) != 0 || !phrase_blank_sep(w.sep) ||
            !is_any(w.prev, ld::DALI_CLITICS) || !w.joined_before())
            continue;
        const std::string_view v = w.prev2;
        const bool dative = is_any(v, ld::DALI_DATIVE);
        // A word of DALI_DATIVE skips the imperative test but still has to pass the lemma tests
        // below.
        if (!dative && TypeVerbImperative(v) != 0) continue;
        std::array<std::string, DALI_LEMMAS> lemmas;
        std::array<std::int32_t, DALI_LEMMAS> rows{};
        const int count = GetLemmasSamePosExclusive(v, ascii_verb, lemmas, rows);
        if (count >= 1 && is_any(lemmas[0], ld::DALI_FIRST_LEMMAS)) continue;
        // This list and the next apply only to an exact number of lemmas. With three lemmas the
        // second is not looked at, only the first and the third.
        if (count == 2 && is_any(lemmas[1], ld::DALI_SECOND_LEMMAS)) continue;
        if (count == 3 && phrase_is(lemmas[2], ld::DALI_THIRD_LEMMA)) continue;
        const std::string context = marked_context(w);
        ++w.n;
        const std::string line = three_word_line(w.n, v, w.prev, w.word, context);
        if (dative || TypeHas(v, ROW_189) != 0)
            put_line(gl_fl_spell_log_PHRASE_ALL, line);
        else if (phrase_is(v, ld::DALI_LI))
            put_line(gl_fl_spell_log_PHRASE_I, line);
        else
            put_line(gl_fl_spell_log_PHRASE, line);
    }
    closing_count(w.n);
    return w.n;
}

// Logs each occurrence of a word of PHRASE_LIST_A, then writes the marked records as the cut file
// in the results folder. It returns 0 on every path; the count appears only in the closing line.
int PUNC_phrase_from_a_CUT_CORPUS(platform::Pane* pane) {
    log_walk w;
    if (!start_call(pane, w)) return 0;
    const std::ptrdiff_t studied =
        std::min<std::ptrdiff_t>(w.end, static_cast<std::ptrdiff_t>(PHRASE_CORPUS_MARKS));
    // The marks are cleared before the walk so that write_cut, which reads them afterwards, sees
    // none left by an earlier call.
    std::fill(pocket2.begin(), pocket2.end(), 0);
    // Starts at 0, unlike the other studies, so the first record can be logged too. It has no
    // previous word, hence the index test in after_blank.
    for (w.i = 0; w.i < studied; ++w.i) {
        w.take();
        if (gl_fl_spell_log_PHRASE == nullptr || w.word.empty() ||
            find_in_list(m_glob[PHRASE_LIST_A], w.word) == nullptr)
            continue;
        std::string context = marked_context(w);
        ++w.n;
        put_line(gl_fl_spell_log_PHRASE_ALL, short_line(w.n, w.word, context));
        const bool after_blank = w.i >= 1 && phrase_blank_sep(w.sep);
        std::FILE* log = nullptr;
        if (after_blank && list_holds(LIST_B_STR_VERB_FORBIDDEN, w.word) &&
            list_holds(LIST_B_BULGARIAN_192_VERB, w.prev)) {
            log = gl_fl_spell_log_PHRASE_COPRUS_GOOD_192;
        } else if (after_blank && stress_after_da(w.pos()) != 0) {
            log = gl_fl_spell_log_PHRASE_COPRUS_GOOD_DA;
        } else {
            // Counts only occurrences that reach this branch, and goes on across calls. The count
            // is raised before the test, so the occurrence that completes a multiple of
            // PHRASE_CORPUS_PER_LOG is itself written to the new log, numbered by that multiple.
            if (++gl_PUNC_phrase_corpus_ct % PHRASE_CORPUS_PER_LOG == 0) {
                if (gl_fl_spell_log_PHRASE_COPRUS != nullptr)
                    closefile(FilePtr(gl_fl_spell_log_PHRASE_COPRUS),
                              "gl_fl_spell_log_PHRASE_COPRUS");
                char name[64];
                std::snprintf(name, sizeof name, ld::CORPUS_LOG_NAME,
                              static_cast<int>(gl_PUNC_phrase_corpus_ct / PHRASE_CORPUS_PER_LOG));
                // release() passes the open file to the global handle, which then owns it until
                // the FilePtr above takes it back to close it.
                gl_fl_spell_log_PHRASE_COPRUS =
                    make_fl(gl_dir_res.empty() ? "" : gl_dir_res + "/", name).release();
            }
            // The corpus log gets this unfixed text in place of the marked context, which the two
            // GOOD logs and the ALL line keep.
            get_context_string_UNFIXED(w.pos(), gl_get_context_string, 1);
            context = gl_get_context_string;
            log = gl_fl_spell_log_PHRASE_COPRUS;
        }
        put_line(log, corpus_line(context, w.n == 1));
    }
    closing_count(w.n);

    // Without the main log the walk skipped every record, so no cut file is made.
    if (gl_fl_spell_log_PHRASE == nullptr) return 0;
    if (gl_dir_res.empty()) {
        oops_box(nullptr, u"Cannot change to folder (none)");
        return 0;
    }
    // The cut file never replaces the book being studied.
    if (is_the_book(fs_path(gl_dir_res) / fs_path(gl_fn_bulk3))) {
        oops_box(nullptr, u"Cannot open " + gl_fn_bulk3_W + u": it is the book being read\r\n");
        return 0;
    }
    FilePtr f = make_fl(gl_dir_res + "/", gl_fn_bulk3);
    write_cut(f.get(), *w.array, studied);
    closefile(std::move(f), "fl_fixed");
    return 0;
}
