// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/maintainer_checks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "ui/window_handles.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/sort_keys.h"
#include "morphology/full_form_records.h"
#include "platform/message_box.h"
#include "stress/word/movable_stress.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_marks.h"
#include "ui/menus.h"

namespace {

constexpr std::size_t CLEAN_CUT = 63;
// This cut shortens the word printed in the two word findings of the context table; the comparison
// itself uses the whole word.
constexpr std::size_t START_WORD_CUT = 39;
constexpr std::size_t CONCAT_NO_PROGRESS = 1000;
constexpr std::size_t CONCAT_PROGRESS = 5000;
// Run counters 0, 20, 40 and so on pass the remainder test. Both the corpus reminder and the word
// check of the context table hang on this number.
constexpr int WORD_CHECK_EVERY = 20;
constexpr int CORPUS_REMINDER_FORMS = 1580000;
constexpr std::int32_t MAX_UNIQUE_TOKENS_WARNING = 200000;
// The English lists "a" and "b" of m_glob (a name another list shares, so numbered here).
constexpr std::size_t ENGLISH_LIST_A = 25;
// Both numbers are positions in m_glob, so a change in the order of that table has to be carried
// over here.
constexpr std::size_t ENGLISH_LIST_B = 27;

// Tables of UTF-8 texts, read once in Windows-1251.
template <std::size_t N>
std::vector<std::string> in_cp1251(const std::array<const char*, N>& texts) {
    // The table keys and values are compared in Windows-1251, so a Cyrillic text left in UTF-8
    // would not match its own entry.
    std::vector<std::string> out;
    out.reserve(N);
    for (const char* t : texts) out.push_back(utf8_to_cp1251(t));
    return out;
}

// The keys of the two- and three-word table that may hold Latin letters.
const std::vector<std::string>& latin_keys() {
    // Converted on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> keys = in_cp1251(
        std::array{"2S_класа", "2G_класа", "2I_класа", "2II_класа", "2III_класа", "2IV_класа",
                   "1О_filii", "2а_не_privateer", "2и_натиска_ENTER", "2за_изпита_SAT",
                   "2на_изпита_CAT", "2на_изпита_SAT", "3настъпили_no-малко_промени"});
    return keys;
}

// The (word, clean form) pairs allowed in the two- and three-word table (check5) and in the
// context table (check6).
struct allowed_pair {
    // The two flags are separate because a pair can be right in one table and wrong in the other:
    // "без" with "бес" passes in check5 alone, "амер" with "американски" in check6 alone.
    std::string word, form;
    bool check5, check6;
};
const std::vector<allowed_pair>& allowed_pairs() {
    struct raw {
        const char *word, *form;
        bool check5, check6;
    };
    static const std::vector<allowed_pair> pairs = [] {
        const raw table[] = {{"кореното", "коренното", true, true},
                             {"корено", "коренно", true, true},
                             {"под", "пот", true, true},
                             {"без", "бес", true, false},
                             {"те-е", "теее", true, true},
                             {"те-е-е", "теее", true, true},
                             {"ти-и", "тиии", true, true},
                             {"ти-и-и", "тиии", true, true},
                             {"амер", "американски", false, true},
                             {"мм", "милиметров", false, true},
                             {"ст", "Сейнт", false, true},
                             {"св", "Света", false, true},
                             {"св", "Свето", false, true},
                             {"ап", "апостол", false, true},
                             {"Х", "Хикс", false, true},
                             {"н-та", "нъта", false, true}};
        std::vector<allowed_pair> out;
        for (const raw& r : table)
            out.push_back({utf8_to_cp1251(r.word), utf8_to_cp1251(r.form), r.check5, r.check6});
        return out;
    }();
    return pairs;
}

