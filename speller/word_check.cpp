// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/word_check.h"

#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "morphology/analysis.h"
#include "morphology/comparatives.h"
#include "speller/suggestion_buffers.h"
#include "speller/suggestion_text.h"
#include "speller/word_repairs.h"
#include "speller/word_scan.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::string_view NO_SUGGESTIONS_ANNOTATION = " -> no suggestions";

// What a step decided: nothing yet, an annotation, or (spell-checker mode) nothing to write.
struct step {
    bool decided = false;
    // When false, get_lensug leaves the caller's room untouched. That differs from an empty text,
    // which is written as a lone NUL.
    bool write = true;
    std::string text;
};

step annotation(std::string text) { return {true, true, std::move(text)}; }
step silent() { return {true, false, {}}; }
step undecided() { return {}; }

std::string type_string(std::string_view w) {
    std::string out;
    GetBgType_WithStress(w, out);
    if (out.size() > TYPE_STRING_CUT) out.resize(TYPE_STRING_CUT);
    return out;
}

// " -> value (note)" in the word's case, or " -> no suggestions (note)" for an entry without one.
std::string list_value_text(std::string_view word, const arl_rec& entry, std::string_view note) {
    std::string text(entry.value != nullptr ? " -> " + recased_value(word, entry.value)
                                            : std::string(NO_SUGGESTIONS_ANNOTATION));
    return text.append(note);
}

// Step 1: the lists that decide alone.
step list_verdict(std::string_view word, lensug_result& result) {
    if (gl_TREAT_AS_UNKNOWN != 0) {
        result.colour = COL_TREATED_AS_UNKNOWN;
        return annotation(std::string(SUG_ARROW));
    }
    const arl_rec* e = list_entry(LIST_B_BULGARIAN_MISSPELLING, word);
    if (e == nullptr) e = list_entry(LIST_B_BULGARIAN_MISS_FAST, word);
    if (e != nullptr) {
        result.colour = COL_MISSPELLING;
        return annotation(list_value_text(word, *e, ""));
    }
    if ((e = list_entry(LIST_B_BULGARIAN_DIALECT, word)) != nullptr) {
        result.colour = COL_DIALECT;
        gl_found_dialect = 1;
        // A dialect word that the main list also holds is still marked as dialect, with the note "
        // (dialect, bg)".
        const char* also_bulgarian = in_list(LIST_B_BULGARIAN, word) ? ", bg" : "";
        return annotation(
            list_value_text(word, *e, std::string(" (dialect") + also_bulgarian + ")"));
    }
    if ((e = list_entry(LIST_B_BULGARIAN_SYNONYM, word)) != nullptr) {
        result.colour = COL_BETTER_SYNONYM;
        gl_found_synonym = 1;
        return annotation(list_value_text(word, *e, " (better)"));
    }
    // The setting is tested first, so with it on the risk list is not searched and the word goes
    // on to the lists below.
    if (gl_DO_NOT_SHOW_RISKY_BG_WORDS == 0 &&
        (e = list_entry(LIST_B_BULGARIAN_RISK, word)) != nullptr) {
        result.colour = COL_RISKY;
        gl_found_risk = 1;
        return annotation(list_value_text(word, *e, " (risk)"));
    }
    // The custom list comes first, so a word in both user lists is noted as custom. Neither branch
    // sets result.value.
    for (const auto& [list, note] : {std::pair{LIST_B_BULGARIAN_CUSTOM, " (custom)"},
                                     std::pair{LIST_B_BULGARIAN_NEW, " (new)"}})
        if (in_list(list, word)) {
            result.known = 1;
            result.user_list = 1;
            return annotation(note);
        }
    // Placed before the main list, so that with the setting on even correct words go on to the
    // suggestions; the lists above still decide.
    if (gl_ALLWAYS_SUGGEST != 0) return undecided();
    if ((e = list_entry(LIST_B_BULGARIAN, word)) != nullptr) {
        result.known = 1;
        result.value = e->value;
        if (gl_SPELLING_MODE != 0) return silent();
        const std::string type = type_string(word);
        // Without a type the annotation is empty even when the entry has a value; the value is
        // then passed on only through result.
        if (type.empty()) return annotation("");
        return annotation(e->value != nullptr ? " " + std::string(e->value) + " " + type
                                              : " " + type);
    }
    if (in_full_form_table(word)) {
        result.known = 1;
        if (gl_SPELLING_MODE != 0) return silent();
        const std::string type = type_string(word);
        return annotation(type.empty() ? "" : " " + type);
    }
    return undecided();
}

bool known_or_number(std::string_view part) {
    return in_list(LIST_B_BULGARIAN, part) || IsNumber(part) != 0;
}

