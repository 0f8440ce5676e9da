// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/phrase_filing.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/files/output_names.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/token_context.h"
#include "grammar/context_snippet.h"
#include "morphology/comparatives.h"
#include "morphology/lemma_sets.h"
#include "morphology/type_classes.h"
#include "morphology/verb_slots.h"
#include "stress/context/conc_lookup.h"
#include "stress/context/preferred_stress.h"
#include "tools/phrase_data.h"
#include "tools/phrase_rules.h"

namespace {

using namespace phrase_filing;

// Files one occurrence of a target word by up to five windows of neighbouring words, appending its
// context to files whose names tell what the stress lists know of each window.
// phrase_file_occurrence classifies the next word, phrase_filing_plan collects the entries, and
// phrase_filing_write turns them into boxes and appended text. For each window, describe builds
// the key, name parts and fallbacks, and run_window looks the key up and picks the entries. The
// marks that run_window leaves in the trace then decide whether the whole occurrence counts as
// unknown. The enum values index WINDOWS and the trace arrays, so their order must match those
// tables.
enum window_id { W_PREV, W_AROUND, W_PREV2, W_NEXT, W_NEXT2 };

// The format with its "%s" taken by the texts in order.
std::string format_texts(const char* format, std::span<const std::string_view> texts) {
    // Inserted texts are not scanned again, so a "%s" inside a word stays as it is. A "%s" with no
    // text left vanishes and surplus texts are ignored: "_%s_%s" with the one text "a" gives
    // "_a_". Any other "%" is copied as an ordinary character.
    const std::string_view f = format;
    std::string out;
    std::size_t k = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '%' && i + 1 < f.size() && f[i + 1] == 's') {
            if (k < texts.size()) out += texts[k++];
            ++i;
        } else {
            out += f[i];
        }
    }
    return out;
}

std::string format_name(const char* format, std::initializer_list<std::string_view> texts) {
    // The span only borrows the list and its views, which is enough because the result is built
    // before the caller's temporaries end.
    return format_texts(format, std::span(texts.begin(), texts.size()));
}

// Works on a copy, so the occurrence keeps its raw words: the lookup keys need those, and only
// file names take the altered form.
std::string safe(std::string_view s) {
    std::string r(s);
    fix_file_name2(r);
    return r;
}

const std::string& sep_of(const phrase_occurrence& o, sep_kind k) {
    // Static because the function returns a reference, which must still be valid after the call
    // when the kind is none.
    static const std::string none;
    switch (k) {
        case sep_kind::before:
            return o.sep_before;
        case sep_kind::prev:
            return o.prev_sep;
        case sep_kind::next:
            return o.next_sep;
        case sep_kind::next2:
            return o.next2_sep;
        case sep_kind::none:
            break;
    }
    return none;
}

bool plain_of(const phrase_occurrence& o, sep_kind k) {
    switch (k) {
        case sep_kind::before:
            return o.sep_before_plain;
        case sep_kind::prev:
            return o.prev_sep_plain;
        case sep_kind::next:
            return o.next_sep_plain;
        case sep_kind::next2:
            return o.next2_sep_plain;
        case sep_kind::none:
            break;
    }
    // No separator to test counts as plain, so kind none cannot make a condition fail.
    return true;
}

// What a lookup of one key found.
struct found {
    // May stay out_none although any is true: an entry that only raises a box, or a partial hit
    // refused for its separator, ends the search without giving an outcome.
    outcome out = outcome::out_none;
    std::string value;  // v or x
    const char* box = nullptr;
    bool any = false;  // a counted firm entry or a b_str_concat_NO entry
};

// Asks the three firm lists in a fixed order, and the first one that holds the key decides. With
// every_entry unset, a value that is empty or starts with a digit does not count.
found firm_lookup(std::string_view key, bool every_entry) {
    for (int list : {LIST_B_STR_CONCAT, LIST_B_STR_CONCAT_ERR, LIST_B_S_LOG_CONC}) {
        const auto v = list_entry_value(list, key);
        if (!v) continue;
        const bool counts =
            every_entry || (!v->empty() && !(v->front() >= '0' && v->front() <= '9'));
        // A value that does not count ends the search here instead of passing on to the next list,
        // so an earlier list can hide a later one.
        if (!counts) return {};
        return {outcome::out_firm, std::string(*v), nullptr, true};
    }
    return {};
}