using pair_table = std::vector<std::pair<std::string, std::string>>;
pair_table pairs_in_cp1251(std::initializer_list<std::pair<const char*, const char*>> raw) {
    pair_table out;
    for (const auto& [a, b] : raw) out.emplace_back(utf8_to_cp1251(a), utf8_to_cp1251(b));
    return out;
}
// (word, whole value) pairs that pass the context table's word check...
const pair_table& value_pairs() {
    // The second text is the value as the table holds it, accent included, not its clean form. A
    // value that begins with a digit or "@" therefore does not match here.
    static const pair_table t = pairs_in_cp1251(
        {{"над", "н`ат"}, {"с", "с`ъс"}, {"зад", "з`ат"}, {"без", "б`ес"}, {"м", "м`етра"}});
    return t;
}
// ...and those that silence its movability finding.
const pair_table& movable_pairs() {
    static const pair_table t = pairs_in_cp1251({{"море", "м`оре"},
                                                 {"на", "н`а"},
                                                 {"върху", "върх`у"},
                                                 {"над", "н`ад"},
                                                 {"по", "п`о"},
                                                 {"със", "с`ъс"},
                                                 {"без", "б`ес"}});
    return t;
}
bool in_pairs(const pair_table& table, std::string_view a, std::string_view b) {
    // Both halves must match in the same entry; a word from one pair with the value of another
    // does not pass.
    return std::any_of(table.begin(), table.end(), [&](const auto& p) {
        return equal_nocase(p.first, a) && equal_nocase(p.second, b);
    });
}

// Chess squares and moves, which the context table keys as words.
constexpr std::array<std::string_view, 18> CHESS_WORDS = {
    "c1", "c2", "c3", "c4", "c5",    "c6",    "c7",    "c8",    "d7",
    "f7", "g4", "g5", "g8", "a2-a3", "c3-d5", "c8-c4", "h2-h4", "h7"};

// The foreign words the Latin speech table keeps without a stress.
const std::vector<std::string>& unstressed_words() {
    // "c'est" and "s'est" stand here with both apostrophes because the straight and the curly one
    // are different characters, and a key with one does not match an entry with the other.
    static const std::vector<std::string> words = in_cp1251(std::array{
        "al",    "au",    "aux",  "ce",    "che", "chez", "chi",      "comme",  "c'est", "c’est",
        "dans",  "de",    "del",  "della", "der", "dem",  "des",      "di",     "die",   "d’un",
        "d’une", "e",     "et",   "il",    "ist", "J’ai", "je",       "la",     "l’a",   "le",
        "les",   "m’a",   "mais", "mon",   "n’a", "n’ai", "n’est-ce", "n’etes", "n’ont", "n’y",
        "nous",  "o",     "par",  "por",   "qua", "qu’a", "qu’on",    "qu’ont", "qu’un", "qu’une",
        "s’est", "s'est", "ses",  "sur",   "te",  "und",  "zum"});
    return words;
}

bool in_list(const std::vector<std::string>& list, std::string_view s) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& w) { return equal_nocase(w, s); });
}

// The key must not be null. An empty key is tested on its closing zero, which is no digit, so the
// callers that stop here do not go on to read past it.
bool starts_with_digit(const char* key) { return is_member(ascii_digit, key[0]); }

// The text without grave accents and apostrophes, cut to 63 characters.
std::string clean_form(std::string_view text) {
    // The marks go before the cut, so they do not count towards the 63 characters: "с`ъс" becomes
    // "със". A leading digit, "#" or "@" stays and is the caller's to skip.
    std::string out;
    for (const char c : text)
        if (c != '`' && c != '\'') out += c;
    if (out.size() > CLEAN_CUT) out.resize(CLEAN_CUT);
    return out;
}

// The word passes when it is the form, or the form's written spelling.
enum class unreduced { same, changed_equal, changed_other };
// Both callers try the plain comparison first, so "same" means that unreduction3 had nothing to
// change and the mismatch stands. The three results let them consult the exception lists in that
// case and refuse them when the form did change but into another word.
unreduced compare_unreduced(std::string_view word, const std::string& form) {
    std::string changed = form;
    if (unreduction3(changed) == 0) return unreduced::same;
    return equal_nocase(word, changed) ? unreduced::changed_equal : unreduced::changed_other;
}

