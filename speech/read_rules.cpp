// SPDX-License-Identifier: GPL-2.0-or-later
// speech/read_rules.cpp: numbers, Latin words, abbreviations and initials read aloud, and the
// order in which every word rule is tried.
#include "speech/read_rules.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/sentence_ends.h"
#include "foundation/text/sort_keys.h"
#include "morphology/analysis.h"
#include "speech/abbreviation_dot.h"
#include "speech/numbers.h"
#include "speech/pieces.h"
#include "speech/read_words.h"
#include "speech/wav_chunks.h"
#include "stress/word/hyphen_tokens.h"
#include "stress/word/latin_spelling.h"

using namespace read_rules_detail;

namespace {

constexpr auto START_OF = cp1251("5начало_на");
constexpr auto END_OF = cp1251("5кр`ай_на");
constexpr auto ANNOTATION = cp1251("анотацията");
constexpr auto YEAR = cp1251("година");
constexpr auto YEAR_ABBR = cp1251("г.");
constexpr auto YEAR_LETTER = cp1251("г");
constexpr auto PAGE_ABBR = cp1251("стр.");
constexpr auto CENTURY = cp1251("век");
constexpr auto CENTURY_ABBR = cp1251("в.");
constexpr auto HOURS = cp1251("часа");
constexpr auto HOURS_STRESSED = cp1251("час`а");
constexpr auto HOUR_ABBR = cp1251("ч.");
constexpr auto HOUR_LETTER = cp1251("ч");
constexpr auto AND = cp1251("и");
constexpr auto MINUTES = cp1251("минути");
constexpr auto WHOLE = cp1251("цяло");
constexpr auto COLON = cp1251("двоеточие");
constexpr auto POINT = cp1251("точка");
constexpr auto COMMA = cp1251("запетая");
constexpr auto ONE = cp1251("едно");
constexpr auto EYE = cp1251("ай");
constexpr auto ROUND = cp1251("кръг");
constexpr auto YEAR_SAID_ALONE = cp1251("1гъ");
constexpr auto HOUR_SAID_ALONE = cp1251("1чъ");
constexpr auto OTHERS_ABBR = cp1251("др.");
constexpr auto OTHERS_CAPITAL = cp1251("Др");
constexpr auto OTHERS_SAID_ALONE = cp1251("1дръ");
constexpr auto OTHERS = cp1251("други");
constexpr auto NOTE = cp1251("бележка");
constexpr auto OF = cp1251("на");
constexpr auto TRANSLATOR = cp1251("преводача");
constexpr auto OF_EDITOR = cp1251("на_редактора");
constexpr auto OF_AUTHOR = cp1251("на_автора");
constexpr auto AND_SO_ON = cp1251("и_прочие");
constexpr auto PR = cp1251("пр");
constexpr auto ER = cp1251("ъ");

// The units after an abbreviation said letter by letter.
constexpr unsigned ALONE_PAUSE = 3;
// The units around initials.
constexpr unsigned INITIAL_BEFORE = 2;
constexpr unsigned INITIAL_BETWEEN = 3;
constexpr unsigned INITIALS_AFTER = 4;
constexpr unsigned SURNAME_PAUSE = 2;
// Digit groups stop joining once the number is this long.
constexpr std::size_t JOINED_DIGITS_MAX = 124;
// A Latin word is read in parts of at most this many characters.
constexpr std::size_t LATIN_PART_MAX = 127;
// The main-list paradigms of personal names and surnames.
constexpr std::array NAME_PARADIGMS = {161, 167, 168, 495, 497, 501};

unsigned value_of_digits(std::string_view digits) {
    unsigned v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

bool starts_with_line_break(std::string_view s) { return !s.empty() && is_member(ascii_nl, s[0]); }

// ---- annotation markers ----

bool read_annotation_marker(const rule_window& w) {
    if (w.word(0) != "A") return false;
    const std::string_view s1 = w.sep(1);
    if (s1.size() < 2 || !is_member(ascii_nl, s1[1])) return false;
    if (s1[0] == '>') {
        read_8(START_OF.view(), 1, w.missing);
        read_8(ANNOTATION.view(), 1, w.missing);
        return true;
    }
    if (s1[0] == '$') {
        read_8(END_OF.view(), 1, w.missing);
        read_8(ANNOTATION.view(), 1, w.missing);
        if (w.chunks != nullptr) w.chunks->restart_first_chunk_at(w.at);
        return true;
    }
    return false;
}

// ---- numbers ----

bool is_century_word(const rule_window& w, std::ptrdiff_t k) {
    return w.is_exactly(k, CENTURY.view()) || w.is(k, CENTURY_ABBR.view());
}

// "година", "г." (either cut of its dot) or, for the next word only, "стр.".
bool is_year_word(const rule_window& w, std::ptrdiff_t k, bool page_too) {
    if (!w.has(k)) return false;
    const std::string_view word = w.word(k);
    if (equal_nocase(word, YEAR.view())) return true;
    if (word == YEAR_ABBR.view() || (page_too && word == PAGE_ABBR.view())) return true;
    return word == YEAR_LETTER.view() && abbreviation_has_dot(word, w.sep(k + 1));
}

// A number of digits read with the words after its last record `last` (0 for the word itself):
// a year as a feminine ordinal, a century as a masculine one.
void read_number_in_context(const rule_window& w, const std::string& n, std::ptrdiff_t last,
                            word_reading& out) {
    if (n.size() > NUMBER_DIGITS_MAX || n[0] == '0') {
        read_letter_by_letter(n, w.missing);
        return;
    }
    if (is_year_word(w, last + 1, true) || is_year_word(w, last + 2, false) ||
        is_year_word(w, last + 3, false)) {
        read_number(n + "-\xE0", w.missing);  // "-а"
        return;
    }
    if (is_century_word(w, last + 1)) {
        read_number(n + "-\xE8", w.missing);  // "-и"
        read_8(CENTURY.view(), 1, w.missing);
        out.consumed = last + 1;
        return;
    }
    if (is_century_word(w, last + 2) || is_century_word(w, last + 3)) {
        read_number(n + "-\xE8", w.missing);
        return;
    }
    read_number(n, w.missing);
}

// A part of a digit word: a number when all digits, else run by run.
void read_number_part(std::string_view part, std::FILE* missing) {
    if (all_digits(part))
        read_number(part, missing);
    else
        read_8_complex(part, 1, missing);
}

void read_hyphenated_number(const rule_window& w, std::string_view word) {
    const std::string_view listed = value_of(LIST_B_AUDIO_REPLACE_NUM, word);
    if (!listed.empty()) {
        read_items(listed, w.missing);
        return;
    }
    const std::size_t hyphen = word.find('-');
    const std::string_view before = word.substr(0, hyphen);
    if (is_chislo_redno_suffix(word.substr(hyphen)) == 1) {
        if (all_digits(before))
            read_number(word, w.missing);
        else
            read_8_complex(word, 1, w.missing);
        return;
    }
    read_number_part(before, w.missing);
    read_number_part(word.substr(hyphen + 1), w.missing);
}

std::string_view mark_name(char mark) {
    if (mark == '.') return POINT.view();
    if (mark == ',') return COMMA.view();
    return COLON.view();
}

void read_number_with_mark(const rule_window& w, std::string_view word, word_reading& out) {
    std::size_t m = word.find('.');
    if (m == std::string_view::npos) m = word.find(',');
    if (m == std::string_view::npos) m = word.find(':');
    if (m == std::string_view::npos) {
        read_8_complex(word, 1, w.missing);
        return;
    }
    const char mark = word[m];
    const std::string_view a = word.substr(0, m);
    const std::string_view b = word.substr(m + 1);
    const bool a_digits = all_digits(a);
    const bool b_digits = all_digits(b);
    if (a_digits && b_digits) {
        read_number(a, w.missing);
        // A decimal comma never makes a clock time: "3,14" is a fraction.
        const bool clock = mark != ',' && a.size() <= 2 && value_of_digits(a) <= 24 &&
                           b.size() == 2 && value_of_digits(b) <= 59;
        if (clock) {
            const bool hours_abbr = w.is(1, HOUR_ABBR.view());
            if (w.is_exactly(1, HOURS.view()) || w.is_exactly(1, HOURS_STRESSED.view()) ||
                hours_abbr) {
                read_8(HOURS_STRESSED.view(), 1, w.missing);
                read_8_no_search(AND.view(), 1);
                read_number(b, w.missing);
                read_8(MINUTES.view(), 1, w.missing);
                out.consumed = 1;
                if (hours_abbr) {
                    w.pause_unless_lower(2);
                    out.skip_next_pause = true;
                }
                return;
            }
            read_8_no_search(AND.view(), 1);
            read_number(b, w.missing);
            return;
        }
        if (mark == ':') {
            read_8(COLON.view(), 1, w.missing);
        } else {
            read_8(WHOLE.view(), 1, w.missing);
            read_8_no_search(AND.view(), 1);
        }
        read_number(b, w.missing);
        return;
    }
    if (a_digits) {
        read_number(a, w.missing);
        read_8(mark_name(mark), 1, w.missing);
        read_8_complex(b, 1, w.missing);
        return;
    }
    if (b_digits) {
        read_8_complex(a, 1, w.missing);
        read_8(mark_name(mark), 1, w.missing);
        read_number(b, w.missing);
    }
    // Neither part is a number: nothing is said for the word.
}

word_reading read_digit_word(const rule_window& w) {
    word_reading out;
    const std::string_view word = w.word(0);
    if (all_digits(word) && word.size() <= 3 && word[0] != '0') {
        // Groups of three digits after single blanks (or no-break spaces) are one number; the
        // year and century words are looked for after the last group, and the ordinal is made of
        // the whole number.
        std::string n(word);
        std::ptrdiff_t k = 1;
        while (n.size() <= JOINED_DIGITS_MAX && w.has(k) &&
               (w.sep(k) == " " || w.sep(k) == std::string_view("\xA0", 1)) &&
               w.word(k).size() == 3 && all_digits(w.word(k))) {
            n += w.word(k);
            ++k;
        }
        out.consumed = k - 1;
        read_number_in_context(w, n, k - 1, out);
        return out;
    }
    if (all_digits(word)) {
        read_number_in_context(w, std::string(word), 0, out);
        return out;
    }
    if (word.find('-') != std::string_view::npos)
        read_hyphenated_number(w, word);
    else
        read_number_with_mark(w, word, out);
    return out;
}

// ---- Roman numerals and Latin words ----

bool read_roman(const rule_window& w, word_reading& out) {
    const std::string_view value = value_of(LIST_B_AUDIO_REPLACE_ROMAN, w.word(0));
    if (value.empty()) return false;
    if (is_century_word(w, 1)) {
        read_number(std::string(value) + "-\xE8", w.missing);
        read_8(CENTURY.view(), 1, w.missing);
        out.consumed = 1;
        out.skip_next_pause = starts_lower_cyrillic(w.word(1));
        return true;
    }
    read_number(value, w.missing);
    return true;
}

void read_replacement(std::string_view value, std::FILE* missing) {
    if (HasCyrrilicNoRus(value) == 1) {
        read_items(without_marks(value), missing);
        return;
    }
    std::size_t at = 0;
    while (at < value.size()) {
        const std::size_t blank = value.find(' ', at);
        const std::size_t end = blank == std::string_view::npos ? value.size() : blank;
        if (end > at) {
            std::string cyrillic;
            transcription_to_bg_translit(value.substr(at, end - at), cyrillic);
            if (!cyrillic.empty()) read_8(cyrillic, 1, missing);
        }
        at = end + 1;
    }
}

word_reading read_latin_word(const rule_window& w) {
    word_reading out;
    const std::string_view word = w.word(0);
    const bool sentence_start = IsEndOfSentence(w.sep(0)) == 1;
    if (equal_nocase(word, "I.") && sentence_start) {
        read_8(ONE.view(), 1, w.missing);
        read_8_silence_057();
        return out;
    }
    if (equal_nocase(word, "I")) {
        const std::string_view s1 = w.sep(1);
        if (sentence_start && w.has(1) &&
            (IsEndOfSentence(s1) == 1 || starts_with_line_break(s1) ||
             (!s1.empty() && s1[0] == '.'))) {
            read_8(ONE.view(), 1, w.missing);
        } else if (w.is_exactly(1, ROUND.view())) {
            read_number("1-\xE8", w.missing);
        } else if (is_century_word(w, 1)) {
            read_number("1-\xE8", w.missing);
            read_8(CENTURY.view(), 1, w.missing);
            out.consumed = 1;
        } else {
            read_8(EYE.view(), 1, w.missing);
        }
        return out;
    }
    std::string_view value = value_of(LIST_B_AUDIO_REPLACE_ENG, word);
    if (value.empty()) value = value_of(LIST_B_AUDIO_REPLACE_LATIN, word);
    if (!value.empty()) {
        read_replacement(value, w.missing);
        return out;
    }
    if (read_roman(w, out)) return out;
    std::size_t at = 0;
    while (at <= word.size()) {
        const std::size_t hyphen = word.find('-', at);
        const std::size_t end = hyphen == std::string_view::npos ? word.size() : hyphen;
        const std::string_view part = word.substr(at, end - at);
        if (part.size() > LATIN_PART_MAX) break;
        if (!part.empty() &&
            (!is_member(ascii_latin, part[0]) || read_latin(part, w.missing) == -1))
            read_8_complex(part, 1, w.missing);
        if (hyphen == std::string_view::npos) break;
        at = hyphen + 1;
    }
    return out;
}

// ---- abbreviations ----

// "n more records exist": the last of them may also be a word that kept its own full stop at the
// end of the text, where no record follows it.
bool records_follow(const rule_window& w, std::ptrdiff_t n) {
    return w.has(n) || (w.has(n - 1) && w.word(n - 1).ends_with('.'));
}

bool read_note_abbreviation(const rule_window& w, word_reading& out) {
    static constexpr auto B = cp1251("б");
    static constexpr auto BEL = cp1251("бел");
    static constexpr auto PREV = cp1251("прев");
    static constexpr auto R = cp1251("р");
    static constexpr auto RED = cp1251("ред");
    static constexpr auto A = cp1251("а");
    static constexpr auto AVT = cp1251("авт");
    if (!(w.is(0, B.view()) || w.is(0, BEL.view())) || !records_follow(w, 2) || !w.dot_after(0))
        return false;
    if (w.is(1, PR.view()) || w.is(1, PREV.view())) {
        read_8(NOTE.view(), 1, w.missing);
        read_8(OF.view(), 1, w.missing);
        read_8(TRANSLATOR.view(), 1, w.missing);
    } else if (w.is(1, R.view()) || w.is(1, RED.view())) {
        read_8(NOTE.view(), 1, w.missing);
        read_8(OF_EDITOR.view(), 1, w.missing);
    } else if ((w.is(1, A.view()) || w.is(1, AVT.view())) && w.dot_after(1)) {
        read_8(NOTE.view(), 1, w.missing);
        read_8(OF_AUTHOR.view(), 1, w.missing);
    } else {
        return false;
    }
    out.consumed = 1;
    return true;
}

bool read_and_so_on(const rule_window& w, word_reading& out) {
    const std::string_view s1 = w.sep(1);
    if (!w.is_exactly(0, AND.view()) || !records_follow(w, 2) || s1.empty() ||
        !is_member(ascii_space, s1[0]) || !w.has(1) || abbreviation_stem(w.word(1)) != PR.view() ||
        !w.dot_after(1))
        return false;
    read_8(AND_SO_ON.view(), 1, w.missing);
    out.consumed = 1;
    return true;
}

bool read_year_hour_others(const rule_window& w, word_reading& out) {
    const std::string_view word = w.word(0);
    const std::string_view previous = w.previous();
    if (equal_nocase(word, YEAR_LETTER.view()) || equal_nocase(word, YEAR_ABBR.view())) {
        const std::size_t hyphen = previous.substr(0, 5).find('-');
        const bool number_before =
            all_digits(previous) || (hyphen != std::string_view::npos && hyphen > 0 &&
                                     all_digits(previous.substr(0, hyphen)));
        if (number_before) {
            read_8(YEAR.view(), 1, w.missing);
            w.pause_unless_lower(1);
            out.skip_next_pause = true;
        } else {
            read_8_no_search(YEAR_SAID_ALONE.view(), 1);
            read_8_silence(ALONE_PAUSE);
        }
        return true;
    }
    if (equal_nocase(word, HOUR_LETTER.view()) || equal_nocase(word, HOUR_ABBR.view())) {
        if (all_digits(previous)) {
            read_8(HOURS_STRESSED.view(), 1, w.missing);
            w.pause_unless_lower(1);
            out.skip_next_pause = true;
        } else {
            read_8_no_search(HOUR_SAID_ALONE.view(), 1);
            read_8_silence(ALONE_PAUSE);
        }
        return true;
    }
    if (w.is(0, OTHERS_ABBR.view())) {
        if (abbreviation_stem(word) == OTHERS_CAPITAL.view()) {
            read_8_no_search(OTHERS_SAID_ALONE.view(), 1);
            read_8_silence(ALONE_PAUSE);
        } else {
            read_8(OTHERS.view(), 1, w.missing);
        }
        w.pause_unless_lower(1);
        out.skip_next_pause = true;
        return true;
    }
    return false;
}

enum class Extra { none, dot_after_w1, w2_is_e };

struct dotted_row {
    cp_literal<16> w;
    cp_literal<16> w1;
    Extra extra;
    cp_literal<32> read1;
    cp_literal<32> read2;
    int records;
};

constexpr dotted_row DOTTED[] = {
    {cp1251<16>("кв."), cp1251<16>("м"), Extra::dot_after_w1, cp1251<32>("5квадратни_метра"),
     cp1251<32>(""), 2},
    {cp1251<16>("т"), cp1251<16>("н"), Extra::dot_after_w1, cp1251<32>("5така_нататък"),
     cp1251<32>(""), 2},
    {cp1251<16>("пр"), cp1251<16>("хр."), Extra::none, cp1251<32>("преди"), cp1251<32>("христа"),
     2},
    {cp1251<16>("пр"), cp1251<16>("н"), Extra::w2_is_e, cp1251<32>("преди"),
     cp1251<32>("5новата_ера"), 3},
    {cp1251<16>("т"), cp1251<16>("г."), Extra::none, cp1251<32>("5тази_година"), cp1251<32>(""), 2},
    {cp1251<16>("т"), cp1251<16>("м"), Extra::dot_after_w1, cp1251<32>("5този_месец"),
     cp1251<32>(""), 2},
    {cp1251<16>("м"), cp1251<16>("г."), Extra::none, cp1251<32>("5миналата_година"), cp1251<32>(""),
     2},
    {cp1251<16>("т"), cp1251<16>("ч."), Extra::none, cp1251<32>("5това_число"), cp1251<32>(""), 2},
    {cp1251<16>("мн"), cp1251<16>("ч."), Extra::none, cp1251<32>("5множествено_число"),
     cp1251<32>(""), 2},
    {cp1251<16>("ед"), cp1251<16>("ч."), Extra::none, cp1251<32>("5единствено_число"),
     cp1251<32>(""), 2},
    {cp1251<16>("н"), cp1251<16>("е"), Extra::dot_after_w1, cp1251<32>("5новата_ера"),
     cp1251<32>(""), 2},
    {cp1251<16>("о"), cp1251<16>("к"), Extra::dot_after_w1, cp1251<32>("окей"), cp1251<32>(""), 2},
    {cp1251<16>("сл."), cp1251<16>("хр."), Extra::none, cp1251<32>("след"), cp1251<32>("христа"),
     2},
    {cp1251<16>("сл."), cp1251<16>("н"), Extra::w2_is_e, cp1251<32>("след"),
     cp1251<32>("5новата_ера"), 3},
};

struct undotted_row {
    cp_literal<16> w;
    cp_literal<16> w1;
    cp_literal<32> read1;
    cp_literal<32> read2;
};

constexpr undotted_row WITHOUT_PAUSE[] = {
    {cp1251<16>("т"), cp1251<16>("нар"), cp1251<32>("5тъй_наречените"), cp1251<32>("")},
    {cp1251<16>("т"), cp1251<16>("е"), cp1251<32>("тоест"), cp1251<32>("")},
    {cp1251<16>("и"), cp1251<16>("д"), cp1251<32>("5изпълняващ_длъжността"), cp1251<32>("")},
    {cp1251<16>("ж"), cp1251<16>("к"), cp1251<32>("1же"), cp1251<32>("1ка")},
    {cp1251<16>("о"), cp1251<16>("з"), cp1251<32>("1о"), cp1251<32>("1зе")},
};

void read_pair(std::string_view a, std::string_view b, std::FILE* missing) {
    read_8(a, 1, missing);
    if (!b.empty()) read_8(b, 1, missing);
}

bool read_dotted_abbreviation(const rule_window& w, word_reading& out) {
    if (!w.has(1)) return false;
    static constexpr auto KV = cp1251("кв.");
    static constexpr auto METRES = cp1251("метра");
    static constexpr auto P = cp1251("п");
    static constexpr auto POSTSCRIPT = cp1251("послепис");
    static constexpr auto E = cp1251("е");
    if (w.is(0, KV.view()) && w.is_exactly(1, METRES.view())) {
        read_8(DOTTED[0].read1.view(), 1, w.missing);
        out.consumed = 1;
        return true;
    }
    const bool s1_dot = w.dot_after(0);
    if (w.is(0, P.view()) && s1_dot && w.is(1, P.view()) && w.dot_after(1)) {
        read_8(POSTSCRIPT.view(), 1, w.missing);
        out.consumed = 1;
        out.skip_next_pause = true;
        return true;
    }
    for (const dotted_row& row : DOTTED) {
        const std::string_view name = row.w.view();
        const bool dotted_name = name.ends_with('.');
        if (!w.is(0, name) || (!dotted_name && !s1_dot) || !w.is(1, row.w1.view())) continue;
        if (row.extra == Extra::dot_after_w1 && !w.dot_after(1)) continue;
        if (row.extra == Extra::w2_is_e && !w.is(2, E.view())) continue;
        read_pair(row.read1.view(), row.read2.view(), w.missing);
        out.consumed = row.records - 1;
        w.pause_unless_lower(row.records);
        out.skip_next_pause = true;
        return true;
    }
    if (!s1_dot || !w.dot_after(1)) return false;
    for (const undotted_row& row : WITHOUT_PAUSE) {
        if (!w.is(0, row.w.view()) || !w.is(1, row.w1.view())) continue;
        read_pair(row.read1.view(), row.read2.view(), w.missing);
        out.consumed = 1;
        out.skip_next_pause = true;
        return true;
    }
    return false;
}

// ---- initials ----

bool is_initial(std::string_view word) {
    return !word.empty() && (word.size() <= 2 || (word.size() == 3 && word.back() == '.'));
}

// The letter before a final full stop.
char last_letter(std::string_view initial) { return abbreviation_stem(initial).back(); }

void read_letter_name(std::string_view initial, bool alone, std::FILE* missing) {
    std::string name(1, initial[0]);
    if (!alone) name += ER.view();
    read_8(name, 1, missing);
}

bool read_initials(const rule_window& w, word_reading& out) {
    const std::string_view word = w.word(0);
    const std::string_view next = w.word(1);
    if (!w.has(1) || !is_initial(word) || !starts_upper_cyrillic(word) || !w.dot_after(0) ||
        next.find('-') != std::string_view::npos || HasNL(w.sep(1)) == 1)
        return false;
    const auto vowel = [](char c) { return is_member(ascii_cyrillic_vowel, c); };
    if (is_initial(next) && w.dot_after(1)) {
        read_8_silence(INITIAL_BEFORE);
        read_letter_name(word, vowel(word[0]) || vowel(last_letter(word)), w.missing);
        read_8_silence(INITIAL_BETWEEN);
        read_letter_name(next, vowel(next[0]) || vowel(last_letter(next)), w.missing);
        read_8_silence(INITIALS_AFTER);
        out.consumed = 1;
        out.skip_next_pause = true;
        return true;
    }
    if (has_mark(next) || next.find('\'') != std::string_view::npos) return false;
    bool surname = false;
    if (list_holds(LIST_B_BULGARIAN, next)) {
        surname = TypeHasAscii(next, ascii_proper) >= 0;
        for (const int t : NAME_PARADIGMS) surname = surname || TypeHas(next, t) == 1;
    } else {
        surname = starts_upper_cyrillic(next);
    }
    if (!surname) return false;
    read_8_silence(SURNAME_PAUSE);
    read_letter_name(word, vowel(last_letter(word)), w.missing);
    read_8_silence(SURNAME_PAUSE);
    read_8(next, 1, w.missing);
    read_8_silence(SURNAME_PAUSE);
    out.consumed = 1;
    return true;
}

}  // namespace

word_reading read_word_by_rules(sen_pos at, const token_walk& walk, std::FILE* phrases) {
    const rule_window w{at.array,
                        at.index,
                        walk.first.index,
                        walk.end.index,
                        walk.missing,
                        phrases,
                        walk.end.index - walk.first.index > LONG_READING_RECORDS,
                        walk.chunks};
    word_reading out;
    const std::string_view word = w.word(0);
    if (word.empty()) return out;
    if (read_annotation_marker(w)) return out;
    if (is_member(ascii_digit, word[0])) return read_digit_word(w);
    if (is_member(ascii_latin, word[0])) return read_latin_word(w);
    if (!starts_cyrillic_or_mark(word)) {
        read_8_complex(word, 1, w.missing);
        return out;
    }
    if (read_note_abbreviation(w, out) || read_and_so_on(w, out) || read_phrase(w, out) ||
        read_roman(w, out) || read_year_hour_others(w, out) || read_dotted_abbreviation(w, out) ||
        read_initials(w, out))
        return out;
    collect_preposition_pair(w);
    if (!read_particle_or_clitic(w)) read_ordinary_word(w);
    return out;
}
