// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/punctuation/missing_commas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/punctuation/comma_walks.h"
#include "engine/report.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/lowered_index.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_patterns.h"
#include "morphology/analysis.h"
#include "morphology/noun_facts.h"

namespace {

using std::string;
using std::string_view;

// The colour of the conjunction and of the mark before it in the checked text.
constexpr std::uint32_t MISS_SOURCE_COLOUR = 0x0055FF;
// "W-1" with "та" joined to it is looked up only up to this length.
constexpr std::size_t MISS_JOINED_TA_MAX = 63;

struct miss_texts {
    std::vector<string> kakvoto;  // "каквото" and its forms: no conjunction
    string po_prefix = utf8_to_cp1251("по-");
    string no = utf8_to_cp1251("но");
    string a = utf8_to_cp1251("а");
    string pa = utf8_to_cp1251("па");
    string ta = utf8_to_cp1251("та");
    string e = utf8_to_cp1251("е");
    string tova = utf8_to_cp1251("това");
    string natatak = utf8_to_cp1251("нататък");
    string otsega = utf8_to_cp1251("отсега");
    string znak = utf8_to_cp1251("знак");
    string v_znak = utf8_to_cp1251("в знак");
    std::vector<string> p_before_e;  // "това е защото", "ли е понеже" ...
    string i = utf8_to_cp1251("и");
    string da = utf8_to_cp1251("да");
    std::vector<string> bil;  // "бил", "била", "било", "били"
    string s = utf8_to_cp1251("с");
    string kakvoto_word = utf8_to_cp1251("каквото");
    string pomogna = utf8_to_cp1251("помогна");
    // What "но", "а" and "па" may stand for when the comma is not missing.
    std::vector<string> instead_of_no, instead_of_a, instead_of_pa;
    string na = utf8_to_cp1251("на");

    miss_texts() {
        for (const char* w : {"каквото", "каквато", "какъвто", "каквито"})
            kakvoto.push_back(utf8_to_cp1251(w));
        for (const char* w : {"това", "ли", "май", "сякаш"})
            p_before_e.push_back(utf8_to_cp1251(w));
        for (const char* w : {"бил", "била", "било", "били"}) bil.push_back(utf8_to_cp1251(w));
        for (const char* w : {"по", "на", "не", "ни"}) instead_of_no.push_back(utf8_to_cp1251(w));
        for (const char* w : {"в", "на", "и", "е", "с"}) instead_of_a.push_back(utf8_to_cp1251(w));
        for (const char* w : {"на", "по"}) instead_of_pa.push_back(utf8_to_cp1251(w));
    }
};

const miss_texts& miss_text() {
    static const miss_texts texts;
    return texts;
}

bool miss_is(string_view w, string_view listed) { return equal_nocase(w, listed); }

bool miss_one_of(string_view w, const std::vector<string>& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const string& listed) { return equal_nocase(w, listed); });
}

// The generated list of that name; an empty one when there is none.
const comma_list* miss_list_named(string_view name) {
    for (const comma_list& l : gl_comma_lists)
        if (l.name == name) return &l;
    return nullptr;
}

bool miss_in_list(const comma_list* list, string_view w) {
    if (list == nullptr) return false;
    for (std::size_t k = list->first; k < list->first + list->count; ++k)
        if (equal_nocase(w, gl_comma_words[k])) return true;
    return false;
}

bool miss_in_list(string_view name, string_view w) {
    return miss_in_list(miss_list_named(name), w);
}

bool miss_has_flag(const comma_conjunction& c, string_view flag) {
    return std::find(c.flags.begin(), c.flags.end(), flag) != c.flags.end();
}

// Whether the word before the conjunction is in the list of one of its flags.
bool miss_flag_excuses(const comma_conjunction& c, string_view before) {
    return std::any_of(c.flags.begin(), c.flags.end(), [&](string_view flag) {
        return !flag.empty() && miss_in_list(flag, before);
    });
}

