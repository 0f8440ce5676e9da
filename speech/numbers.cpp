// SPDX-License-Identifier: GPL-2.0-or-later
// speech/numbers.cpp: the Bulgarian number words, the form of an ordinal ending, the group walk,
// and the readers that say or write a number and that voice a key with fallbacks.
#include "speech/numbers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/encoding.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/strings.h"
#include "speech/pieces.h"

namespace {

// The number words live in the built-in tables gl_number_units (1 to 19), gl_number_tens (20 to
// 90), gl_number_hundreds (100 to 900), gl_number_scales (thousands to quadrillions, each its
// plural and then its ten forms) and gl_number_small_words, as the language writes them, stress
// marks included: every word is also the name of its recorded piece.
enum small_word : std::size_t {
    SMALL_ZERO,
    SMALL_AND,
    SMALL_ONE_F,
    SMALL_TWO_F,
    SMALL_ONE_M,
    SMALL_TWO_M
};

// The ordinal endings, lower case, and the form each list gives; "-то" and "-та" depend on the
// digits before them and are decided in number_form.
struct ending_list_utf8 {
    int form;
    std::array<std::string_view, 6> endings;
};
constexpr ending_list_utf8 ending_lists_utf8[] = {
    {1, {"-н", "-ен", "-тен", "-ден", "-нен"}},
    {2, {"-ия", "-вия", "-тия", "-рия", "-мия", "-ния"}},
    {3, {"-ият", "-вият", "-тият", "-рият", "-мият", "-ният"}},
    {4, {"-а", "-ва", "-ра", "-ма", "-на"}},
    {5, {"-ата", "-вата", "-тата", "-рата", "-мата", "-ната"}},
    {6, {"-о", "-во", "-ро", "-мо", "-но"}},
    {7, {"-ото", "-вото", "-тото", "-рото", "-мото", "-ното"}},
    {8, {"-и", "-ви", "-ти", "-ри", "-ми", "-ни"}},
    {9, {"-ите", "-вите", "-тите", "-рите", "-мите", "-ните"}},
};
constexpr std::string_view ending_to_utf8 = "-то";
constexpr std::string_view ending_ta_utf8 = "-та";

using form_row = std::array<std::string, NUMBER_FORMS>;

// The ten forms of row `row` of a table that holds `width` entries a row, the first `skip` of them
// not forms.
template <std::size_t N>
form_row table_row(const std::array<const char*, N>& table, std::size_t row, std::size_t width,
                   std::size_t skip) {
    form_row forms;
    for (std::size_t f = 0; f < forms.size(); ++f) forms[f] = table[row * width + skip + f];
    return forms;
}

static_assert(gl_number_units_ct == 19 * NUMBER_FORMS && gl_number_tens_ct == 8 * NUMBER_FORMS &&
              gl_number_hundreds_ct == 9 * NUMBER_FORMS &&
              gl_number_scales_ct == 5 * (NUMBER_FORMS + 1) && gl_number_small_words_ct == 6);

// The word tables in Windows-1251, made once.
struct number_tables {
    std::array<form_row, 19> units;
    std::array<form_row, 8> tens;  // 20 to 90
    std::array<form_row, 9> hundreds;
    std::array<form_row, 5> scales;  // group 2 to 6
    std::array<std::string, 5> scale_plurals;
    std::string zero = gl_number_small_words[SMALL_ZERO];
    std::string conjunction = gl_number_small_words[SMALL_AND];
    std::string one_feminine = gl_number_small_words[SMALL_ONE_F];
    std::string two_feminine = gl_number_small_words[SMALL_TWO_F];
    std::string one_masculine = gl_number_small_words[SMALL_ONE_M];
    std::string two_masculine = gl_number_small_words[SMALL_TWO_M];
    std::vector<std::pair<std::string, int>> endings;
    std::string ending_to = utf8_to_cp1251(ending_to_utf8);
    std::string ending_ta = utf8_to_cp1251(ending_ta_utf8);

