// SPDX-License-Identifier: GPL-2.0-or-later
// morphology/agreement.cpp: a translated adjective, participle or pronoun made to agree with its
// noun; the indefinite form, number and definiteness of a noun; the lemma of an adjective.
#include "morphology/agreement.h"

#include "foundation/text/char_tables.h"
#include "foundation/base/encoding.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "morphology/inflection.h"
#include "morphology/verb_slots.h"

#include <array>
#include <initializer_list>

namespace {

// The Bulgarian words the rules name, in the program's code page.
struct bulgarian_words {
    std::string takav = utf8_to_cp1251("такъв");
    std::string nyakoy = utf8_to_cp1251("някой");
    std::string vseki = utf8_to_cp1251("всеки");
    std::string nein = utf8_to_cp1251("неин");
};
const bulgarian_words& bg() {
    static const bulgarian_words words;
    return words;
}

bool one_of(std::string_view w, std::initializer_list<std::string_view> words) {
    for (std::string_view x : words)
        if (equal_nocase(w, x)) return true;
    return false;
}

// The words whose own paradigm gives the agreeing form, and the slot of each of the noun's
// gender and number columns: masculine, feminine and neuter singular, plural.
enum class Determiner { none, takav, whose, nyakoy, vseki, this_ };
constexpr std::array<std::array<int, 4>, 6> DETERMINER_SLOTS = {{
    {-1, -1, -1, -1},  // none
    {0, 1, 2, 3},      // "такъв"
    {0, 1, 2, 3},      // "whose"
    {0, 3, 4, 5},      // "някой"
    {0, 3, 4, 0},      // "всеки", which stays before a plural: "всички" is another word
    {0, 1, 2, 3},      // "this"
}};

// The first matching row of the table above.
Determiner determiner_of(std::string_view english, std::string_view translation) {
    if (equal_nocase(translation, bg().takav)) return Determiner::takav;
    if (equal_nocase(english, "whose")) return Determiner::whose;
    if (equal_nocase(translation, bg().nyakoy)) return Determiner::nyakoy;
    if (equal_nocase(translation, bg().vseki)) return Determiner::vseki;
    if (equal_nocase(english, "this")) return Determiner::this_;
    return Determiner::none;
}

bool is_possessive(std::string_view english, std::string_view translation) {
    if (one_of(english, {"my", "your", "yours", "his", "its", "our", "their"})) return true;
    if (!equal_nocase(english, "her")) return false;
    std::string lemma;
    GetBgLemma(translation, -1, lemma);
    return equal_nocase(lemma, bg().nein);
}

// The column of the noun: 0-2 the singular of its gender, 3 the plural; -1 for a slot that makes
// no new form.
int noun_column(const grammar_facts& noun) {
    switch (noun.gender) {
        case GENDER_MASCULINE:
            return noun.slot == 0 ? 0 : noun.slot == 3 ? 3 : -1;
        case GENDER_FEMININE:
            return noun.slot == 0 ? 1 : noun.slot == 2 ? 3 : -1;
        case GENDER_NEUTER:
            return noun.slot == 0 ? 2 : noun.slot == 2 ? 3 : -1;
        default:
            return -1;
    }
}

// The translation split around the one word that changes: "prefix-word rest", or for a numeral
// "words word".
struct split_translation {
    std::string_view word;
    std::string_view prefix;
    std::string_view rest;
    std::string_view before_last;  // a numeral's words before its last one
    bool has_prefix = false;
    bool last_word = false;
};

split_translation split(std::string_view t, bool numeral) {
    split_translation s;
    s.word = t;
    if (!numeral) {
        const std::size_t blank = t.find(' ');
        if (blank != std::string_view::npos) {
            s.rest = t.substr(blank + 1).substr(0, MT_REST_CUT);
            s.word = t.substr(0, blank);
        }
    }
    const std::size_t hyphen = s.word.find('-');
    if (hyphen != std::string_view::npos && hyphen + 1 < s.word.size()) {
        s.prefix = s.word.substr(0, hyphen).substr(0, MT_PREFIX_CUT);
        s.word = s.word.substr(hyphen + 1);
        s.has_prefix = true;
    }
    if (numeral) {
        const std::size_t blank = s.word.rfind(' ');
        if (blank != std::string_view::npos && blank + 1 < s.word.size()) {
            s.word = s.word.substr(blank + 1);
            s.before_last = t.substr(0, t.rfind(' '));
            s.last_word = true;
        }
    }
    return s;
}

// The translation with `form` in place of the word. A numeral's last word is checked first, so
// that the words before it stay also when a hyphen stood among them.
std::string rejoin(const split_translation& s, std::string_view form) {
    std::string t;
    if (s.last_word) {
        t.append(s.before_last).append(" ").append(form);
    } else {
        if (s.has_prefix) t.append(s.prefix).append("-");
        t.append(form);
        if (!s.rest.empty()) t.append(" ").append(s.rest);
    }
    if (t.size() > MT_WORD_FIELD_CUT) t.resize(MT_WORD_FIELD_CUT);
    return t;
}

// The facts of the first noun analysis of w; false when it has none.
bool first_noun_facts(std::string_view w, grammar_facts& facts, int& type) {
    type = TypeHasAscii(w, ascii_noun);
    return type >= 0 && GetNounInfo(facts, type, w) == 1;
}

bool singular_with_article(const grammar_facts& f) {
    if (f.gender == GENDER_MASCULINE) return f.slot == 1 || f.slot == 2;
    return (f.gender == GENDER_FEMININE || f.gender == GENDER_NEUTER) && f.slot == 1;
}

}  // namespace

