// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/phrase_fallbacks.cpp: every word of a phrase that no rule settled gets its stress
// from the marks typed, the word lists, a "по-"/"най-" prefix, the transliteration of a Latin
// word, the morphology or a guess; a word without vowels is spelled. Guessed, unknown and Latin
// words are collected for the caller.
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/panes/transcription.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/strings.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "stress/context/phrase_match.h"
#include "stress/context/phrase_stress.h"
#include "stress/context/preferred_stress.h"
#include "stress/word/derived_words.h"
#include "stress/word/hyphen_tokens.h"
#include "stress/word/hyphenated_stress.h"
#include "stress/word/inflected_stress.h"
#include "stress/word/latin_spelling.h"
#include "stress/word/stress_lists.h"
#include "stress/word/stress_marks.h"
#include "stress/word/stress_variants.h"
#include "stress/word/suggestion_guess.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace {

#define IS(w, utf8) equal_nocase(w, cp1251(utf8).view())

// The collector slots of the words the caller lists.
constexpr int SLOT_GUESSED = 94;
constexpr int SLOT_UNKNOWN = 95;
constexpr int SLOT_UNGUESSED = 96;
constexpr int SLOT_LATIN_OR_WEAK = 97;

// A box text is cut at this many bytes.
constexpr std::size_t BOX_TEXT_MAX = 127;
// A typed word is looked at up to this many bytes; a transliteration up to this many.
constexpr std::size_t WORD_MAX = 127;
constexpr std::size_t TRANSLIT_MAX = 1023;

void box(const std::string& text) {
    oops_box(nullptr, cp1251_to_utf16(std::string_view(text).substr(0, BOX_TEXT_MAX)));
}

bool in_words(std::string_view w, std::span<const char*> table) {
    return !w.empty() && find_sorted<cmp_simple>(w, table) != nullptr;
}

// 1 for a stretched interjection; `any_step` set counts only those that count for the
// morphology's forms as well as for the stress-list values.
bool interjection(std::string_view w, bool any_step) {
    if (w.empty()) return false;
    const arl_rec* r = find_sorted<cmp_g<arl_rec>>(w, gl_interjection_spellings);
    return r != nullptr && (!any_step || std::string_view(r->value) == "all");
}

bool stretched_final(std::string_view v) {
    return v.size() >= 2 && (v.ends_with(cp1251("аа").view()) || v.ends_with(cp1251("-а").view()));
}

std::string without(std::string_view w, char drop) {
    std::string out(w);
    std::erase(out, drop);
    return out;
}

// The word as the caller typed it: the phrase's text where the word stands (found without regard
// to case), or the word itself.
std::string as_typed(const phrase_context& c, std::string_view w) {
    const std::size_t at = my_strcasestr(c.source, w);
    if (w.empty() || at == std::string_view::npos) return std::string(w);
    return std::string(c.source.substr(at, w.size()));
}

// Appends the output of the value stressed as a sub-phrase (hyphens as blanks, the hyphens back in
// its output when `hyphens`) and marks the word decided.
void write_subphrase(phrase_context& c, std::string_view value, int full_mode, bool hyphens) {
    std::string v(value);
    if (hyphens) std::replace(v.begin(), v.end(), '-', ' ');
    const std::size_t from = c.out.size();
    phrase_subphrase(c, v, full_mode, c.N(1));
    if (hyphens)
        std::replace(c.out.begin() + static_cast<std::ptrdiff_t>(from), c.out.end(), ' ', '-');
    c.decided = true;
}

// The backquote before the one stressable vowel of the word; the word unchanged otherwise.
std::string stress_single_vowel(std::string w) {
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (is_member(ascii_cyrillic_vowel_stress, w[i])) {
            w.insert(i, 1, STRESS_MARK);
            break;
        }
    }
    return w;
}

struct fallback_state {
    std::string w;        // the word, replaced by a stored value on the way
    std::string working;  // the form the last steps stress
    bool weak = false;
};