    number_tables() {
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = table_row(gl_number_units, i, NUMBER_FORMS, 0);
        for (std::size_t i = 0; i < tens.size(); ++i)
            tens[i] = table_row(gl_number_tens, i, NUMBER_FORMS, 0);
        for (std::size_t i = 0; i < hundreds.size(); ++i)
            hundreds[i] = table_row(gl_number_hundreds, i, NUMBER_FORMS, 0);
        for (std::size_t i = 0; i < scales.size(); ++i) {
            scale_plurals[i] = gl_number_scales[i * (NUMBER_FORMS + 1)];
            scales[i] = table_row(gl_number_scales, i, NUMBER_FORMS + 1, 1);
        }
        for (const ending_list_utf8& list : ending_lists_utf8)
            for (std::string_view e : list.endings)
                if (!e.empty()) endings.emplace_back(utf8_to_cp1251(e), list.form);
    }
};

const number_tables& number_word_tables() {
    static const number_tables t;
    return t;
}

std::string_view leading_digits(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && is_digit(s[n])) ++n;
    return s.substr(0, n);
}

bool all_zeros(std::string_view s) {
    return !s.empty() && s.find_first_not_of('0') == std::string_view::npos;
}

// The text up to its first hyphen.
std::string_view before_ending(std::string_view text) {
    return text.substr(0, std::min(text.find('-'), text.size()));
}

// One group of three digits in the walk.
struct digit_group {
    int v = 0;               // its value, 0 to 999
    int r = 0;               // its rank: 1 the last group, 2 thousands ... 6 quadrillions
    bool first = false;      // no group that is not zero stands before it
    bool zero_tail = false;  // every digit after it is 0
};

class group_walk {
public:
    group_walk(int form, std::vector<std::string_view>& words)
        : t_(number_word_tables()), form_(form), words_(words) {}

    void say(const digit_group& g) {
        const int h = g.v / 100;
        const int t = g.v % 100;
        // A round hundred after a higher group takes "и": 1100 is "хиляда и сто".
        if (!g.first && h >= 1 && t == 0 && g.zero_tail) add(t_.conjunction);
        if (h >= 1) add(t_.hundreds[h - 1][t == 0 && g.r == 1 ? form_ : 0]);
        if (t >= 1 && (t <= 19 || t % 10 == 0) && (h >= 1 || (!g.first && g.zero_tail)))
            add(t_.conjunction);
        if (t >= 1 && t <= 19) {
            say_unit(t, g);
        } else if (t >= 20) {
            add(t_.tens[t / 10 - 2][t % 10 == 0 && g.r == 1 ? form_ : 0]);
            if (t % 10 != 0) {
                add(t_.conjunction);
                say_unit(t % 10, g);
            }
        }
        if (g.r < 2) return;
        const std::size_t scale = static_cast<std::size_t>(g.r - 2);
        if (g.v == 1) {
            // "хиляда" itself was the word for the 1.
            if (g.r >= 3) add(t_.scales[scale][g.zero_tail ? form_ : 0]);
        } else if (g.zero_tail && form_ != 0) {
            add(t_.scales[scale][form_]);
        } else {
            add(t_.scale_plurals[scale]);
        }
    }

private:
    void add(const std::string& word) { words_.push_back(word); }

    // The word for n from 1 to 19 in its group.
    void say_unit(int n, const digit_group& g) {
        const form_row& unit = t_.units[static_cast<std::size_t>(n - 1)];
        if (g.r == 1) {
            add(unit[form_]);
        } else if (n == 1 && g.v == 1 && g.r == 2) {
            add(t_.scales[0][g.zero_tail ? form_ : 0]);
        } else if (n == 1) {
            add(g.r == 2 ? t_.one_feminine : t_.one_masculine);
        } else if (n == 2) {
            add(g.r == 2 ? t_.two_feminine : t_.two_masculine);
        } else {
            add(unit[0]);
        }
    }

    const number_tables& t_;
    int form_;
    std::vector<std::string_view>& words_;
};

// "нула" and "и" are said as stored; any other word may fall back on syllables or letters.
void say_piece(std::string_view word, std::FILE* missing) {
    const number_tables& t = number_word_tables();
    if (word == t.zero || word == t.conjunction)
        read_8_no_search(word, 0);
    else
        read_8(word, 0, missing);
}

}  // namespace