// Holds references to the two callbacks, so it must not outlive the call that supplied them. The
// sink is called without a test and must hold a function; the progress callback may be empty.
class checker {
public:
    checker(const check_sink& sink, const check_progress& progress)
        : sink_(sink), progress_(progress) {}

    void box(std::string text, std::uint32_t icon, std::string_view caption) {
        sink_(check_finding{std::move(text), icon, std::string(caption)});
    }
    // A finding of the table checks: the format filled and cut, the error icon, "Oops!".
    template <class... Args>
    void oops(const char* format, Args... args) {
        // One byte more than the cut, for the closing zero: snprintf stops at 127 bytes of text.
        // In Windows-1251 a character is one byte, so the cut does not split a letter.
        std::array<char, CHECK_FINDING_CUT + 1> buffer{};
        std::snprintf(buffer.data(), buffer.size(), format, printf_arg(args)...);
        box(buffer.data(), platform::MB_ICONERROR, "Oops!");
    }
    void progress(std::size_t index, std::size_t count, std::size_t every, const char* key) {
        // The test counts from 1 while the callback gets the 0-based index: with a step of 1000
        // the first call comes at index 999, and a table of 999 records gives none. The step must
        // not be 0.
        if ((index + 1) % every == 0 && progress_) progress_(index, count, key);
    }

private:
    const check_sink& sink_;
    const check_progress& progress_;
};

// The first of two passes over the same table. Its tests are independent, so one record can give
// several findings.
void check_concat_no_first(checker& c, std::span<const arl_rec> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const arl_rec& r = list[i];
        // The null test comes first because the Latin test reads the value.
        if (r.value == nullptr)
            c.oops("Missing comment in stress_concat_NO! %s", r.key);
        else if (HasLatin(r.value) != 0)
            c.oops("Latin in COMMENT in stress_concat_NO! %s", r.key);
        if (HasLatin(r.key) != 0 && !in_list(latin_keys(), r.key))
            c.oops("Latin in TOKEN in stress_concat_NO! %s", r.key);
        if (!starts_with_digit(r.key))
            c.oops("Token not starting with number in stress_concat_NO %s\r\n", r.key);
        // A key is compared with its neighbour alone, so duplicates are found where they stand
        // together; three equal keys in a row give two findings.
        if (i > 0 && equal_nocase(r.key, list[i - 1].key))
            c.oops("DUPL in same file B_STR_CONCAT_NO.TXT %s\r\n", r.key);
    }
}

bool pair_allowed(std::string_view word, std::string_view form, bool for_check6) {
    const auto& pairs = allowed_pairs();
    return std::any_of(pairs.begin(), pairs.end(), [&](const allowed_pair& p) {
        return (for_check6 ? p.check6 : p.check5) && equal_nocase(p.word, word) &&
               equal_nocase(p.form, form);
    });
}

// The second pass compares the word that the key's digit points at with the value. It relies on
// the first pass having reported the records without a value and passes over them silently.
void check_concat_no_second(checker& c, std::span<const arl_rec> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const arl_rec& r = list[i];
        c.progress(i, list.size(), CONCAT_NO_PROGRESS, r.key);
        if (r.value == nullptr) continue;
        const char* form = r.value;
        // Up to two leading marks, in either order, are not part of the word; a third would stay
        // in the form and take part in the comparison. After the first mark the next character is
        // at worst the closing zero, so the second look stays inside the text.
        if (*form == '#' || *form == '@') {
            ++form;
            if (*form == '#' || *form == '@') ++form;
        }
        // A value that is empty or holds marks alone has no word to compare.
        if (*form == 0) continue;
        if (!starts_with_digit(r.key)) {
            c.oops("Token not starting with number in stress_concat_NO %s\r\n", r.key);
            // The digit chooses the word, so without one there is nothing to look up. The first
            // pass tests the same rule, so such a key can bring a box from both passes.
            continue;
        }
        const std::string clean = clean_form(form);
        std::size_t words = 0;
        const std::string_view word = key_target_word(r.key, &words);
        // An empty word, from digit 0 or a digit above the count of words, skips this comparison.
        if (!word.empty() && !equal_nocase(word, clean)) {
            const unreduced u = compare_unreduced(word, clean);
            // A listed pair helps only when unreduction3 leaves the form as it is: "под" with
            // "пот" passes through the list if "пot" comes back unchanged. If the form changes
            // into something other than the word, the list is not consulted.
            const bool passes = u == unreduced::changed_equal ||
                                (u == unreduced::same && pair_allowed(word, clean, false));
            if (!passes) c.oops("Wrong index or word in stress_concat_NO! %s", r.key);
        }
        // The count covers the whole key whatever its digit, so this test also works when the
        // digit found no word.
        if (words == 1) c.oops("Single word is in stress_concat_NO! %s %s", r.key, r.value);
    }
}