// Typed apostrophes and the preferred stress.
void typed_apostrophes(phrase_context& c, fallback_state& s) {
    const std::string& w = c.written;
    if (w.empty() || is_member(ascii_latin, w[0]) || contains(w, STRESS_MARK)) return;
    std::string a = w.substr(0, WORD_MAX);
    if (IS(a, "д'а")) return phrase_write(c, cp1251("дЪ").view());
    const std::string_view preferred = list_value(LIST_B_S3_PREFER, a);
    if (!preferred.empty() && in_words(preferred, gl_fixed_drop_stress)) {
        s.working = without(preferred, HALF_STRESS_MARK);
        return;
    }
    if (contains(a, TYPOGRAPHIC_APOSTROPHE)) {
        std::replace(a.begin(), a.end(), TYPOGRAPHIC_APOSTROPHE, HALF_STRESS_MARK);
        s.working = a;
        return;
    }
    if (!contains(a, HALF_STRESS_MARK)) return;
    std::erase(a, HALF_STRESS_MARK);
    if (in_words(a, gl_fixed_without_stress) || in_words(w, gl_fixed_drop_stress))
        return phrase_write(c, a);
    if (get_ct_stress(a) == 1) {
        s.working = a;
        return;
    }
    if (!in_store_list(LIST_B_BULGARIAN, w) && is_in_stress_sets(w) == nullptr) {
        std::string x = w;
        x[x.find(HALF_STRESS_MARK)] = STRESS_MARK;
        phrase_write(c, x);
    }
}

// The speech replacement of the whole word.
void speech_replacement(phrase_context& c, fallback_state& s) {
    const std::string_view v = list_value(LIST_B_AUDIO_REPLACE, s.w);
    if (v.empty() || IS(s.w, "й")) return;
    if (c.typed == cp1251("Хил.").view() || c.typed == cp1251("Кап.").view() ||
        c.typed == cp1251("Кор.").view())
        return;
    if (contains(v, STRESS_MARK)) {
        if (contains(s.w, '-') ||
            my_strcasestr(s.w, cp1251("горк").view()) != std::string_view::npos)
            return phrase_write_reduced(c, std::string(v));
        return phrase_write(c, v);
    }
    if (in_words(s.w, gl_fixed_without_stress)) return phrase_write(c, v);
    if (contains(v, ' ')) return write_subphrase(c, v, 1, false);
    s.w = s.working = std::string(v);
}

// A stress-set value without a mark, or a record without one: the box, and the word still written
// (the value as it stands, else the form).
void faulty_record(phrase_context& c, std::string_view value, std::string_view form,
                   std::string box_text) {
    box(box_text);
    phrase_write(c, value.empty() ? form : value);
}

// The stress sets.
void stress_sets(phrase_context& c, fallback_state& s) {
    const arl_rec* r = is_in_stress_sets(s.w);
    if (r == nullptr || in_store_list(LIST_B_S3_PREFER, s.w)) return;
    if (r->value == nullptr || r->value[0] == '\0') {
        box("Missing comment! " + s.w);
        return;
    }
    const std::string_view v(r->value);
    if (contains(v, STRESS_MARK)) {
        if (!contains(s.w, '-')) return phrase_write_reduced(c, std::string(v));
        if (stretched_final(v) || interjection(s.w, false)) return phrase_write(c, v);
        return write_subphrase(c, v, 0, true);
    }
    if (!contains(v, HALF_STRESS_MARK) && !in_words(s.w, gl_fixed_without_stress))
        box("Missing stress! If correct, add the word (not the comment) to "
            "gl_fixed_without_stress!\r\n\r\n" +
            s.w + " " + std::string(v));
    phrase_write(c, v);
}

// A "по-" or "най-" prefix: the prefix stressed, the rest on its own.
void comparative_prefix(phrase_context& c, fallback_state& s) {
    const std::string_view rest = po_nai(s.w);
    if (rest.size() == s.w.size()) return;
    const bool nai = s.w.size() - rest.size() == 4;
    phrase_append(c, nai ? cp1251("н`ай-").view() : cp1251("п`о-").view());
    s.w = s.working = std::string(rest);
    const arl_rec* r = nullptr;
    if (nai)
        r = find_sorted<cmp_g<arl_rec>>(std::string(cp1251("най-").view()) + s.w,
                                        gl_comparative_remainders);
    if (r == nullptr) r = find_sorted<cmp_g<arl_rec>>(s.w, gl_comparative_remainders);
    if (r != nullptr && r->value != nullptr) phrase_write_reduced(c, std::string(r->value));
}