int number_form(std::string_view text) {
    const std::size_t hyphen = text.find('-');
    if (hyphen == std::string_view::npos) return 0;
    const std::string ending = lowered(text.substr(hyphen));
    const number_tables& t = number_word_tables();
    if (ending == t.ending_to) {
        // "1-то", "2-то", "21-то" take the definite "първото"; "11-то" and "3-то" do not.
        const bool definite =
            hyphen >= 1 &&
            std::string_view("1278").find(text[hyphen - 1]) != std::string_view::npos &&
            !(hyphen >= 2 && text[hyphen - 2] == '1');
        return definite ? 7 : 6;
    }
    if (ending == t.ending_ta) return hyphen >= 3 && text.substr(hyphen - 2, 2) == "00" ? 5 : 4;
    for (const auto& [e, form] : t.endings)
        if (ending == e) return form;
    return 0;
}

void digit_words(std::string_view text, std::vector<std::string_view>& words) {
    const number_tables& t = number_word_tables();
    for (const char c : text) {
        if (!is_digit(c)) continue;
        words.push_back(c == '0' ? t.zero : t.units[static_cast<std::size_t>(c - '1')][0]);
    }
}

void number_words(std::string_view digits, int form, std::vector<std::string_view>& words) {
    digits = leading_digits(digits);
    if (digits.size() > NUMBER_DIGITS_MAX) {
        digit_words(digits, words);
        return;
    }
    if (form < 0 || form >= NUMBER_FORMS) form = 0;
    // Leading zeros name nothing, and a leading group of zeros is no group before the first one.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    group_walk walk(form, words);
    const std::size_t groups = (digits.size() + 2) / 3;
    std::size_t at = 0;
    bool first = true;
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t len = g == 0 ? digits.size() - 3 * (groups - 1) : 3;
        int v = 0;
        for (const char c : digits.substr(at, len)) v = v * 10 + (c - '0');
        at += len;
        if (v == 0) continue;
        const std::string_view rest = digits.substr(at);
        walk.say({v, static_cast<int>(groups - g), first,
                  rest.find_first_not_of('0') == std::string_view::npos});
        first = false;
    }
}

void read_number(std::string_view text, std::FILE* missing) {
    const std::string copy(text.substr(0, NUMBER_TEXT_MAX));
    std::vector<std::string_view> words;
    if (all_zeros(copy)) {
        digit_words(copy, words);
    } else {
        const std::string_view digits = leading_digits(before_ending(copy));
        // A zero with an ending ("0-ти") is said as its zeros.
        if (all_zeros(digits))
            digit_words(digits, words);
        else
            number_words(digits, number_form(copy), words);
    }
    for (const std::string_view w : words) say_piece(w, missing);
}

namespace {

// The digit rule of the written form: a word for each digit of the text before its ending.
void write_digits(std::string_view text, std::string& out) {
    std::vector<std::string_view> words;
    digit_words(before_ending(text), words);
    for (const std::string_view w : words) {
        if (!out.empty()) out += ' ';
        out += w;
        if (out.size() > NUMBER_STRING_STOP) break;
    }
}

// Steps taken on the whole text and again on the text without its ending: "0" is "нула", and a
// text of digits that begins with 0, or one too long to name by groups, is written digit by digit.
bool write_zero_or_digits(std::string_view text, std::string& out) {
    if (text == "0") {
        out = number_word_tables().zero;
        return true;
    }
    if ((!text.empty() && text[0] == '0' && IsDigitsOnlyStrict(text)) ||
        text.size() > NUMBER_DIGITS_MAX) {
        write_digits(text, out);
        return true;
    }
    return false;
}

}  // namespace