// Takes the value twice: "compared" is cleaned and without its leading digit or "@", while "value"
// is the raw text that value_pairs holds with its accents.
bool context_word_passes(std::string_view word, const std::string& compared, const char* value) {
    if (equal_nocase(word, compared)) return true;
    const unreduced u = compare_unreduced(word, compared);
    if (u == unreduced::changed_equal) return true;
    // A form that changed into another word fails here, before the exceptions below get a chance.
    if (u == unreduced::changed_other) return false;
    // The exceptions for forms that unreduction3 left alone. The chess search is an exact
    // comparison, so case counts there, unlike in the pair tables.
    return HasEnglishCharsOnlyFullstop(word) != 0 || IsDigitsOnlyStrict(word) != 0 ||
           pair_allowed(word, compared, true) || in_pairs(value_pairs(), word, value) ||
           std::find(CHESS_WORDS.begin(), CHESS_WORDS.end(), word) != CHESS_WORDS.end();
}

// The key after its digit holds only word characters and "_".
bool key_words_only(const char* key) {
    // Starts at the second character, so the key must not be empty; the caller has already found a
    // digit in front.
    for (const char* p = key + 1; *p != 0; ++p)
        if (*p != '_' && !is_member(ascii_word, *p)) return false;
    return true;
}

// Missing values and missing digits are looked for on each run. The comparison of words, the
// slower part, waits for a run counter divisible by 20.
void check_concat(checker& c, std::span<const arl_rec> list, int run_counter) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const arl_rec& r = list[i];
        c.progress(i, list.size(), CONCAT_PROGRESS, r.key);
        if (r.value == nullptr) {
            c.oops("Missing comment in stress_concat %s\r\n", r.key);
            continue;
        }
        if (!starts_with_digit(r.key)) {
            c.oops("Token not starting with number in stress_concat %s\r\n", r.key);
            continue;
        }
        // Leaves out the rest of this record, the single-word test at the end included, while the
        // loop goes on with the cheap tests.
        if (run_counter % WORD_CHECK_EVERY != 0) continue;
        const std::string clean = clean_form(r.value);
        // Counts the prefix to drop: a digit, a digit with "@", or "@" alone. It is measured on
        // the raw value but used on the clean one, which works because cleaning removes neither
        // digits nor "@". For "1@м`оре" the clean form is "1@море", skip is 2 and "море" is
        // compared.
        std::size_t skip = 0;
        if (is_member(ascii_digit, r.value[0])) {
            skip = 1;
            if (r.value[1] == '@') skip = 2;
        } else if (r.value[0] == '@') {
            skip = 1;
        }
        // The limit keeps the start inside the text, since substr throws when it lies beyond the
        // end. A value of "1@" gives an empty form.
        const std::string compared = clean.substr(std::min(skip, clean.size()));
        std::size_t words = 0;
        const std::string_view word = key_target_word(r.key, &words);
        if (!word.empty()) {
            const bool passes = context_word_passes(word, compared, r.value);
            // A copy, because the word is a view into the key without a closing zero of its own
            // and the format needs one.
            const std::string start(word.substr(0, START_WORD_CUT));
            // This finding comes in addition to the one below, so a record that fails can bring
            // two boxes. A match in movable_pairs holds back this one and leaves the other.
            if (!passes && is_stress_movable(compared) == 0 &&
                !in_pairs(movable_pairs(), word, r.value))
                c.oops(
                    "Word in stress_concat not is_stress_movable!\r\n\r\n %s %s (start: %s) "
                    "(clean_fix: %s)",
                    r.key, r.value, start.c_str(), compared.c_str());
            if (!passes)
                c.oops(
                    "Wrong index or word in stress_concat!\r\n\r\n %s %s (start: %s) (clean_fix: "
                    "%s)",
                    r.key, r.value, start.c_str(), compared.c_str());
        }
        // A value that begins with a digit is exempt, and so is a key with characters other than
        // word characters and "_".
        if (words == 1 && key_words_only(r.key) && !is_member(ascii_digit, r.value[0]))
            c.oops("Single word is in stress_concat! %s %s", r.key, r.value);
    }
}

