// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/tokeniser.h"

#include <cstdio>
#include <string>

#include "engine/word_edges.h"
#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/base/options.h"
#include "foundation/base/ui_texts.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/sort_keys.h"
#include "foundation/text/strings.h"
#include "foundation/text/token_context.h"
#include "speller/main_list_index.h"

namespace {

constexpr unsigned char SOFT_HYPHEN = 0xAD;
constexpr unsigned char UNIT_SEPARATOR = 0x1F;
constexpr unsigned char BULLET = 0x95;
// Progress is shown every this many tokens once this many are expected; its bar has this many
// places.
constexpr std::uint64_t PASS1_PROGRESS_EVERY = 1'000;
constexpr std::uint64_t PROGRESS_FROM = 991;
constexpr int PROGRESS_BAR = 40;

// A word character that is neither apostrophe-like nor a hyphen: what an inner mark needs after it.
bool plain_word_char(std::string_view t, std::size_t i) {
    return is_member_at(ascii_valid, t, i) && !is_member(ascii_aposhyp, t[i]);
}

class Scanner {
public:
    Scanner(std::string& text, const pass1_request& r) : t_(text), r_(r) {
        stress_forms_ = gl_STRESS_MODE != 0 || r.mode != RunMode::full_check;
    }

    std::uint64_t run();

private:
    std::size_t read_separator(std::size_t p);
    std::size_t read_word(std::size_t p);
    bool keeps_final_stop(std::string_view word);
    std::size_t move_leading_marks(std::size_t word_at, std::size_t word_end);
    bool store(std::string_view word, std::int32_t offset);
    void collect_non_ansi(std::size_t word_at, std::size_t word_end);
    void track_quotes();
    void show_progress();