// Old forms, the preferred stress and the fixed speech spellings.
void preferred_forms(phrase_context& c, fallback_state& s) {
    if (const std::string_view old = list_value(LIST_B_AUDIO_REPLACE_OLD_FORMS, s.w); !old.empty())
        s.working = std::string(old);
    if (const std::string_view p = list_value(LIST_B_S3_PREFER, s.w); !p.empty()) {
        s.working = std::string(p);
        if (!in_store_list(LIST_B_S3_SKIP, s.w)) c.bits |= PHRASE_PREFERRED;
    }
    if (const std::string_view r = list_value(LIST_B_AUDIO_REDUCTION, s.working); !r.empty())
        phrase_write_reduced(c, std::string(r));
}

constexpr std::array<int, 4> LATIN_LISTS{LIST_B_AUDIO_REPLACE_ENG, LIST_B_AUDIO_REPLACE_LATIN,
                                         LIST_B_S_LOG, LIST_B_S_LOG2};

// The value of the first of the Latin word lists that holds the word.
std::optional<std::string_view> latin_list_value(std::string_view w) {
    for (int list : LATIN_LISTS)
        if (auto v = list_entry_value(list, w)) return v;
    return std::nullopt;
}

const c_glob_rec* name_set(std::string_view name) {
    for (const c_glob_rec& d : c_glob)
        if (d.name == name) return &d;
    return nullptr;
}

// The Bulgarian spelling of a name in the corpus name sets; empty when none holds it.
std::string_view name_set_value(std::string_view w) {
    static constexpr std::array<std::string_view, 6> sets{"z_name1",  "z_male1", "z_fem1",
                                                          "z_place1", "z_prop1", "z_cult1"};
    for (std::string_view name : sets) {
        const c_glob_rec* d = name_set(name);
        if (d == nullptr || d->items == nullptr || d->count <= 0) continue;
        const arl_rec* r = find_in_list(*d, w);
        if (r != nullptr) return r->value == nullptr ? std::string_view() : r->value;
    }
    return {};
}

// A Latin word: its stored Cyrillic form, its transcription, a name, or its transliteration.
void latin_word(phrase_context& c, fallback_state& s) {
    const std::string& w = s.w;
    if (w.empty() || !is_member(ascii_latin, w[0])) return;
    if (const auto v = latin_list_value(w)) {
        if (contains(*v, STRESS_MARK)) return phrase_write(c, *v);
        if (contains(*v, HALF_STRESS_MARK)) return phrase_write(c, without(*v, HALF_STRESS_MARK));
    }
    std::string look = w;
    bool possessive = false;
    std::size_t mark = w.rfind(TYPOGRAPHIC_APOSTROPHE);
    if (mark == std::string::npos) mark = w.rfind(HALF_STRESS_MARK);
    if (mark != std::string::npos && mark > 0 && IS(std::string_view(w).substr(mark + 1), "s")) {
        look = w.substr(0, mark);
        possessive = true;
    }
    const std::string suffix(possessive ? cp1251("с").view() : std::string_view());
    auto write = [&](std::string_view x) { phrase_write(c, std::string(x) + suffix); };
    const std::string typed = as_typed(c, w);

    std::string transcription;
    if (GetTranscriptionFirstOnly(look, transcription) > 0 && !transcription.empty()) {
        std::string cyrillic;
        const int r = transcription_to_bg_translit(transcription, cyrillic);
        if (cyrillic.empty())
            box("Missing translit! " + w);
        else if (r == 1)
            return write(cyrillic);
    }
    if (const std::string_view b = name_set_value(look); !b.empty()) {
        if (const arl_rec* r = is_in_stress_sets(b)) {
            if (r->value == nullptr || r->value[0] == '\0') {
                box("ZZ Missing comment! " + std::string(b));
                return write(b);
            }
            if (contains(r->value, STRESS_MARK) || contains(r->value, HALF_STRESS_MARK))
                return write(r->value);
        } else if (TypeHasAscii(b, ascii_proper) >= 0) {
            std::string preferred;
            get_preferred_stress(b, preferred);
            if (contains(preferred, STRESS_MARK)) return write(preferred);
        } else if (get_ct_stress(b) == 1) {
            std::string x = stress_single_vowel(std::string(b)) + suffix;
            return phrase_write_reduced(c, x, false);
        }
    }
    if (const auto v = latin_list_value(look); v && !v->empty()) return write(*v);
    std::string t;
    latin_to_bg_translit(look, t);
    if (t.size() > TRANSLIT_MAX) t.resize(TRANSLIT_MAX);
    PutInG4(SLOT_LATIN_OR_WEAK, typed);
    if (t.empty()) return write(typed);
    if (!contains(t, STRESS_MARK)) {
        const unsigned n = guess_stress_from_suggestion(t);
        const bool stressed = n > 0 && add_stress(t, static_cast<int>(n)) == 1;
        if (!stressed && HasCyrrilicVowel(t) == 0) t += cp1251("`ъ").view();
    }
    write(t);
}

