// SPDX-License-Identifier: GPL-2.0-or-later
#include "speech/new_text.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/options.h"
#include "foundation/base/run_state.h"
#include "foundation/base/system.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/files/safe_save.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/paradigm_rows.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "platform/message_box.h"
#include "speech/abbreviation_dot.h"
#include "speech/new_text_run.h"
#include "speech/numbers.h"
#include "stress/context/conc_lookup.h"
#include "stress/word/latin_spelling.h"
#include "stress/word/movable_stress.h"
#include "foundation/text/char_case.h"

namespace {

constexpr auto FIX_BY_HAND = cp1251("Оправете ръчно:");
constexpr std::string_view TWO_COMMAS = ",,";
// A box shows at most this many characters of the token.
constexpr std::size_t BOX_TOKEN_MAX = 1'024;

// The cast passes Cyrillic bytes on as 128 to 255 rather than as negative numbers.
std::string nt_lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(to_lower_cp1251(static_cast<unsigned char>(c)));
    return out;
}

bool has_final_dot(std::string_view w) { return abbreviation_stem(w).size() != w.size(); }

bool holds_stress_mark(std::string_view w) {
    return w.find('`') != std::string_view::npos || w.find('\'') != std::string_view::npos;
}

std::string unmarked_copy(std::string_view w) {
    std::string out;
    for (const char c : w)
        if (c != '`' && c != '\'') out.push_back(c);
    return out;
}

// Step 2 of the walk: a word the context tables stress, whose stress no other context moves, is
// written stressed in every mode.
bool context_stress(new_text_run& r) {
    const std::string_view w0 = r.W(0);
    // Every "return false" here must come before the first write, because walk_token then treats
    // the same token afresh and would put it out twice.
    if (w0.empty() || holds_stress_mark(w0)) return false;
    std::string form;
    get_stress_from_conc({&r.tokens, r.at}, form, nullptr, 0);
    if (form.empty() || is_stress_movable(w0) != 0) return false;
    r.write_s0();
    const std::string plain = unmarked_copy(form);
    // The bare form decides first: if gl_fixed_without_stress holds it, the marked form is
    // written. Otherwise the marked form is looked up in LIST_B_BULGARIAN, and a hit writes the
    // word without marks. A form in neither keeps its marks.
    if (find_sorted<cmp_simple>(plain, gl_fixed_without_stress) != nullptr)
        r.write(form);
    else if (list_holds(LIST_B_BULGARIAN, form))
        r.write(plain);
    else
        r.write(form);
    return true;
}

bool first_is(std::string_view w, const ascii_letters_array& cls) {
    return !w.empty() && is_member(cls, w.front());
}

// The rules run in a fixed order, and the first that returns true has dealt with the token. Dates
// are tried before the separator is written, while Roman numerals, numbers and Latin words come
// after it. The mode selects the rules: NEW_TEXT_ABBREVIATIONS skips dates and numbers, and
// NEW_TEXT_NUMBERS skips marks and abbreviations.
void walk_token(new_text_run& r) {
    if (context_stress(r)) return;
    const std::string_view w0 = r.W(0);
    if (w0.empty()) {
        r.write_s0();
        return;
    }
    const bool numbers = r.mode != NEW_TEXT_ABBREVIATIONS;
    if (numbers && new_text_date(r)) return;
    // close_abbreviation may have written this separator with the token before. The flag is then
    // cleared, and the marks rule is passed over so that the separator is not put out again.
    if (r.sep_written) {
        r.sep_written = false;
    } else if (r.mode != NEW_TEXT_NUMBERS) {
        if (new_text_marks(r)) return;
    } else {
        r.write(r.s0);
    }
    if (numbers) {
        if (new_text_roman(r)) return;
        if (HasDigit(w0) != 0 && new_text_number(r)) return;
        if (first_is(w0, ascii_latin) && new_text_latin(r)) return;
    }
    if (r.mode == NEW_TEXT_NUMBERS)
        r.write(w0);
    else
        new_text_abbreviation(r);
}

// Each "\r" of a separator stands for one line end and becomes "\r\n" with gl_0D0A, else "\n" with
// gl_0A, else stays. When both are set, gl_0D0A wins.
std::string orig_separator(std::string_view sep) {
    std::string out;
    for (const char c : sep) {
        if (c == '\r' && gl_0D0A != 0)
            out += "\r\n";
        else if (c == '\r' && gl_0A != 0)
            out += '\n';
        else
            out += c;
    }
    return out;
}

// The maintainer's copy of the pane's tokens as they stand, in the document's own line ends.
void write_orig_copy() {
    SavedFile orig = generate_file_from_dropped_or_predifined("ORIG");
    if (!orig) return;
    std::string text;
    // A record's separator stands in front of its word, so it is added first.
    for (std::ptrdiff_t i = 0; i < sen_count(sen_right); ++i) {
        const sen_rec& rec = sen_read(sen_right, i);
        text += orig_separator(sen_sep(rec));
        text += sen_word(rec);
    }
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), orig.get());
    orig.commit();
}

}  // namespace