// Reads the marks at the front of a b_str_concat_NO value. The order of the tests matters: the
// bare "@@" and "@" come before their longer forms, and "##" before "#", or the shorter mark would
// catch them. "##abc" gives out_no_word with "abc", "##" alone out_no_bare with an empty value,
// and "@abc" out_at_word with "abc".
found no_lookup(std::string_view key) {
    const auto v = list_entry_value(LIST_B_STR_CONCAT_NO, key);
    if (!v) return {};
    found f;
    f.any = true;
    const std::string_view s = *v;
    if (s == "@@") {
        f.box = BOX_AT2_ALONE;
    } else if (s == "@") {
        f.box = BOX_AT_ALONE;
    } else if (s.starts_with("##")) {
        f.out = s.size() == 2 ? outcome::out_no_bare : outcome::out_no_word;
        f.value = s.substr(2);
    } else if (s.starts_with("#")) {
        f.out = outcome::out_in_code;
    } else if (s.starts_with("@@")) {
        f.out = outcome::out_at2_word;
        f.value = s.substr(2);
    } else if (s.starts_with("@") && s[1] != '@') {
        // s[1] exists here, because a lone "@" was taken by an earlier branch.
        f.out = outcome::out_at_word;
        f.value = s.substr(1);
    } else {
        // An unmarked value is a stress form itself, and is_preferred_stress chooses between blue
        // and green.
        f.out = is_preferred_stress(s) != 0 ? outcome::out_blue : outcome::out_green;
        f.value = std::string(s);
    }
    return f;
}

// These outcomes settle the window by the table alone: run_window then files it under the known
// summaries even when no rule is known.
bool sets_table_known(outcome out) {
    return out == outcome::out_in_code || out == outcome::out_blue || out == outcome::out_green;
}

// Tells outcome_name whether the name begins with the looked-up value. The two outcomes left out
// have no value to show.
bool bracketed(outcome out) { return out != outcome::out_no_bare && out != outcome::out_in_code; }

// A shorter key tried when the window's full key has no counted entry, with the names and summary
// columns that replace the window's own if it hits.
struct partial_use {
    const partial_row* row;
    const outcome_names* names;
    std::array<std::string, 3> words;
    int summary_column;  // of the unresolved summaries
    int known_column;    // of the known summaries
};

// All that run_window needs to know about one window, so that the five windows share a single
// filing path. The tested views point into the occurrence, which must outlive the description.
struct window_desc {
    window_id id;
    std::string key;
    std::vector<std::string> words;  // for the names, made safe
    std::vector<std::string> tags;
    std::vector<std::string_view> tested;
    // True when every separator inside the window is plain; otherwise the window is filed by its
    // chain alone.
    bool plain = false;
    const outcome_names* names = nullptr;
    std::vector<partial_use> partials;
    std::string fallback;
    // Tried in order when the window is not plain; the first link that holds names the file.
    std::span<const black_link> chain;
};

// True for a word with the character 7F, a Latin letter or a digit. One such neighbour sends the
// whole window to the DIGIT_LATIN file.
bool tested_bad(std::string_view w) {
    return w.find('\x7F') != std::string_view::npos || HasLatin(w) != 0 || HasDigit(w) != 0;
}

std::string key_of(const char* fmt, std::initializer_list<std::string_view> parts) {
    return format_name(fmt, parts);
}

// The texts must follow the order of the "%s" in the table: value first if bracketed, then words,
// then tags. The outcome must not be out_none, as the table index is the outcome less one;
// run_window checks this before calling.
std::string outcome_name(const outcome_names& names, outcome out, std::string_view value,
                         const std::vector<std::string>& words,
                         const std::vector<std::string>& tags) {
    std::vector<std::string_view> texts;
    if (bracketed(out)) texts.push_back(value);
    for (const auto& w : words) texts.push_back(w);
    for (const auto& t : tags) texts.push_back(t);
    return format_texts(names[static_cast<std::size_t>(out) - 1], texts);
}