int fix_adj(int i, std::span<mt_word_rec* const> words, const grammar_facts& noun) {
    if (i < 0 || static_cast<std::size_t>(i) >= words.size() || words[i] == nullptr) return 0;
    mt_word_rec& rec = *words[static_cast<std::size_t>(i)];
    const std::string_view english = rec.english;
    const std::string original = rec.translation;
    const bool numeral = rec.category == C_NUM21;
    const Determiner det = determiner_of(english, original);
    const bool determiner = det != Determiner::none || numeral;
    const bool possessive = is_possessive(english, original);
    const bool agreeing_family = rec.category == C_ADJ11 || rec.category == C_ATTR11 ||
                                 rec.category == C_AZ11 || rec.category == C_DA11;
    if (!agreeing_family && !determiner && !possessive) return 0;
    // English verbs that the translation tables list beside adjectives.
    if (one_of(english, {"does", "makes", "meet"})) return 0;

    const split_translation s = split(original, numeral);
    const int column = noun_column(noun);
    std::string form;

    grammar_facts adj{};
    if (GetAdjInfo(adj, -1, s.word) == 1) {
        rec.kind = MT_KIND_ADJ;
        rec.adjusted = 1;
        rec.facts = adj;
        std::string lemma;
        GetBgLemma(s.word, adj.type, lemma);
        const mt_word_rec* before = i > 0 ? words[static_cast<std::size_t>(i) - 1] : nullptr;
        int base =
            (before != nullptr && equal_nocase(before->translation, "the")) || possessive ? 1 : 0;
        if (adj.slot > LAST_ADJECTIVE_SLOT) base += FIRST_PASSIVE_PARTICIPLE;
        constexpr std::array<int, 4> COLUMN_START = {ADJ_MASCULINE, ADJ_FEMININE, ADJ_NEUTER,
                                                     ADJ_PLURAL};
        if (column >= 0) {
            GetBgForm(lemma, adj.type, base + COLUMN_START[static_cast<std::size_t>(column)], form);
            if (!form.empty()) rec.translation = rejoin(s, form);
        }
        return 1;
    }

    if (!determiner) return 0;
    rec.adjusted = 1;
    const int type = GetType(s.word);
    const int slot =
        column < 0
            ? -1
            : DETERMINER_SLOTS[static_cast<std::size_t>(det)][static_cast<std::size_t>(column)];
    if (type < 0 || slot < 0) return 1;
    std::string lemma;
    GetBgLemma(s.word, type, lemma);
    GetBgForm(lemma, type, slot, form);
    if (!form.empty()) rec.translation = rejoin(s, form);
    return 1;
}

int GetNechlenuvanNoun(std::string_view w, std::string& out) {
    out.clear();
    const int type = TypeHasAscii(w, ascii_noun);
    if (type < 0) return 0;
    std::string lemma;
    GetBgLemma(w, type, lemma);
    grammar_facts f{};
    if (GetNounInfo(f, type, w) != 1) return 0;
    int indefinite = -1;
    if (f.gender == GENDER_MASCULINE) {
        if (f.slot == 1 || f.slot == 2) indefinite = 0;
        if (f.slot == 4) indefinite = 3;
    } else if (f.gender == GENDER_FEMININE || f.gender == GENDER_NEUTER) {
        if (f.slot == 1) indefinite = 0;
        if (f.slot == 3) indefinite = 2;
    }
    if (indefinite >= 0) {
        GetBgForm(lemma, type, indefinite, out);
        if (!out.empty()) return 1;
    }
    out.assign(w.substr(0, MAX_FORM_CHARS));
    return 0;
}

int IsNounEdinChisloChlenuvano(std::string_view w) {
    grammar_facts f{};
    int type = -1;
    return first_noun_facts(w, f, type) && singular_with_article(f) ? 1 : 0;
}

int IsNounEdinChislo(std::string_view w) {
    grammar_facts f{};
    int type = -1;
    if (!first_noun_facts(w, f, type)) return 0;
    if (singular_with_article(f)) return 2;
    return f.slot == 0 ? 1 : 0;
}

int GetAdjLemma(std::string_view w, std::string& out) {
    out.clear();
    const int type = TypeHasAscii(w, ascii_adj);
    if (type < 0) return 0;
    return GetBgLemma(w, type, out) >= 0 && !out.empty() ? 1 : 0;
}