// "A|B" matches A or B, "*" anything.
bool miss_word_matches(string_view pattern, string_view w) {
    if (pattern == "*") return true;
    for (std::size_t from = 0;;) {
        const std::size_t bar = pattern.find('|', from);
        if (equal_nocase(w, pattern.substr(from, bar - from))) return true;
        if (bar == string_view::npos) return false;
        from = bar + 1;
    }
}

bool miss_begins_line(string_view s) { return !s.empty() && is_line_end(s.front()); }
bool miss_cyrillic_first(string_view w) {
    return !w.empty() && is_member(ascii_cyrillic, w.front());
}

// The first of the candidates that has `length` words and ends at the record under test.
const comma_conjunction* miss_conjunction_among(
    const record_walk& t, std::size_t length, const std::vector<const comma_conjunction*>& among) {
    for (const comma_conjunction* candidate : among) {
        const comma_conjunction& c = *candidate;
        if (c.length != length) continue;
        bool all = true;
        for (std::size_t k = 0; k < length && all; ++k)
            all = miss_word_matches(c.words[k], t.W(static_cast<std::ptrdiff_t>(k + 1 - length)));
        if (all) return &c;
    }
    return nullptr;
}

// The first and the last letter of a word in small letters, as one number.
std::size_t miss_edges(string_view w) {
    return static_cast<std::size_t>(static_cast<unsigned char>(lower_char(w.front()))) * 256 +
           static_cast<unsigned char>(lower_char(w.back()));
}

// A word and a key in small letters meet without a lowered copy of the word: both hashed and
// compared by their lowered bytes.
struct miss_lowered_hash {
    using is_transparent = void;
    std::size_t operator()(string_view w) const {
        return static_cast<std::size_t>(lowered_hash(w));
    }
};
struct miss_lowered_equal {
    using is_transparent = void;
    bool operator()(string_view a, string_view b) const { return equal_nocase(a, b); }
};

// The conjunctions by their last word in small letters, so that a record is compared only with
// those that end in its word; a last word that is a pattern goes with the patterns. The first and
// last letters of the last words let most records pass without a look-up.
struct miss_conjunction_index {
    std::unordered_map<string, std::vector<const comma_conjunction*>, miss_lowered_hash,
                       miss_lowered_equal>
        by_last_word;
    // The patterns by their number of words, each in the order of the conjunctions; those of
    // more words than the last length hold together in the last.
    std::array<std::vector<const comma_conjunction*>, 8> patterns;
    // Whether some last word begins with letter a and ends with letter b: [a * 256 + b].
    std::vector<bool> edge_letters = std::vector<bool>(256 * 256);
};

miss_conjunction_index make_miss_index() {
    miss_conjunction_index out;
    for (const comma_conjunction& c : gl_comma_conjunctions) {
        const string_view last = c.words[c.length - 1];
        if (last.empty() || last == "*" || last.find('|') != string_view::npos) {
            out.patterns[std::min(c.length, out.patterns.size() - 1)].push_back(&c);
            continue;
        }
        const string key = lowered(last);
        out.by_last_word[key].push_back(&c);
        out.edge_letters[miss_edges(key)] = true;
    }
    return out;
}

[[gnu::always_inline]] inline const miss_conjunction_index& miss_index() {
    static const miss_conjunction_index index = make_miss_index();
    return index;
}

// Whether a conjunction ends in the word.
bool miss_conjunction_end(string_view w) {
    const miss_conjunction_index& index = miss_index();
    return !w.empty() && index.edge_letters[miss_edges(w)] && index.by_last_word.contains(w);
}

bool miss_comma2(string_view w) { return list_holds(LIST_B_BULGARIAN_COMMA2, w); }
bool miss_comma1(string_view w) { return list_holds(LIST_B_BULGARIAN_COMMA1, w); }