constexpr std::array<std::string_view, 10> DIGIT_NAMES{
    "н`ула", "едн`о", "дв`е", "тр`и", "ч`етири", "п`ет", "ш`ес", "с`едем", "`осем", "д`евет"};

// A word without vowels spelled letter by letter: every consonant with "ъ" after it, the first and
// the last stressed; digits by their names.
std::string spelled(std::string_view x) {
    std::size_t consonants = 0;
    for (char ch : x)
        if (is_member(ascii_cyrillic, ch)) ++consonants;
    std::string out;
    std::size_t k = 0;
    for (char ch : x) {
        if (is_member(ascii_cyrillic, ch)) {
            ++k;
            out += ch;
            if (k == 1 || k == consonants) out += STRESS_MARK;
            out += cp1251("ъ").view();
        } else if (ch >= '0' && ch <= '9') {
            out += utf8_to_cp1251(DIGIT_NAMES[static_cast<std::size_t>(ch - '0')]);
        }
    }
    return out;
}

// The form of an unknown word of several syllables: a foreign suffix's, the last vowel after
// "дьо", else the guess.
std::string unknown_stressed(const phrase_context& c, const std::string& x) {
    std::string element;
    if (has_foreign_suffix(x, &element) != 0) {
        std::string out;
        make_word_with_foreign_siffix_with_stress(x, element, out);
        if (!out.empty()) return out;
    }
    std::string out = x;
    if (IS(c.P(1), "дьо")) {
        add_stress(out, get_ct_stress(out));
        return out;
    }
    const unsigned n = guess_stress_from_suggestion(x);
    if (n == 0 || add_stress(out, static_cast<int>(n)) != 1) box("DDD");
    return out;
}

// The stress-set value of a word the morphology does not know.
bool unknown_in_stress_sets(phrase_context& c, const std::string& x) {
    const arl_rec* r = is_in_stress_sets(x);
    if (r == nullptr) return false;
    const std::string_view v = r->value == nullptr ? std::string_view() : r->value;
    if (v.empty())
        faulty_record(c, v, x, "Missing comment! " + x);
    else if (contains(v, STRESS_MARK))
        write_subphrase(c, v, 0, false);
    else if (contains(v, HALF_STRESS_MARK))
        phrase_write(c, v);
    else
        faulty_record(c, v, x, "Missing stress! " + std::string(v));
    return true;
}