// The change of window "2"'s name after "те бяха"; returns the characters of a suffix.
std::size_t te_byaha_change(const phrase_occurrence& o, std::string& name) {
    if (!phrase_is(o.target_word, TE_WORD) || !phrase_is(o.next_word, BYAHA_WORD)) return 0;
    // Some tests below take the word itself and others its po_nai form, so the two must not be
    // merged.
    const std::string_view w = o.next2_word;
    const std::string_view w2 = po_nai(w);
    std::array<std::string, 4> lemmas;
    // Each answer belongs to the TE_BYAHA row of the same index, so a new row needs its test at
    // the same place. The first true one wins, and the closing true catches a word that no earlier
    // test accepts.
    const std::array<bool, 9> holds = {TypeVerbSUF_ID(w, 27) != 0,
                                       TypeVerbSUF_ID(w, 36) != 0,
                                       IsOnlyAsciiType(w2, ascii_adj) != 0,
                                       IsOnlyAsciiType(w2, ascii_188) != 0,
                                       IsOnlyAsciiType(w, ascii_numeral) != 0,
                                       GetLemmasAdjAdvPairs(w2, lemmas) != 0,
                                       IsOnlyAsciiType(w, ascii_noun) != 0,
                                       TypeVerb38_55(w2) != 0,
                                       true};
    for (std::size_t i = 0; i < TE_BYAHA.size(); ++i) {
        if (!holds[i]) continue;
        const te_row& r = TE_BYAHA[i];
        const std::string text = r.text;
        if (r.prefix) {
            // The name is shortened before the text goes in front. A prefix needs no protection
            // when the name is cut later at its end, hence the 0 returned.
            phrase_cut(name, TE_PREFIX_KEEP);
            name = text + name;
            return 0;
        }
        // Room is made first so that the suffix survives the limit: a text of 6 characters leaves
        // KEY_NAME_MAX - 6 for the name. The returned length later tells fitting_name how much of
        // the end to keep.
        phrase_cut(name, KEY_NAME_MAX - text.size());
        name += text;
        return text.size();
    }
    return 0;
}

bool link_holds(const phrase_occurrence& o, const black_link& l) {
    if (l.test == black_test::always) return true;
    // A link may also demand that another separator be plain; that condition is checked before its
    // own test.
    if (l.plain != sep_kind::none && !plain_of(o, l.plain)) return false;
    const std::string& s = sep_of(o, l.sep);
    switch (l.test) {
        case black_test::dash:
            return has_m_space_space(s) != 0;
        case black_test::question:
            return has_sent_end_quest(s) != 0;
        case black_test::sentence:
            return has_sent_end(s) != 0;
        case black_test::always:
            break;
    }
    return true;
}