// The conjunction of `length` words ending at the record under test; nullptr when none is.
const comma_conjunction* miss_conjunction(const record_walk& t, std::size_t length) {
    const miss_conjunction_index& index = miss_index();
    const string_view w = t.W(0);
    if (!w.empty() && index.edge_letters[miss_edges(w)] &&
        t.fact(0, word_fact::conjunction_end, miss_conjunction_end)) {
        const auto at = index.by_last_word.find(w);
        if (at != index.by_last_word.end())
            if (const comma_conjunction* c = miss_conjunction_among(t, length, at->second))
                return c;
    }
    const auto& patterns = index.patterns[std::min(length, index.patterns.size() - 1)];
    return patterns.empty() ? nullptr : miss_conjunction_among(t, length, patterns);
}

// The finding of a conjunction of n words ending at the record under test, after the word before
// it: the words joined by blanks, the last letter of the first word before a line break marked.
punctuation_finding miss_finding(const record_walk& t, std::ptrdiff_t n, string suggestion) {
    string found;
    std::optional<std::size_t> mark;
    for (std::ptrdiff_t k = -n; k <= 0; ++k) {
        if (k > -n) found += ' ';
        found += t.W(k);
        if (!mark && k < 0 && miss_begins_line(t.S(k + 1)) && !found.empty() && found.size() >= 2)
            mark = found.size() - 1;
    }
    punctuation_finding f;
    if (mark) {
        f.parts.push_back({found.substr(0, *mark), COLOUR_FOUND, Effect::bold});
        f.parts.push_back({found.substr(*mark, 1), COLOUR_FAULT_CHAR, Effect::bold});
        f.parts.push_back({found.substr(*mark + 1), COLOUR_FOUND, Effect::bold});
    } else {
        f.parts.push_back({found, COLOUR_FOUND, Effect::bold});
    }
    f.parts.push_back({std::move(suggestion), COLOUR_SUGGESTION, Effect::plain});
    const sen_rec& opening = t.r[1 - n];
    const sen_rec& last = *t.r;
    f.marks.push_back({opening.offset - 1, opening.offset, MISS_SOURCE_COLOUR, Effect::underline});
    f.marks.push_back({opening.offset, last.offset + pane_units(last.word), MISS_SOURCE_COLOUR,
                       Effect::colour_only});
    return f;
}

// " -> W-n, the conjunction".
string miss_comma_suggestion(const record_walk& t, std::ptrdiff_t n) {
    string out = " -> " + string(t.W(-n)) + ",";
    for (std::ptrdiff_t k = 1 - n; k <= 0; ++k) out += " " + string(t.W(k));
    return out;
}

string miss_alternatives(string_view before, const std::vector<string>& words) {
    string out;
    for (const string& w : words) out += " | " + string(before) + " " + w;
    return out;
}

// The suggestion of the one-word walk: "но", "а", "па" and "та" (compared exactly) may also be a
// mistyped short word.
string miss_one_word_suggestion(const record_walk& t) {
    const miss_texts& x = miss_text();
    const string p(t.W(-1));
    const string_view w = t.W(0);
    const string comma = miss_comma_suggestion(t, 1);
    if (w == x.no) return comma + miss_alternatives(p, x.instead_of_no);
    if (w == x.a) return comma + miss_alternatives(p, x.instead_of_a);
    if (w == x.pa) return comma + miss_alternatives(p, x.instead_of_pa);
    if (w == x.ta) {
        const string joined = p + x.ta;
        if (joined.size() <= MISS_JOINED_TA_MAX && list_holds(LIST_B_BULGARIAN, joined))
            return " -> " + joined + " |" + comma.substr(3) + " | " + p + " " + x.na;
        return comma + " | " + p + " " + x.na;
    }
    return comma;
}

// "това е когато", "отсега нататък където", "това е защото": W-2, then W-1 after a white,
// non-empty separator.
bool miss_after_pair(const record_walk& t, string_view w1, const std::vector<string>& w2) {
    return t.index() >= 2 && miss_is(t.W(-1), w1) && miss_one_of(t.W(-2), w2) && !t.S(-1).empty() &&
           white_separator(t.S(-1));
}