// The three readings of a word glued at `mark` when both of its parts are words or numbers.
std::optional<std::string> glued_split(std::string_view word, char mark) {
    const std::size_t at = word.find(mark);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string l(word.substr(0, at));
    const std::string r(word.substr(at + 1));
    if (!known_or_number(l) || !known_or_number(r)) return std::nullopt;
    const std::string m(1, mark);
    const std::string capital_r = r.empty() ? r : upper_char(r[0]) + r.substr(1);
    // A right side that the list holds counts as a word, even if it also reads as a number.
    const bool r_number = !in_list(LIST_B_BULGARIAN, r) && IsNumber(r) != 0;
    const bool r_capital = !r.empty() && is_member(ascii_cyrillic_upper, r[0]);
    if (mark == ',') {
        if (r_number) return l + ", " + r + " | " + l + " " + r + " | " + l + ". " + r;
        if (r_capital) return l + ", " + r + " | " + l + ". " + r + " | " + l + " " + r;
        // For "ден,нощ" this gives "ден, нощ | ден. Нощ | ден нощ": the comma kept first, then a
        // new sentence with its capital, then no mark.
        return l + ", " + r + " | " + l + ". " + capital_r + " | " + l + " " + r;
    }
    if (r_number) return l + ". " + r + " | " + l + " " + r + " | " + l + ", " + r;
    if (r_capital) return l + m + " " + r + " | " + l + " " + r;
    // For "ден.нощ" the missing blank comes first: "ден нощ | ден. Нощ | ден. нощ".
    return l + " " + r + " | " + l + m + " " + capital_r + " | " + l + m + " " + r;
}

// Step 3: punctuation glued between two known words is offered as a split; a glued comma's
// readings replace those of the other marks.
step glued_verdict(std::string_view word, const word_scan& s, lensug_result& result) {
    std::optional<std::string> split;
    if (s.last_mark != 0) split = glued_split(word, s.last_mark);
    if (s.glued_commas > 0)
        if (std::optional<std::string> comma = glued_split(word, ','); comma) split = comma;
    if (!split) return undecided();
    result.colour = COL_SUGGESTIONS;
    return annotation(std::string(SUG_ARROW) + *split);
}

// Appends the text to the work area when it fits whole.
void append_whole(std::string& work, std::string_view text) {
    // An alternative that does not fit is left out whole, never cut, and a shorter one after it
    // may still be added.
    if (work.size() + text.size() <= PREFIX_WORK_CUT) work.append(text);
}

// The generator's alternatives that can take the prefix, each with the prefix as the word has it;
// with fusing, first the word without the prefix's hyphen (when it is a word) and the prefix
// written apart.
std::string prefixed_suggestions(std::string_view word, std::size_t n, bool fusing) {
    // Reads the alternatives from spelling_sh, so bg_suggestions must have run for the rest of the
    // word just before. Every piece added ends with the separator, which the caller takes off the
    // end.
    std::string work;
    const std::string_view rest = word.substr(n);
    if (fusing) {
        // Fusing needs n of at least 1 with the hyphen as the prefix's last byte. For "по-дом" n
        // is 3, the particle "по" and the rest "дом": "подом" is offered only if it is a word, "по
        // дом" in any case if it fits.
        const std::string_view particle = word.substr(0, n - 1);
        const std::string fused =
            (std::string(particle) + std::string(rest)).substr(0, FUSED_WORD_CUT);
        if (in_list(LIST_B_BULGARIAN, fused) || in_full_form_table(fused))
            append_whole(work, fused + std::string(SUG_SEPARATOR));
        append_whole(work,
                     std::string(particle) + " " + std::string(rest) + std::string(SUG_SEPARATOR));
    }
    for (const auto& a : sug_alternatives(spelling_sh)) {
        // Only the first word of an alternative is tested, since the prefix would be joined to
        // that one; without a blank the whole text is taken.
        const std::string_view tested = a.text.substr(0, a.text.find(' '));
        if (passes_comparison_test(tested) == 0 || po_makes_no_comparative(tested)) continue;
        // The prefix is copied from the word itself and not from the lowered copy, so its capitals
        // are kept.
        append_whole(work, std::string(word.substr(0, n)) + std::string(a.text) +
                               std::string(SUG_SEPARATOR));
    }
    return work;
}

// The suggestions for the word after its first n characters (the prefix).
step suggestion_stage(std::string_view word, std::size_t n, bool fusing, lensug_result& result) {
    // bg_suggestions sees only what follows the prefix and leaves its findings in spelling_sh. On
    // failure the colour stays the one get_lensug set at the start.
    if (!bg_suggestions(word.substr(n))) return annotation(std::string(NO_SUGGESTIONS_ANNOTATION));
    if (n == 0) {
        result.colour = COL_SUGGESTIONS;
        return annotation(std::string(SUG_ARROW) + spelling_sh);
    }
    std::string work = prefixed_suggestions(word, n, fusing);
    if (work.empty()) return annotation(std::string(NO_SUGGESTIONS_ANNOTATION));
    // The work area is not empty here and each piece in it ends with the separator, so the
    // subtraction cannot go below zero.
    work.resize(work.size() - SUG_SEPARATOR.size());
    result.colour = COL_SUGGESTIONS;
    return annotation(std::string(SUG_ARROW) + work);
}