void hyphenated(phrase_context& c, const std::string& x) {
    std::string out;
    if (get_multihyphens_stress(x, out) == 1 || get_stutter_stress(x, out) == 1 ||
        hyphenated_parts_with_stress(x, out, 1, 0, 1) == 1)
        return phrase_write_reduced(c, out, false);
    if (!contains(x, '.')) return phrase_write_reduced(c, x, false);
    const std::string joined = without(x, '.');
    if (hyphenated_parts_with_stress(joined, out, 1, 0, 1) == 1)
        return phrase_write_reduced(c, out, false);
    std::string first = x;
    add_stress(first, 1);
    phrase_write(c, first);
}

// The morphology, the stress sets, a guess, or the spelling.
void general_fallback(phrase_context& c, fallback_state& s) {
    std::string x;
    fix_russian_charecters(s.working, x);
    if (contains(x, STRESS_MARK) || !c.full_mode || IS(x, "в") || IS(x, "с") ||
        in_words(x, gl_fixed_without_stress)) {
        if (IS(c.Pw(1), "у") && IS(x, "дом`а")) return phrase_write(c, x);
        return phrase_write_reduced(c, x);
    }
    const std::string& w = c.written;
    std::string stressed;
    if (get_stress_from_nonlemma(x, stressed) == 1) {
        if (contains(stressed, STRESS_MARK)) {
            if (w.size() > 1 && (stretched_final(w) || interjection(w, true)) &&
                TypeHas(w, ROW_1E) == 0)
                return phrase_write(c, stressed);
            return phrase_write_reduced(c, stressed);
        }
        if (const arl_rec* r = is_in_stress_sets(x)) {
            const std::string_view v = r->value == nullptr ? std::string_view() : r->value;
            if (contains(v, STRESS_MARK) || contains(v, HALF_STRESS_MARK))
                return phrase_write(c, v);
            if (v.empty()) return faulty_record(c, v, x, "Missing comment! " + x);
            return faulty_record(c, v, x, "Missing stress! " + std::string(v));
        }
        std::string typed = as_typed(c, x);
        const unsigned n = guess_stress_from_suggestion(x);
        if (n > 0 && add_stress(typed, static_cast<int>(n)) == 1)
            PutInG4(SLOT_GUESSED, typed);
        else
            PutInG4(SLOT_UNGUESSED, typed);
        phrase_write(c, typed);
        return phrase_note_missing(c);
    }
    if (unknown_in_stress_sets(c, x)) return;
    const std::string typed = as_typed(c, x);
    if (contains(x, '-')) {
        hyphenated(c, x);
        s.weak = true;
    } else if (in_store_list(LIST_B_BULGARIAN, x)) {
        phrase_write(c, x);
        phrase_note_missing(c);
        s.weak = true;
    } else {
        const int n = get_ct_stress(x);
        if (n == 1) return phrase_write_reduced(c, stress_single_vowel(x), false);
        std::string written;
        if (n > 1) {
            written = unknown_stressed(c, x);
            phrase_write_reduced(c, written, false);
        } else {
            const bool century = IS(c.N(1), "век") || IS(c.N(1), "в");
            if (century && IS(x, "хх"))
                written = cp1251("дв`айсти").view();
            else if (century && IS(x, "ххi"))
                written = cp1251("дв`айсетип`ърви").view();
            else
                written = spelled(x);
            phrase_write(c, written.empty() ? x : written);
        }
        capitalize_suggestion3(typed, written);
        PutInG4(SLOT_UNKNOWN, typed + "_" + written);
        c.bits |= PHRASE_GUESSED;
        phrase_note_missing(c);
        s.weak = true;
    }
    if (s.weak) PutInG4(SLOT_LATIN_OR_WEAK, typed);
}

}  // namespace

void word_fallbacks(phrase_context& c) {
    fallback_state s{c.written, c.written};
    using step = void (*)(phrase_context&, fallback_state&);
    struct staged {
        step run;
        bool full_only;
    };
    static constexpr staged steps[] = {{typed_apostrophes, true}, {speech_replacement, false},
                                       {stress_sets, true},       {comparative_prefix, true},
                                       {preferred_forms, true},   {latin_word, true},
                                       {general_fallback, false}};
    for (const staged& st : steps) {
        if (c.decided) return;
        if (st.full_only && !c.full_mode) continue;
        st.run(c, s);
    }
}

#undef IS