bool miss_one_word_excused(const record_walk& t, string_view group) {
    const miss_texts& x = miss_text();
    const string_view p = t.W(-1);
    if (group == "T" && p.size() >= x.po_prefix.size() &&
        equal_nocase(p.substr(0, x.po_prefix.size()), x.po_prefix))
        return true;
    if (group == "K" && miss_after_pair(t, x.e, {x.tova})) return true;
    if (group == "L" && miss_after_pair(t, x.natatak, {x.otsega})) return true;
    if (group == "P" && miss_after_pair(t, x.e, x.p_before_e)) return true;
    if (group == "M") {
        if (list_holds(LIST_B_BULGARIAN_COMMA2, p)) return true;
        // "макар" must be followed directly by the next word.
        if (t.exists(1) && !t.S(1).empty() && !white_separator(t.S(1))) return true;
    }
    if (group == "Ч" && miss_is(p, x.znak))  // "в знак че" only
        return t.index() >= 2 && iz2(token_place(t.array, t.r - 2), x.v_znak.c_str()) == 1;
    return miss_in_list(string("except-").append(group), p);
}

std::optional<punctuation_finding> miss_one_word(const record_walk& t) {
    const string_view p = t.W(-1), w = t.W(0);
    if (p.empty() || w.empty()) return std::nullopt;
    string_view group;
    // The short list first: most words are in neither.
    if (t.fact(0, word_fact::comma_word, miss_comma2) &&
        !t.fact(-1, word_fact::preposition, miss_comma1)) {
        group = "L";
    } else if (const comma_conjunction* c = miss_conjunction(t, 1)) {
        group = c->group;
    } else {
        return std::nullopt;
    }
    if (IsNumber(p) != 0 || !white_separator(t.S(0)) || miss_one_of(w, miss_text().kakvoto))
        return std::nullopt;
    if (miss_one_word_excused(t, group)) return std::nullopt;
    return miss_finding(t, 1, miss_one_word_suggestion(t));
}

// "... и да бил", "... и да е бил": the listed word opens a concession, not a clause.
bool miss_and_if(const record_walk& t) {
    const miss_texts& x = miss_text();
    if (!t.fact(0, word_fact::comma_word, miss_comma2)) return false;
    const auto words_and_seps = [&](std::ptrdiff_t n) {
        if (!t.exists(n)) return false;
        for (std::ptrdiff_t k = 1; k <= n; ++k)
            if (t.W(k).empty() || t.S(k).empty() || !white_separator(t.S(k))) return false;
        return miss_is(t.W(1), x.i) && miss_is(t.W(2), x.da);
    };
    if (words_and_seps(3) && miss_one_of(t.W(3), x.bil)) return true;
    return words_and_seps(4) && miss_is(t.W(3), x.e) && miss_one_of(t.W(4), x.bil);
}

bool miss_relative(const record_walk& t) {
    for (const comma_relative& rel : gl_comma_relatives) {
        const auto n = static_cast<std::ptrdiff_t>(rel.length);
        // The four-word constructions need W-3 and S-2.
        if (n == 4 && (t.index() < 3 || t.W(-3).empty() || t.S(-2).empty())) continue;
        bool all = true;
        for (std::ptrdiff_t k = 0; k < n && all; ++k)
            all = miss_word_matches(rel.words[static_cast<std::size_t>(k)], t.W(k + 1 - n));
        if (all) return true;
    }
    return false;
}