void check_concat_err(checker& c, std::span<const arl_rec> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const arl_rec& r = list[i];
        c.progress(i, list.size(), CONCAT_PROGRESS, r.key);
        // The two findings exclude each other: a record without a value is reported for that
        // alone, whatever its key looks like.
        if (r.value != nullptr && !starts_with_digit(r.key))
            c.oops("Token not starting with number in stress_concat_ERR %s\r\n", r.key);
        if (r.value == nullptr) c.oops("Missing comment in stress_concat_ERR %s\r\n", r.key);
    }
}

void check_audio_latin(checker& c, std::span<const arl_rec> list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const arl_rec& r = list[i];
        // An empty view stands in for a missing value, because a view must not be made from a null
        // pointer. The later tests for "_" and a closing space can then run on it and find
        // nothing.
        const std::string_view value = r.value == nullptr ? std::string_view() : r.value;
        if (r.value == nullptr) {
            c.oops("missing comment in audio_replace_latin %s\r\n", r.key);
        } else if (value.find('`') != std::string_view::npos) {
            if (is_stress_wrong(value) != 0)
                c.oops("wrong stress in audio_replace_latin %s\r\n", r.key);
        } else if (!in_list(unstressed_words(), r.key)) {
            c.oops("missing stress in audio_replace_latin %s %s\r\n", r.key, r.value);
        }
        if (std::string_view(r.key).find('`') != std::string_view::npos)
            c.oops("stress in word in audio_replace_latin %s\r\n", r.key);
        if (i > 0 && equal_nocase(r.key, list[i - 1].key))
            c.oops("DUPL in same file audio_replace_latin %s\r\n", r.key);
        if (value.find('_') != std::string_view::npos)
            c.oops("UNDERSCORE in comment in audio_replace_latin %s\r\n", r.key);
        // The test for an empty value must come first, since back() needs at least one character.
        if (!value.empty() && is_member(ascii_space, value.back()))
            c.oops("audio_replace_latin comment ENDING WITH SPACE %s\r\n", r.key);
    }
}

}  // namespace

// The result is a view into the key and lives no longer than the key's text. With "_" outside
// ascii_word, "2на_изпита_SAT" splits into "на", "изпита" and "SAT"; the digit 2 returns "изпита"
// and words receives 3.
std::string_view key_target_word(std::string_view key, std::size_t* words) {
    // Set before the early return, so an empty key also gives a count of 0.
    if (words != nullptr) *words = 0;
    if (key.empty()) return {};
    // The first character is not checked here: "A" would ask for word 17. The table checks test
    // for a digit before they call.
    const int wanted = static_cast<unsigned char>(key[0]) - '0';
    std::string_view target;
    std::size_t count = 0;
    std::size_t at = 1;
    // The loop goes on after the target is found because the caller may want the count of the
    // whole key.
    while (at < key.size()) {
        while (at < key.size() && !is_member(ascii_word, key[at])) ++at;
        if (at >= key.size()) break;
        const std::size_t start = at;
        while (at < key.size() && is_member(ascii_word, key[at])) ++at;
        ++count;
        // The count is raised before this comparison, so the first word is number 1 and a digit 0
        // matches none.
        if (static_cast<int>(count) == wanted) target = key.substr(start, at - start);
    }
    if (words != nullptr) *words = count;
    return target;
}