// Accepts one capital at the start, or two as in "Д'Артанян", where an apostrophe stands between
// them. A word wholly in capitals has more of them and is therefore checked like any other.
bool capitalised(std::string_view word, const word_scan& s) {
    auto capital = [&](std::size_t i) {
        return i < word.size() && is_member(ascii_cyrillic_upper, word[i]);
    };
    if (s.bg_upper == 1) return capital(0);
    return s.bg_upper == 2 && capital(0) && word.size() > 2 && is_member(ascii_apos, word[1]) &&
           capital(2);
}

// A word of Bulgarian letters and glued punctuation: a capitalised word is left alone unless the
// setting says otherwise; a comparative or superlative of a word that can take it is accepted.
step bulgarian_verdict(std::string_view word, const word_scan& s, lensug_result& result) {
    if (gl_SPELL_UPPERCASE == 0 && capitalised(word, s)) {
        result.upper_skipped = 1;
        return annotation(" (uppercase, no spell checking)");
    }
    // A word this short is not tested for a prefix; the suggestions are sought for the whole of
    // it.
    if (s.total <= 4) return suggestion_stage(word, 0, false, result);
    std::string copy(word.substr(0, WORD_COPY_CUT));
    // Lowering keeps one byte per letter, so a prefix length measured on the copy is also right
    // for the original word.
    for (char& c : copy) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
    std::size_t n = static_cast<std::size_t>(nai_ct(copy));
    // Tried only when nai_ct found no prefix, so the two cases exclude each other and po later
    // tells which one applies.
    const bool po = n == 0 && copy.starts_with("\xEF\xEE-");  // "по-"
    if (po) n = PO_PREFIX_BYTES;
    if (n == 0) return suggestion_stage(word, 0, false, result);
    const std::string_view x = std::string_view(copy).substr(n);
    const arl_rec* listed = list_entry(LIST_B_BULGARIAN, x);
    const bool found = listed != nullptr || in_full_form_table(x);
    // The part after the prefix is not a word, so that part alone is repaired and the prefix put
    // back before each alternative.
    if (!found) return suggestion_stage(word, n, false, result);
    // The part is a word but takes no such degree, so the hyphen itself is in doubt: besides the
    // alternatives, the fused and the separate spelling are offered.
    if (passes_comparison_test(x) == 0 || (po && po_makes_no_comparative(x)))
        return suggestion_stage(word, n, true, result);
    result.known = 1;
    // An accepted comparative shows its base word: "по-добър" gives the arrow and "добър", then
    // the list value and the type if there are any. The base comes from the lowered copy, so it is
    // in small letters.
    std::string text = std::string(SUG_ARROW) + std::string(x);
    const std::string type = type_string(x);
    if (listed != nullptr) result.value = listed->value;
    if (type.empty()) return annotation(text);
    if (listed != nullptr && listed->value != nullptr) text.append(" ").append(listed->value);
    return annotation(text.append(" ").append(type));
}

// Runs the steps from the surest to the vaguest and stops at the first that decides. The letters
// are scanned only after the lists, so has_latin stays 0 for a word a list decided. Glued
// punctuation is tried before the shape, since a split into two known words should win over
// repairing the whole.
step judge(std::string_view word, lensug_result& result) {
    if (step s = list_verdict(word, result); s.decided) return s;
    const word_scan scan = scan_word(word);
    result.has_latin = scan.latin() > 0 ? 1 : 0;
    if (step s = glued_verdict(word, scan, result); s.decided) return s;
    const word_shape shape = shape_of(scan);
    if (shape == word_shape::bulgarian) return bulgarian_verdict(word, scan, result);
    return annotation(repair_mixed_word(word, scan, shape, result));
}

}  // namespace

std::int32_t put_annotation(std::string_view text, std::span<char> room) {
    if (room.empty()) return 0;
    std::size_t length = text.size();
    // One byte is kept for the NUL, so a text as long as the room is already too long. It is then
    // cut before the last separator that starts inside the room: with a room of 10 and separators
    // at 3 and 9, nine bytes and the NUL are written. If none starts there the annotation becomes
    // empty. The loop also ends on npos, which is larger than any room.
    if (length >= room.size()) {
        length = 0;
        for (std::size_t at = text.find(SUG_SEPARATOR); at < room.size();
             at = text.find(SUG_SEPARATOR, at + 1))
            length = at;
    }
    std::copy_n(text.begin(), length, room.begin());
    room[length] = '\0';
    return static_cast<std::int32_t>(length);
}

std::int32_t get_lensug(std::string_view word, std::span<char> text, lensug_result& result) {
    result.colour = gl_col_nosug;
    result.has_latin = result.known = result.upper_skipped = result.user_list = 0;
    // These flags are shared state that list_verdict only sets, so they must be cleared for each
    // word or a dialect word would mark the ones after it.
    gl_found_dialect = gl_found_synonym = gl_found_risk = 0;
    // Ends the word at its first NUL; without one npos leaves it whole.
    word = word.substr(0, word.find('\0'));
    const step s = judge(word, result);
    // A return of 0 may mean that nothing was written at all, not even a NUL, so the caller has to
    // go by the length and not read the room in that case.
    return s.write ? put_annotation(s.text, text) : 0;
}