// ---- the token window ----

std::string_view new_text_run::W(std::ptrdiff_t k) const {
    return has(k) ? sen_word(sen_read(tokens, at + k)) : std::string_view();
}

// Offset 0 answers from s0, not from the array, because an earlier rule may have replaced the
// current token's separator. Other offsets read the stored separators.
std::string_view new_text_run::S(std::ptrdiff_t k) const {
    if (k == 0) return s0;
    return sen_sep(sen_read(tokens, at + k));
}

// Matches either the word itself without regard to case, or an abbreviation whose full stop may
// stand in the word or at the start of the next separator; hence S(k + 1) is passed along.
bool new_text_run::named(std::ptrdiff_t k, std::string_view name) const {
    if (!has(k)) return false;
    if (equal_nocase(W(k), name)) return true;
    return abbreviation_is(nt_lowered(W(k)), S(k + 1), nt_lowered(name));
}

bool new_text_run::named_exactly(std::ptrdiff_t k, std::string_view name) const {
    return has(k) && abbreviation_is(W(k), S(k + 1), name);
}

bool century_abbreviation(const new_text_run& r, std::ptrdiff_t k) {
    // "в" needs the record whose separator holds its full stop; "в." holds it itself.
    return r.named_exactly(k, cp1251("в.").view()) && (r.has(k + 1) || r.W(k).size() > 1);
}

bool new_text_run::word_is(std::ptrdiff_t k, std::string_view text) const {
    return has(k) && equal_nocase(W(k), text);
}

std::string new_text_run::after(std::ptrdiff_t k) const { return separator_after(W(k), S(k + 1)); }

// When the name ends in a full stop, that stop counts as part of the abbreviation and is dropped:
// a separator ". " comes back as " ".
std::string new_text_run::after(std::ptrdiff_t k, std::string_view name) const {
    std::string s = after(k);
    if (has_final_dot(name) && !s.empty() && s.front() == '.') s.erase(0, 1);
    return s;
}

// Writes the current separator unless it has already gone out. Clearing the flag matters, or the
// next token would lose its separator.
void new_text_run::write_s0() {
    if (sep_written)
        sep_written = false;
    else
        write(s0);
}

// Marks the records up to offset k as used; the walk then goes on at k + 1. Any replacement
// separator set before is dropped, so an override has to be set after this call.
void new_text_run::take(std::ptrdiff_t k) {
    taken = k;
    has_override = false;
    sep_override.clear();
}

void new_text_run::take(std::ptrdiff_t k, std::string_view name) {
    take(k);
    std::string next = after(k, name);
    // The override is kept only when it differs from the stored separator; otherwise the walk
    // reads the array as usual.
    if (next != S(k + 1)) {
        sep_override = std::move(next);
        has_override = true;
    }
}

// Ends an abbreviation at offset k. If a blank follows its full stop, the rest of the separator is
// written here, with ",," before it when the next word opens a sentence: ". " gives ",, " or just
// " ". sep_written then stops the next token from writing it again. Without a blank nothing is
// written here, and the separator is left to the next token.
void new_text_run::close_abbreviation(std::ptrdiff_t k, bool force) {
    take(k);
    std::string t = after(k);
    if (!t.empty() && t.front() == '.') t.erase(0, 1);
    if (!t.empty() && is_blank(t.front())) {
        if (new_sentence_test(W(k + 1), force)) write(TWO_COMMAS);
        write(t);
        sep_written = true;
        return;
    }
    // The next record writes the separator whole, with the full stop the word kept.
    if (has_final_dot(W(k))) {
        sep_override = after(k);
        has_override = true;
    }
}

// Drops the first character of the next separator whatever it is, so the caller must know that it
// is the one to lose. An empty separator is kept as it is, because substr(1) on it would throw.
void new_text_run::override_next(std::ptrdiff_t k) {
    const std::string_view next = S(k + 1);
    sep_override.assign(next.empty() ? next : next.substr(1));
    has_override = true;
}

void new_text_run::fix_by_hand(const char* format, std::string_view token,
                               std::string_view note) const {
    // Nothing is shown in silent mode or when the run comes from the audio button.
    if (gl_STRESS_SILENT != 0 || gl_from_audio_button != 0) return;
    const std::string_view args[] = {FIX_BY_HAND.view(), token.substr(0, BOX_TOKEN_MAX), note};
    std::string text;
    std::size_t next = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        // Each "%s" takes the next of the heading, the token and the note; a fourth would stay as
        // text. Inserted arguments are not scanned again, so a "%" inside the token is harmless to
        // the format.
        if (p[0] == '%' && p[1] == 's' && next < 3) {
            text.append(args[next++]);
            ++p;
        } else {
            text.push_back(*p);
        }
    }
    platform::message_box(nullptr, cp1251_to_utf16(text), u"Oops!", platform::MB_ICONERROR);
}

// ---- shared tests and forms ----