// The settings come first, then the tables, with both passes over concat_no in a row because the
// second builds on the first. A finding goes to the sink at once and stops nothing.
void maintainer_checks(const maintainer_check_input& in, const check_sink& sink,
                       const check_progress& progress) {
    checker c(sink, progress);
    // The reminder needs three things together: a run counter divisible by 20, more than 1580000
    // full forms and no entries in the first corpus table.
    if (in.run_counter % WORD_CHECK_EVERY == 0 && in.full_forms > CORPUS_REMINDER_FORMS &&
        !in.first_corpus_table)
        c.box(
            "(REMINDING EVERY 20 RUNS) csb_11_(9_end).1.txt is MISSING, restore it and restart "
            "the progam",
            platform::MB_ICONWARNING, "Oops!");
    if (in.english_a_or_b) c.box("a.txt or b.txt not empty!", platform::MB_ICONWARNING, "Warning!");
    // The limit itself passes: 200000 is silent and 200001 warns.
    if (in.max_unique_tokens > MAX_UNIQUE_TOKENS_WARNING)
        c.box("MAX_UNIQUE_TOKENS > 200000, fix it unless you make stats for the whole corpus!",
              platform::MB_ICONWARNING, "Warning!");
    check_concat_no_first(c, in.concat_no);
    check_concat_no_second(c, in.concat_no);
    check_concat(c, in.concat, in.run_counter);
    check_concat_err(c, in.concat_err);
    check_audio_latin(c, in.audio_latin);
}

// The four spans own nothing, so the lists must stay loaded and in place for as long as the result
// is used.
maintainer_check_input loaded_check_input() {
    maintainer_check_input in;
    in.run_counter = run_counter;
    in.full_forms = bgmul_ct;
    // False both for a list that is there without entries and for a name that no descriptor
    // carries.
    in.first_corpus_table = list_loaded_by_name("csb_11_(9_end).1");
    in.english_a_or_b = m_glob[ENGLISH_LIST_A].count > 0 || m_glob[ENGLISH_LIST_B].count > 0;
    in.max_unique_tokens = OP[OPT_MAX_UNIQUE_TOKENS].value;
    in.concat_no = list_records(b_glob[LIST_B_STR_CONCAT_NO]);
    in.concat = list_records(b_glob[LIST_B_STR_CONCAT]);
    in.concat_err = list_records(b_glob[LIST_B_STR_CONCAT_ERR]);
    in.audio_latin = list_records(b_glob[LIST_B_AUDIO_REPLACE_LATIN]);
    return in;
}

void run_maintainer_data_checks() {
    // Tested before the input is gathered, so outside maintainer mode no list is looked at.
    if (!maintainer_mode()) return;
    const maintainer_check_input in = loaded_check_input();
    maintainer_checks(
        in,
        [](const check_finding& f) {
            platform::message_box(nullptr, cp1251_to_utf16(f.text), cp1251_to_utf16(f.caption),
                                  f.icon);
        },
        [](std::size_t index, std::size_t count, const char* key) {
            char buffer[CHECK_FINDING_CUT + 1];
            // The index is shown as it comes, from 0: the first line for a table of 8000 records
            // with a step of 1000 begins "999/8000". A long key is cut to fit.
            std::snprintf(buffer, sizeof buffer, "%zu/%zu %s", index, count, key);
            show_status_line(buffer);
            // Events are handled here in the middle of a pass, so nothing they start may unload or
            // move the tables that the spans point at.
            unfreeze2();
        });
}