std::optional<punctuation_finding> miss_two_words(const record_walk& t) {
    const miss_texts& x = miss_text();
    const string_view p = t.W(-2), w1 = t.W(-1), w0 = t.W(0);
    if (p.empty() || !miss_cyrillic_first(w1) || !miss_cyrillic_first(w0)) return std::nullopt;
    const bool listed = t.fact(0, word_fact::comma_word, miss_comma2) &&
                        t.fact(-1, word_fact::preposition, miss_comma1);
    const comma_conjunction* c = listed ? nullptr : miss_conjunction(t, 2);
    if (!listed && c == nullptr) return std::nullopt;
    if (IsNumber(p) != 0 || miss_in_list("before-two", p)) return std::nullopt;
    if (listed) {
        if (miss_in_list("before-listed", p) || miss_in_list("before-listed-any", p) ||
            miss_relative(t))
            return std::nullopt;
        if (miss_is(w1, x.s) && miss_is(w0, x.kakvoto_word)) {
            string lemma;
            GetBgLemma(p, -1, lemma);
            if (lemma == x.pomogna) return std::nullopt;
        }
    }
    if (c != nullptr && miss_flag_excuses(*c, p)) return std::nullopt;
    if (!white_separator(t.S(-1)) || !white_separator(t.S(0)) || miss_and_if(t))
        return std::nullopt;
    return miss_finding(t, 2, miss_comma_suggestion(t, 2));
}

bool miss_seps_white(const record_walk& t, std::ptrdiff_t n) {
    for (std::ptrdiff_t k = 1 - n; k <= 0; ++k)
        if (!white_separator(t.S(k))) return false;
    return true;
}

// The three- and four-word walks: the conjunction's words begin with a Cyrillic letter, the word
// before it is no number and none of the walk's list, nor of a flag's.
std::optional<punctuation_finding> miss_long(const record_walk& t, std::ptrdiff_t n) {
    // The conjunction first: most records end none.
    const comma_conjunction* c = miss_conjunction(t, static_cast<std::size_t>(n));
    if (c == nullptr) return std::nullopt;
    for (std::ptrdiff_t k = -n; k <= 0; ++k)
        if (t.W(k).empty() || (k > -n && !miss_cyrillic_first(t.W(k)))) return std::nullopt;
    const string_view p = t.W(-n);
    if (IsNumber(p) != 0) return std::nullopt;
    if (n == 3) {
        if (miss_in_list("before-three", p)) return std::nullopt;
        if (!miss_has_flag(*c, "G-free") && miss_in_list("before-three-general", p))
            return std::nullopt;
    } else if (miss_in_list("before-four", p)) {
        return std::nullopt;
    }
    if (miss_flag_excuses(*c, p) || !miss_seps_white(t, n)) return std::nullopt;
    return miss_finding(t, n, miss_comma_suggestion(t, n));
}

// An adverb, or the neuter form of an adjective that serves as one ("специално", "веднага").
bool miss_adverb(string_view w) {
    if (TypeHas(w, ROW_ADVERB) != 0) return true;
    grammar_facts f{};
    return GetAdjInfo(f, -1, w) == 1 && f.gender == GENDER_NEUTER && f.plural == 0 &&
           f.definite == 0;
}

// An adverb before the conjunction that itself follows a comma or opens the sentence: the clause
// begins at the adverb and has its comma ("..., веднага щом дойде", "специално за който").
bool miss_clause_opened(const record_walk& t, std::ptrdiff_t n) {
    if (!miss_adverb(t.W(-n))) return false;
    if (t.index() == n) return true;
    const string_view before = t.S(-n);
    return before.find(',') != string_view::npos || IsEndOfSentence(before) != 0;
}

}  // namespace

punctuation_category missing_commas(const reporter_context& ctx) {
    punctuation_category category{u"потенциално пропуснати запетаи (невинаги е вярно!)", 0, {}};
    if (gl_FIND_COMMA == 0 || ctx.first == nullptr) return category;
    const std::ptrdiff_t records = ctx.end - ctx.first;
    for (std::ptrdiff_t n = 1; n <= 4 && records > n; ++n) {
        record_walk t{ctx.first, ctx.end, token_array_of(ctx)};
        for (t.r = ctx.first + n; t.r < ctx.end; ++t.r) {
            std::optional<punctuation_finding> f = n == 1   ? miss_one_word(t)
                                                   : n == 2 ? miss_two_words(t)
                                                            : miss_long(t, n);
            if (f && !miss_clause_opened(t, n)) category.findings.push_back(std::move(*f));
        }
    }
    return category;
}