bool capitalised_common_word(std::string_view word) {
    if (!word.empty() && word.front() == '`') word.remove_prefix(1);
    if (!first_is(word, ascii_cyrillic_upper) || !list_holds(LIST_B_BULGARIAN, word)) return false;
    // The two lookups report "not found" differently: TypeHasAscii with -1, TypeHas with 0. A word
    // found in any of these rows is not a common word, even though the list holds it.
    if (TypeHasAscii(word, ascii_proper) != -1) return false;
    for (const int row : {ROW_76N, ROW_78T, ROW_78N, ROW_TRANS, ROW_CULT, ROW_ABBR})
        if (TypeHas(word, row) != 0) return false;
    return true;
}

// A lower-case Cyrillic start, also behind a stress mark, rules out a new sentence even with
// force. With force everything else passes, including digits and an empty word; without it only a
// capitalised common word does.
bool new_sentence_test(std::string_view word, bool force) {
    if (first_is(word, ascii_cyrillic_lower)) return false;
    if (word.size() > 1 && word.front() == '`' && is_member(ascii_cyrillic_lower, word[1]))
        return false;
    return force || capitalised_common_word(word);
}

bool nt_all_digits(std::string_view s) { return !s.empty() && IsDigitsOnlyStrict(s) != 0; }

// Expects digits only, which nt_all_digits can check first. Just the first ten count, and an empty
// string gives 0.
long nt_value_of(std::string_view digits) {
    long v = 0;
    for (const char c : digits.substr(0, 10)) v = v * 10 + (c - '0');
    return v;
}

std::string nt_spelled(std::string_view text) {
    std::string out;
    mixed_to_bg(text, out);
    return out;
}

std::string cardinal(std::string_view digits) {
    std::string out;
    make_number_string(digits, out);
    return out;
}

namespace {
// The ending travels with the digits as one text: "5" and "-а" reach make_number_string as "5-а",
// and the ending asks for the ordinal and its gender.
std::string with_ending(std::string_view digits, std::string_view ending) {
    std::string text(digits);
    text += ending;
    std::string out;
    make_number_string(text, out);
    return out;
}
}  // namespace

std::string feminine_ordinal(std::string_view digits) {
    return with_ending(digits, cp1251("-а").view());
}
std::string masculine_ordinal(std::string_view digits) {
    return with_ending(digits, cp1251("-и").view());
}
std::string neuter_ordinal(std::string_view digits) {
    return with_ending(digits, cp1251("-о").view());
}

// ---- the walk and the job ----

std::string speech_ready_text(int mode, const sen_array& tokens) {
    std::string out;
    new_text_run r(tokens, mode, out);
    const std::ptrdiff_t count = sen_count(tokens);
    // The step is one record plus those a rule took: at record 4, take(2) uses 4 to 6 and the walk
    // goes on at 7. Resetting taken each turn makes a token whose rule takes nothing advance by
    // one.
    for (r.at = 0; r.at < count; r.at += 1 + r.taken) {
        r.taken = 0;
        // A replacement left by the previous token is used once, as this token's separator, in
        // place of the stored one. The token array itself is never changed.
        if (r.has_override) {
            r.s0 = std::move(r.sep_override);
            r.sep_override.clear();
            r.has_override = false;
        } else {
            r.s0.assign(sen_sep(sen_read(tokens, r.at)));
        }
        walk_token(r);
    }
    // A full stop the last word kept, which a rule moved to the separator of a record that the
    // array does not hold: the text ends with it.
    if (r.has_override) out += r.sep_override;
    return out;
}

bool new_text(int mode, std::FILE* out, int show) {
    phase_start = kiv_mdate() - i_start;
    const RememberedFolder remembered;
    if (!dir_alt.empty()) {
        std::error_code ignored;
        // A folder that cannot be entered is no reason to stop; the error is ignored and the job
        // goes on in the current folder.
        std::filesystem::current_path(fs_pathw(dir_alt), ignored);
    }
    const std::string text = speech_ready_text(mode, sen_right);
    std::string name;
    // With a file from the caller the text goes there, and neither a name is generated nor a
    // commit made; closing that file stays with the caller.
    if (out != nullptr) {
        if (!text.empty()) std::fwrite(text.data(), 1, text.size(), out);
    } else {
        // The saving routine has said why a file could not be made or saved; an empty file and a
        // "Готово!" would only mislead.
        SavedFile file = generate_file_from_dropped_or_predifined("NEW", &name);
        if (!file) return false;
        if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file.get());
        if (!file.commit()) return false;
    }
    if (maintainer_mode() && show == 1) write_orig_copy();
    // The closing box is left out after the audio button or a cancel, but the result is still
    // true.
    if (gl_from_audio_button == 0 && gl_cancel == 0)
        platform::message_box(nullptr,
                              u"Готово! Генерираният файл е:\r " +
                                  cp1251_to_utf16(std::string_view(name).substr(0, 260)),
                              u"Done!", platform::MB_OK | platform::MB_ICONINFORMATION);
    return true;
}