    std::string& t_;
    const pass1_request& r_;
    bool stress_forms_;
    std::string sep_;  // gathered without a bound; the array cuts its own copy
    std::string key_;
    word_scan counts_;
    bool warned_soft_hyphen_ = false;
    bool full_ = false;
};

std::size_t Scanner::read_separator(std::size_t p) {
    std::string_view t = t_;
    while (p < t.size() && (!is_member(ascii_valid, t[p]) || is_member(ascii_aposhyp, t[p]))) {
        const char c = t[p];
        // One-letter markup tags "<b>" and "</b>" never become words.
        if (c == '<' && p + 2 < t.size() && t[p + 2] == '>') {
            sep_.append(t.substr(p, 3));
            p += 3;
            continue;
        }
        if (c == '<' && p + 3 < t.size() && t[p + 1] == '/' && t[p + 3] == '>') {
            sep_.append(t.substr(p, 4));
            p += 4;
            continue;
        }
        const auto b = static_cast<unsigned char>(c);
        if ((b == SOFT_HYPHEN || b == UNIT_SEPARATOR) && !warned_soft_hyphen_) {
            warned_soft_hyphen_ = true;
            oops_box(nullptr, gl_lang[LANG_SOFT_HYPHENS]);
        }
        if (is_member(ascii_aposhyp, c)) {
            std::size_t q = p;
            while (is_member_at(ascii_aposhyp, t, q)) ++q;
            if (is_member_at(ascii_valid, t, q)) return p;  // the run starts the word
            sep_.append(t.substr(p, q - p));
            p = q;
            continue;
        }
        sep_ += c;
        ++p;
    }
    return p;
}

bool Scanner::keeps_final_stop(std::string_view word) {
    bool latin = true, cyrillic = true, letters = false;
    for (const char c : word) {
        if (is_member(ascii_latin, c)) {
            cyrillic = false;
            letters = true;
        } else if (is_member(ascii_cyrillic, c)) {
            latin = false;
            letters = true;
        } else if (!is_member(ascii_digit, c) && c != '.') {
            return false;
        }
    }
    if (!letters || (!latin && !cyrillic)) return false;  // nor does a number
    key_.assign(word);
    key_ += '.';
    if (latin) return in_english_lists(key_);
    // a year: "1990г."
    const std::string g = utf8_to_cp1251("г");
    if (word.size() > g.size() && word.ends_with(g) &&
        IsDigitsOnlyStrict(word.substr(0, word.size() - g.size())) != 0)
        return true;
    return find_in_main_list(key_) != nullptr;
}

std::size_t Scanner::read_word(std::size_t p) {
    std::string_view t = t_;
    const std::size_t start = p;
    counts_ = {};
    const auto only_marks = [&] { return counts_.apostrophes + counts_.hyphens == counts_.total; };
    for (; p < t.size() && (is_member(ascii_valid, t[p]) || is_member(ascii_punct, t[p]));
         ++p, ++counts_.total) {
        const char c = t[p];
        const auto b = static_cast<unsigned char>(c);
        if (is_member(ascii_aposhyp, c)) {
            // Two marks in a row end the word, save a stress mark before or after a hyphen in a
            // Cyrillic word ("-`ала", "`-ала") and a word of marks so far.
            if (is_member_at(ascii_aposhyp, t, p + 1) && !only_marks()) {
                const bool hyphen_stress = c == '-' && (t[p + 1] == '`' || t[p + 1] == '\'') &&
                                           is_member_at(ascii_cyrillic, t, p + 2);
                const bool stress_hyphen =
                    c == '`' && t[p + 1] == '-' && is_member_at(ascii_cyrillic, t, p + 2);
                if (!hyphen_stress && !stress_hyphen) break;
            }
            ++(is_member(ascii_apos, c) ? counts_.apostrophes : counts_.hyphens);
        } else if (c == ',') {
            if (p > start && is_member(ascii_digit, t[p - 1]) &&
                is_member_at(ascii_digit, t, p + 1)) {
                ++counts_.decimal_commas;
            } else if (plain_word_char(t, p + 1)) {
                ++counts_.glued_commas;
            } else {
                break;
            }
        } else if (c == '?' || c == '!' || c == ';' || c == ':') {
            if (!plain_word_char(t, p + 1)) break;
            ++(c == '?'   ? counts_.glued_questions
               : c == '!' ? counts_.glued_exclamations
               : c == ';' ? counts_.glued_semicolons
                          : counts_.glued_colons);
            counts_.last_mark = c;
        } else if (c == '.') {
            if (plain_word_char(t, p + 1)) {
                counts_.last_mark = c;
            } else if (!keeps_final_stop(t.substr(start, p - start))) {
                break;
            }
            ++counts_.dots;
        } else if (is_member(ascii_cyrillic_lower, c)) {
            ++counts_.bg_lower;
        } else if (is_member(ascii_cyrillic_upper, c)) {
            ++counts_.bg_upper;
        } else if (is_member(ascii_latin_lower, c)) {
            ++counts_.latin_lower;
        } else if (is_member(ascii_latin_upper, c)) {
            ++counts_.latin_upper;
        } else if (is_member(ascii_digit, c)) {
            ++counts_.digits;
        } else if (b == 0xFB || b == 0xFD || b == 0xDB || b == 0xDD || b == 0xA8 || b == 0xB8) {
            ++counts_.russian;
        } else if (c == MISSING_CHAR) {
            ++counts_.del;
        } else if (is_member(ascii_cyrillic_slav, c)) {
            ++counts_.slav;
        }
    }
    return p;
}

// Apostrophes and hyphens in front of a word go to its separator, save a stress mark in the
// stress forms and the apostrophe of a drop-stress spelling ("'ал"); an apostrophe-like mark
// that moves is written as a plain apostrophe, and comes back when the English lists know the
// word with it ("'tis"). Returns where the word now starts.
std::size_t Scanner::move_leading_marks(std::size_t word_at, std::size_t word_end) {
    const std::string_view word = std::string_view(t_).substr(word_at, word_end - word_at);
    const std::size_t run = aposhyp_prefix(word);
    if (run == 0 || run == word.size()) return word_at;
    std::size_t moved = run;
    if (stress_forms_ && word[run - 1] == '`') {
        moved = run - 1;
    } else if (word[run - 1] == '\'' &&
               find_sorted<cmp_simple>(word.substr(run - 1), gl_fixed_drop_stress) != nullptr) {
        moved = run - 1;
    }
    if (moved == 0) return word_at;
    char& last = t_[word_at + moved - 1];
    if (is_member(ascii_apos, last)) {
        last = '\'';
        key_.assign("'");
        key_.append(word.substr(moved));
        if (in_english_lists(key_)) --moved;
    }
    sep_.append(std::string_view(t_).substr(word_at, moved));
    return word_at + moved;
}

void Scanner::collect_non_ansi(std::size_t word_at, std::size_t word_end) {
    if (!r_.has_textW || r_.array->kind != SenKind::right || word_end > r_.textW.size()) return;
    if (std::string_view(t_).substr(word_at, word_end - word_at).find(MISSING_CHAR) ==
        std::string_view::npos)
        return;
    PutInG4(G4_NON_ANSI, utf16_to_utf8(r_.textW.substr(word_at, word_end - word_at)));
}

bool Scanner::store(std::string_view word, std::int32_t offset) {
    if (full_) return false;
    if (sen_put(*r_.array, sep_, word, offset)) return true;
    if (r_.array->kind != SenKind::right) return true;  // the small array drops it silently
    full_ = true;
    char text[200];
    std::snprintf(text, sizeof text,
                  "The option \"MAX_WORDS_IN_FILE\" (%i) is not big enough. Put a bigger value in "
                  "settings.txt and try again.\r\n",
                  static_cast<int>(OP[OPT_MAX_WORDS_IN_FILE].value));
    oops_box(r_.box_owner, cp1251_to_utf16(text));
    return false;
}

void Scanner::track_quotes() {
    if (gl_STRESS_MODE == 0 || r_.array->kind != SenKind::right) return;
    if (has_priaka_rech(sep_) != 0)
        in_direct_speech = 1;
    else if (has_nl_no_priaka_rech(sep_) != 0)
        in_direct_speech = 0;
    if (kavichki_start(sep_) != 0)
        in_quotation_marks = 1;
    else if (kavichki_end(sep_) != 0 || has_nl(sep_) != 0)
        in_quotation_marks = 0;
}

void Scanner::show_progress() {
    if (r_.token_estimate >= PROGRESS_FROM && token_no % PASS1_PROGRESS_EVERY == 0 &&
        platform::is_window(r_.label)) {
        const double percent =
            static_cast<double>(token_no) * 100.0 / static_cast<double>(r_.token_estimate);
        const std::string bar(
            static_cast<std::size_t>(static_cast<int>(4 * percent) % PROGRESS_BAR),
            static_cast<char>(BULLET));
        char text[160];
        std::snprintf(text, sizeof text, "%.2f%%  %llu / ~ %llu  %s", percent,
                      static_cast<unsigned long long>(token_no),
                      static_cast<unsigned long long>(r_.token_estimate), bar.c_str());
        r_.label->set_caption(cp1251_to_utf16(text));
    }
    ++token_no;
    if (respond_token > 0 && token_no % static_cast<std::uint64_t>(respond_token) == 0) unfreeze2();
}

std::uint64_t Scanner::run() {
    std::uint64_t scanned = 0;
    std::size_t p = 0;
    for (;;) {
        sep_.clear();
        std::size_t word_end = p;
        for (;;) {
            p = read_separator(p);
            word_end = read_word(p);
            if (word_end > p || p >= t_.size()) break;
            // A full stop or comma that CHARSET_ASCII makes a word character but that cannot
            // start a word stays in the separator.
            sep_ += t_[p++];
        }
        std::size_t word_at = p;
        word_at = move_leading_marks(word_at, word_end);
        std::string_view word = std::string_view(t_).substr(word_at, word_end - word_at);
        if (!(HasCyrrilic(word) != 0 && word.ends_with('`'))) {
            word_end -= trailing_marks_to_cut(word);
            word = word.substr(0, word_end - word_at);
        }
        p = word_end;
        const auto offset = static_cast<std::int32_t>(word_at) + r_.lead_blanks;
        if (word.empty() && sep_.empty()) break;
        if (!store(word, offset)) break;
        if (!word.empty()) collect_non_ansi(word_at, word_end);
        ++scanned;
        track_quotes();
        if (r_.mode == RunMode::full_check) {
            show_progress();
            if (r_.check != nullptr) r_.check({sep_, word, offset, counts_}, r_.check_context);
        }
    }
    const auto end_offset = static_cast<std::int32_t>(t_.size()) + r_.lead_blanks;
    sen_put(*r_.array, {}, {}, end_offset);
    sen_end_text(*r_.array, end_offset);
    return scanned;
}

}  // namespace

std::uint64_t run_pass1(std::string& text, const pass1_request& request) {
    Scanner scanner(text, request);
    return scanner.run();
}