// Fills the description of one window without looking anything up, so phrase_filing_plan can call
// it again just to learn whether the window is plain. Keys take the raw words and the "_fn"
// separators, names the words made safe.
window_desc describe(const phrase_occurrence& o, window_id id) {
    window_desc d;
    d.id = id;
    const std::string prev = safe(o.prev_word), prev2 = safe(o.prev2_word),
                      target = safe(o.target_word), next = safe(o.next_word),
                      next2 = safe(o.next2_word);
    const char* fmt = WINDOWS[id].key;
    // Adds a shorter key to try; run_window tries them in the order they are added here.
    auto partial = [&](int row, const outcome_names* names, std::array<std::string, 3> words,
                       int summary_column, int known_column) {
        d.partials.push_back(
            {&PARTIAL_KEYS[row], names, std::move(words), summary_column, known_column});
    };
    switch (id) {
        case W_PREV:
            d.key = key_of(fmt, {o.prev_word, o.sep_before_fn, o.target_word});
            d.words = {prev, target};
            d.tags = {o.prev_class, o.rule_label};
            d.tested = {o.prev_word};
            d.plain = o.sep_before_plain;
            d.names = &NAMES_W1[0];
            d.fallback = format_name(
                o.prev_class.empty() ? NAMES_W1_FALLBACK.without_class
                                     : NAMES_W1_FALLBACK.with_class,
                {"", "", prev, o.sep_before_fn, target, o.prev_class, o.prev_types, o.rule_label});
            d.chain = BLACK_W1;
            break;
        case W_AROUND:
            d.key = key_of(
                fmt, {o.prev_word, o.sep_before_fn, o.target_word, o.next_sep_fn, o.next_word});
            d.words = {prev, target, next};
            d.tags = {o.prev_class, o.rule_label};
            d.tested = {o.prev_word, o.next_word};
            d.plain = o.sep_before_plain && o.next_sep_plain;
            d.names = &NAMES_3[0];
            d.fallback = format_name(NAMES_3_FALLBACK.with_class,
                                     {"", "", prev, o.sep_before_fn, target, o.next_sep_fn, next,
                                      o.prev_class, o.rule_label});
            // The pair with the previous word is tried before the pair with the next one, so if
            // both have entries the first decides.
            partial(0, &NAMES_3[1], {prev, target, next}, 1, 1);
            partial(1, &NAMES_3[2], {prev, target, next}, 2, 2);
            d.chain = BLACK_3;
            break;
        case W_PREV2:
            d.key = key_of(
                fmt, {o.prev2_word, o.prev_sep_fn, o.prev_word, o.sep_before_fn, o.target_word});
            // Here the target comes first, while the partial key below lists it last; each order
            // belongs to its own name table.
            d.words = {target, prev, prev2};
            d.tags = {o.prev2_class, o.prev_class, o.rule_label};
            d.tested = {o.prev_word, o.prev2_word};
            d.plain = o.sep_before_plain && o.prev_sep_plain;
            d.names = &NAMES_W2[0];
            d.fallback = format_name(o.prev_class.empty() && o.prev2_class.empty()
                                         ? NAMES_W2_FALLBACK.without_class
                                         : NAMES_W2_FALLBACK.with_class,
                                     {"", "", prev, o.sep_before_fn, prev2, o.prev_sep_fn, target,
                                      o.prev2_class, o.prev_class, o.prev_types, o.rule_label});
            partial(2, &NAMES_W2[1], {prev, prev2, target}, 2, 3);
            d.chain = BLACK_W2;
            break;
        case W_NEXT:
            d.key = key_of(fmt, {o.target_word, o.next_sep_fn, o.next_word});
            d.words = {target, next};
            d.tags = {o.next_class, o.rule_label};
            d.tested = {o.next_word};
            d.plain = o.next_sep_plain;
            d.names = &NAMES_1[0];
            d.fallback = format_name(
                o.next_class.empty() ? NAMES_1_FALLBACK.without_class : NAMES_1_FALLBACK.with_class,
                {"", "", target, o.next_sep_fn, next, o.next_class, o.next_types, o.rule_label});
            d.chain = BLACK_1;
            break;
        case W_NEXT2:
            d.key = key_of(
                fmt, {o.target_word, o.next_sep_fn, o.next_word, o.next2_sep_fn, o.next2_word});
            d.words = {target, next, next2};
            d.tags = {o.next_class, o.rule_label};
            d.tested = {o.next_word, o.next2_word};
            d.plain = o.next_sep_plain && o.next2_sep_plain;
            d.names = &NAMES_2[0];
            d.fallback = format_name(
                o.next_class.empty() ? NAMES_2_FALLBACK.without_class : NAMES_2_FALLBACK.with_class,
                {"", "", target, o.next_sep_fn, next, o.next2_sep_fn, next2, o.next_class,
                 o.next_types, o.rule_label});
            partial(3, &NAMES_2[1], {target, next, next2}, 1, 3);
            d.chain = BLACK_2;
            break;
    }
    return d;
}

std::string risk_of(std::string_view key) {
    // The lists are asked for the key without its first character. The test for an empty key is
    // needed because substr(1) would throw on it.
    const std::string_view rest = key.empty() ? key : key.substr(1);
    // The risk list is asked first, so a key found in both lists gets RISK_PREFIX.
    if (list_holds(LIST_B_BULGARIAN_RISK, rest)) return RISK_PREFIX;
    if (list_holds(LIST_B_S_MISSPELLING, rest)) return MISS_PREFIX;
    return {};
}