void make_number_string(std::string_view text, std::string& out) {
    out.clear();
    const std::string copy(text.substr(0, NUMBER_TEXT_MAX));
    if (write_zero_or_digits(copy, out)) return;
    const std::string_view cut = before_ending(copy);
    if (write_zero_or_digits(cut, out)) return;
    const std::string_view digits = leading_digits(cut);
    std::vector<std::string_view> words;
    // Digits that are all zeros before other bytes ("0а") still get their words.
    if (all_zeros(digits))
        digit_words(digits, words);
    else
        number_words(digits, number_form(copy), words);
    for (const std::string_view w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
}

// ---- the readers of one key with fallbacks ----

namespace {

enum class record_order { slot_first, list_first };

void record_clip(std::string_view key, int set, std::FILE* bulk, record_order order) {
    const auto to_slot = [&] {
        std::string entry(key);
        entry += "__";
        entry += static_cast<char>('0' + set);
        PutInG4(G4_READ_ALOUD_CLIPS, entry);
    };
    const auto to_list = [&] {
        if (bulk == nullptr) return;
        // The list is read by the encoder's concatenation on this system, where file names are
        // UTF-8 and folders part with "/".
        std::string line = "file './" + std::to_string(set) + "/";
        for (const char c : cp1251_to_utf8(key)) {
            if (c == '\'')
                line += "'\\''";
            else
                line += c;
        }
        line += ".opus'\r\n";
        std::fwrite(line.data(), 1, line.size(), bulk);
    };
    if (order == record_order::slot_first) {
        to_slot();
        to_list();
    } else {
        to_list();
        to_slot();
    }
}

bool set_holds(int set, std::string_view key) {
    return !key.empty() && list_holds(LIST_B_ENGLISH_AO0 + set, key);
}

// Records the key from the first of the sets that holds it; false when none does.
bool record_from_sets(std::string_view key, std::initializer_list<int> sets, std::FILE* bulk) {
    for (const int set : sets) {
        if (set_holds(set, key)) {
            record_clip(key, set, bulk, record_order::slot_first);
            return true;
        }
    }
    return false;
}

// Each character as a key of its own, from set 7, else set 3, else the knock; a pause after each.
void spell_by_clips(std::string_view key, std::FILE* bulk) {
    for (std::size_t i = 0; i < key.size(); ++i) {
        const std::string_view c = key.substr(i, 1);
        if (!record_from_sets(c, {7, 3}, bulk))
            record_clip(CLIP_KNOCK, 3, bulk, record_order::slot_first);
        // Without a piece index no silence can be written: the pause clip stands in, and is
        // never itself spelt, which would ask for the pause clip again without end.
        if (read_8_silence(SPELT_CHARACTER_PAUSE) < 0) read_3_7(CLIP_PAUSE, 0, bulk);
    }
}

bool read_all_digits(std::string_view key) {
    if (key.empty() || !IsDigitsOnlyStrict(key)) return false;
    read_number(key, nullptr);
    return true;
}

std::string without_grave_accents(std::string_view key) {
    std::string stripped(key);
    remove_char(stripped, STRESS_MARK);
    return stripped;
}

}  // namespace

int read_3_7(std::string_view key, int spell, std::FILE* bulk) {
    if (read_8(key, 0, nullptr) == 1) return 1;
    if (record_from_sets(key, {3, 7, 6}, bulk)) return 1;
    if (read_all_digits(key)) return 1;
    if (spell == 0) return -1;
    spell_by_clips(key, bulk);
    return 1;
}

int read_7_3(std::string_view key, int syllables, std::FILE* bulk) {
    if (read_8(key, 0, nullptr) == 1) return 1;
    if (record_from_sets(key, {7, 3}, bulk)) return 1;
    if (read_all_digits(key)) return 1;
    if (syllables == 0) return -1;
    read_sylables8(key, nullptr);
    return 1;
}

int read_7_3_stress(std::string_view key, int syllables, std::FILE* bulk) {
    if (read_8(key, 0, nullptr) == 1) return 1;
    const bool marked = key.find(STRESS_MARK) != std::string_view::npos;
    const std::string stripped = without_grave_accents(key);
    for (const int set : {7, 3}) {
        if (record_from_sets(key, {set}, bulk)) return 1;
        if (marked && record_from_sets(stripped, {set}, bulk)) return 1;
    }
    if (read_all_digits(key)) return 1;
    if (syllables == 0) return -1;
    read_sylables8(key, nullptr);
    return 1;
}

void read_6(std::string_view key, std::FILE* bulk) {
    if (record_from_sets(key, {6, 7, 3}, bulk)) return;
    if (read_all_digits(key)) return;
    spell_by_clips(key, bulk);
}

void read_3_no_search(std::string_view key, std::FILE* bulk) {
    if (read_8(key, 0, nullptr) == 1) return;
    record_clip(key, 3, bulk, record_order::list_first);
}

void read_7_no_search(std::string_view key, std::FILE* bulk) {
    if (read_8(key, 0, nullptr) == 1) return;
    record_clip(key, 7, bulk, record_order::list_first);
}