// For formats that do not start with "_##(" the text x is dropped, so callers may pass it empty.
std::string summary(const char* fmt, std::string_view x, const phrase_occurrence& o) {
    const std::string target = safe(o.target_word);
    // Only the summaries of a "##" word carry the word first.
    std::string s = std::string_view(fmt).starts_with("_##(")
                        ? format_name(fmt, {x, target, o.rule_tag, o.rule_label})
                        : format_name(fmt, {target, o.rule_tag, o.rule_label});
    phrase_cut(s, SUMMARY_NAME_MAX);
    return s;
}

// Files the context by one window; sets its unresolved mark.
void run_window(const phrase_occurrence& o, window_id id, std::vector<phrase_filing_entry>& plan,
                phrase_filing_trace& trace) {
    const window_desc d = describe(o, id);
    const std::string folder = WINDOWS[id].folder;
    auto add = [&](std::string file, std::size_t keep_tail = 0) {
        plan.push_back({folder, std::move(file), {}, o.context, keep_tail});
    };
    // In these two windows even an empty or digit-led value of the full key counts as firm;
    // partial keys never get this allowance.
    const bool full_every = id == W_PREV || id == W_AROUND;
    const std::string risk = risk_of(d.key);
    std::string bF256 = d.key;
    // Firm lists go before the NO list, and the full key before partial ones, so the most specific
    // entry wins.
    found f = firm_lookup(d.key, full_every);
    if (!f.any) f = no_lookup(d.key);
    const partial_use* used = nullptr;
    if (!f.any) {
        for (const partial_use& p : d.partials) {
            std::string key;
            // The first character of the row's key tells which pair it describes: "2" the previous
            // word with the target, anything else the target with the next word.
            if (p.row->key[0] == '2')
                key = key_of(p.row->key, {o.prev_word, o.sep_before_fn, o.target_word});
            else
                key = key_of(p.row->key, {o.target_word, o.next_sep_fn, o.next_word});
            bF256 = key;
            f = firm_lookup(key, false);
            if (!f.any) {
                f = no_lookup(key);
                // A NO entry of a partial key is accepted only over a separator of exactly one
                // blank. Otherwise its outcome and box are dropped and the name becomes
                // FAILED_NAME, yet any stays true, so no further partial key is tried and the
                // fallback name is not used.
                if (f.any && sep_of(o, p.row->one_blank) != " ") {
                    f = found{};
                    f.any = true;
                    bF256 = format_name(FAILED_NAME, {p.row->label});
                }
            }
            if (f.any) {
                used = &p;
                break;
            }
        }
    }
    // The box becomes an entry of its own with no file name, and the context is still filed below
    // under the key.
    if (f.box != nullptr) {
        plan.push_back({folder, {}, f.box, {}, 0});
        // The key names the file: its words made safe like every word of a name.
        bF256 = safe(bF256);
    }
    const bool table_known = sets_table_known(f.out);
    if (f.out != outcome::out_none) {
        const outcome_names& names = used != nullptr ? *used->names : *d.names;
        std::vector<std::string> words = d.words;
        // A partial hit brings its own word order along with its own name table; the two must
        // change together.
        if (used != nullptr) words.assign(used->words.begin(), used->words.end());
        bF256 = outcome_name(names, f.out, safe(f.value), words, d.tags);
    } else if (!f.any) {
        // This extra entry is added before the test for digits and Latin letters, so it is filed
        // even when that test ends the window.
        if (id == W_PREV && o.rule_tag.empty() && o.prev_pl_indef_plain)
            add(format_name(PL_INDEF_MISSING, {safe(o.target_word)}));
        bF256 = risk + o.rule_tag + d.fallback;
    }
    // The cut comes before the "те бяха" change, which makes its own room for what it adds.
    phrase_cut(bF256, KEY_NAME_MAX);
    std::size_t keep_tail = 0;
    if (id == W_NEXT2) keep_tail = te_byaha_change(o, bF256);
    trace.outcome[id] = f.out;

    bool bad = false;
    for (std::string_view w : d.tested) bad = bad || tested_bad(w);
    if (bad) {
        add(DIGIT_LATIN);
        // Returning here leaves the window's unresolved mark false, so with plain separators it
        // keeps the occurrence out of the unknown summaries.
        return;
    }
    // Column 0 of the summary tables belongs to the full key; a partial key brings its own column
    // numbers.
    const int variant = used == nullptr ? 0 : used->summary_column;
    const int known_column = used == nullptr ? 0 : used->known_column;
    // Plain separators but neither a rule nor the table settles the stress. With no outcome the
    // window is marked unresolved; otherwise a summary is added if UNRESOLVED_OUTCOMES lists the
    // outcome. The file named by bF256 is added either way.
    if (d.plain && !o.rule_known && !table_known) {
        if (f.out == outcome::out_none) {
            trace.unresolved[id] = true;
        } else {
            for (std::size_t r = 0; r < UNRESOLVED_OUTCOMES.size(); ++r)
                if (UNRESOLVED_OUTCOMES[r] == f.out)
                    add(summary(UNRESOLVED_SUMMARIES[r][variant],
                                f.out == outcome::out_no_word ? safe(f.value) : std::string(), o));
        }
        add(bF256, keep_tail);
    } else if (d.plain) {
        // Row 3 stands for a stress known by rule alone. For example, a firm outcome with
        // rule_known set gives row 3: the summary is filed, but no file named after the key.
        const int row = f.out == outcome::out_blue      ? 0
                        : f.out == outcome::out_green   ? 1
                        : f.out == outcome::out_in_code ? 2
                                                        : 3;
        add(summary(KNOWN_SUMMARIES[row][known_column], {}, o));
        if (row < 3) add(bF256, keep_tail);
    } else {
        // Words across a separator that is not plain are not filed by key. If no link holds, this
        // step adds nothing.
        for (const black_link& l : d.chain) {
            if (link_holds(o, l)) {
                add(l.file);
                break;
            }
        }
    }
}

}  // namespace

std::vector<phrase_filing_entry> phrase_filing_plan(const phrase_occurrence& o,
                                                    phrase_filing_trace* trace_out) {
    std::vector<phrase_filing_entry> plan;
    phrase_filing_trace trace;
    // Separates a window that was never run from one that ran and was not unresolved, as the trace
    // mark is false for both.
    std::array<bool, 5> exists{};
    if (o.has_prev) {
        exists[W_PREV] = true;
        run_window(o, W_PREV, plan, trace);
        if (o.has_next) {
            exists[W_AROUND] = true;
            run_window(o, W_AROUND, plan, trace);
        }
    }
    if (o.has_prev2) {
        exists[W_PREV2] = true;
        run_window(o, W_PREV2, plan, trace);
    }
    if (o.has_next) {
        exists[W_NEXT] = true;
        run_window(o, W_NEXT, plan, trace);
    }
    if (o.has_next2) {
        exists[W_NEXT2] = true;
        run_window(o, W_NEXT2, plan, trace);
    }

    // The occurrence counts as unknown when no plain window was left without the unresolved mark.
    // Windows with other separators do not matter: if the previous word's window is unresolved and
    // the next word stands behind a separator that is not plain, the summary is still filed. With
    // no windows at all it is filed too.
    bool in_the_way = false;
    for (int id = 0; id < 5; ++id) {
        if (!exists[id] || trace.unresolved[id]) continue;
        const window_desc d = describe(o, static_cast<window_id>(id));
        if (d.plain) in_the_way = true;
    }
    if (!in_the_way) {
        std::string legend;
        char mark = 0;
        get_stress_from_conc(o.tok, legend, &mark, 0);
        const std::string target = safe(o.target_word);
        if (legend.empty()) {
            std::string name = format_name(UNKNOWN_SUMMARY, {target, o.rule_tag, o.rule_label});
            phrase_cut(name, SUMMARY_NAME_MAX);
            // An empty folder puts the file directly into the study folder.
            plan.push_back({{}, std::move(name), {}, gl_get_context_string, 0});
        } else {
            // Fills the shared gl_get_context_string, which the lines below may lengthen in place.
            get_context_string_UNFIXED(o.tok, gl_get_context_string, 0);
            const std::string_view ends = ".!;?:|";
            // A bar closes a context that lacks an end mark: "abc" becomes "abc|", while "abc."
            // stays. The empty test must come first, since back() needs at least one character.
            if (gl_get_context_string.empty() ||
                ends.find(gl_get_context_string.back()) == std::string_view::npos)
                gl_get_context_string += '|';
            std::string name =
                format_name(UNKNOWN_CONC_SUMMARY, {safe(legend), o.rule_tag, o.rule_label});
            phrase_cut(name, SUMMARY_NAME_MAX);
            plan.push_back({{}, std::move(name), {}, gl_get_context_string, 0});
        }
    }
    // An occurrence with no neighbour on either side is also filed in a folder of its own, in
    // addition to the summary above.
    if (!o.has_prev && !o.has_next) {
        std::string name = format_name(LONE_NAME, {safe(o.target_word)});
        phrase_cut(name, KEY_NAME_MAX);
        plan.push_back({LONE_FOLDER, std::move(name), {}, o.context, 0});
    }
    if (trace_out != nullptr) *trace_out = trace;
    return plan;
}

namespace {

// The name cut at a character, keeping its last keep_tail characters, so that its file-system
// form fits 255 bytes.
std::filesystem::path fitting_name(std::string name, std::size_t keep_tail) {
    // Keeps substr and resize within the name when the tail is said to be longer than the name
    // itself.
    keep_tail = std::min(keep_tail, name.size());
    std::string tail = name.substr(name.size() - keep_tail);
    // Characters are taken from the Windows-1251 name before conversion, so no multi-byte
    // character is split. Where the file-system form is UTF-8, 200 Cyrillic letters with no tail
    // take 400 bytes and are cut to 127 letters, or 254 bytes. The loop also stops once only the
    // tail is left.
    name.resize(name.size() - keep_tail);
    while (fs_path(name + tail).native().size() > 255 && !name.empty()) name.pop_back();
    return fs_path(name + tail);
}

}  // namespace

// Carries out the entries in plan order. Only the last folder level is created here, so the study
// folder must already exist.
void phrase_filing_write(const std::filesystem::path& study_folder,
                         const std::vector<phrase_filing_entry>& plan) {
    std::string failed_folder;
    for (const phrase_filing_entry& e : plan) {
        if (!e.box.empty()) {
            oops_box(nullptr, cp1251_to_utf16(e.box));
            continue;
        }
        if (e.file.empty()) continue;
        std::filesystem::path dir = study_folder;
        if (!e.folder.empty()) {
            dir /= fs_path(e.folder);
            std::error_code ec;
            std::filesystem::create_directory(dir, ec);
            // The check looks at the result and not at create_directory's answer, which is false
            // also for a folder that already exists.
            if (!std::filesystem::is_directory(dir, ec)) {
                // Several entries of a plan often share a folder, so repeated failures of the same
                // one give a single box. The memory holds one name and starts empty with each
                // call.
                if (failed_folder != e.folder) oops_box(nullptr, cp1251_to_utf16(BOX_LEAVE_FAILED));
                failed_folder = e.folder;
                continue;
            }
        }
        // Append mode lets the contexts of many occurrences gather in one file, and binary mode
        // keeps line ends as the format gives them. A file that cannot be opened is passed over
        // and the remaining entries are still written.
        std::FILE* f = std::fopen((dir / fitting_name(e.file, e.keep_tail)).c_str(), "ab");
        if (f == nullptr) continue;
        std::fprintf(f, CONTEXT_FORMAT, e.text.c_str());
        std::fclose(f);
    }
}

void phrase_file_occurrence(const phrase_run& run, phrase_occurrence& o) {
    // Must come before the plan, whose names for the windows after the target carry next_class and
    // next_types.
    classify_next_word(o);
    phrase_filing_write(run.out_folder, phrase_filing_plan(o));
}
