// SPDX-License-Identifier: GPL-2.0-or-later
// data/speech/speech_words.cpp: the words, syllables and fixed keys of the piece index, split into
// their syllable pieces with the stressed syllable marked.
#include "data/speech/speech_words.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "foundation/base/options.h"
#include "foundation/files/settings.h"
#include "foundation/state.h"
#include "foundation/store/builtin_data.h"
#include "foundation/store/builtin_tables.h"
#include "foundation/store/word_lists.h"
#include "foundation/store/word_store.h"
#include "foundation/text/char_case.h"
#include "foundation/text/char_tables.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "speech/syllables.h"
#include "stress/word/inflected_stress.h"

namespace {

namespace fs = std::filesystem;

// Far more than the lists of a start folder take.
constexpr std::int32_t LOADING_ROOM = 40'000'000;
// The reader accepts this mark as well as STRESS_MARK, but the marks this code inserts are always
// STRESS_MARK.
constexpr char HALF_MARK = '\'';
constexpr char SYLLABLE_MARK = '3';
// key_pieces treats this digit apart: any other leading digit asks for a stressed reading, this
// one does not.
constexpr char PHRASE_MARK = '5';

bool is_vowel(char c) { return is_member(ascii_cyrillic_vowel, c); }

bool is_mark(char c) { return c == STRESS_MARK || c == HALF_MARK; }

// The number of the vowel (from 0) that the first mark of the word stands before; nothing
// without a mark.
std::optional<std::size_t> marked_vowel(std::string_view word) {
    // Counts the vowels passed before the mark, so the result does not depend on where syllables
    // are cut: in мол`ива one vowel comes before the mark and the result is 1.
    std::size_t vowels = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (is_mark(word[i])) {
            // The mark has to stand directly before a vowel. A first mark that stands elsewhere
            // ends the search with nothing, even if a later mark is well placed.
            if (i + 1 < word.size() && is_vowel(word[i + 1])) return vowels;
            return std::nullopt;
        }
        if (is_vowel(word[i])) ++vowels;
    }
    return std::nullopt;
}

std::size_t vowel_count(std::string_view word) {
    return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), is_vowel));
}

std::string unmarked(std::string_view word) {
    std::string plain(word);
    std::erase_if(plain, is_mark);
    return plain;
}

// The word's stressed spelling from the program's stress data; empty when it has none.
std::string program_stress(std::string_view word) {
    if (find_listed(LIST_B_BULGARIAN, word) == nullptr) return {};
    std::string stressed;
    if (get_stress_from_nonlemma(word, stressed) != 1 || !has_mark(stressed)) return {};
    // The spelling that comes back must be the same word apart from marks and case, because its
    // vowel number is applied to the syllables of the word asked about.
    if (!equal_nocase(unmarked(stressed), word)) return {};
    return stressed;
}

std::vector<std::string> split_blanks(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    // Runs of blanks and blanks at either end give no empty parts. The loop ends because the last
    // part sets end to text.size(), which moves at one past it.
    while (at <= text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) parts.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

}  // namespace

// The order matters: the relative folder "alt" is found from the start folder, and the "." given
// to load_bgmul is the data folder only after the second change. The current folder belongs to the
// whole process, so relative paths a caller uses later resolve differently. When "alt" cannot be
// entered, the lists are already reset and the start folder stays current.
bool load_start_words(const fs::path& start) {
    reset_foundation_state();
    register_builtin_lists();
    init_ascii_LETTERS_arrays(charset_settings{});
    sort_fixed_lists();
    std::error_code error;
    fs::current_path(start, error);
    if (error) return false;
    init_settings();
    // The two limits and the two pools below share one figure, so they have to be changed
    // together.
    OP[OPT_MAX_TOKENS_IN_ALL_DICTIONARIES].value = LOADING_ROOM;
    OP[OPT_MAX_TOKENS_IN_SENTENCE_DICTIONARIES].value = LOADING_ROOM;
    arl = zeroed_pool<arl_rec>(LOADING_ROOM);
    arl3 = zeroed_pool<arl3_rec>(LOADING_ROOM);
    fs::current_path("alt", error);
    if (error) return false;
    fill_arl_arrays(1);
    complete_paradigm_table();
    load_bgmul(".");
    return true;
}

// The syllable reader gets the word without marks, and the stress is carried over by vowel number
// rather than by character position, since the mark shifts the characters behind it.
std::optional<SplitWord> split_spoken(std::string_view word) {
    const std::string plain = unmarked(word);
    std::string list;
    if (plain.empty() || generate_syllables(plain, list) != 1) return std::nullopt;
    SplitWord split;
    split.plain = split_blanks(list);
    if (split.plain.empty()) return std::nullopt;
    for (const std::string& s : split.plain)
        if (s.size() > SYLLABLE_MAX) return std::nullopt;
    // The spoken pieces start as a copy of the plain ones, so each early return below leaves them
    // without a mark.
    split.spoken = split.plain;

    // A mark that does not stand before a vowel does not count as the word's own, and the
    // program's stress is used instead.
    const bool own_mark = marked_vowel(word).has_value();
    std::string stressed = own_mark ? std::string(word) : program_stress(plain);
    // Only an unmarked word takes this branch. One syllable with its own mark goes on to the
    // general path, and its spoken piece gets the mark.
    if (split.plain.size() == 1 && !own_mark) {
        // A word of one syllable sounds stressed whole: its plain piece serves its stressed
        // spelling too.
        if (stressed.empty()) {
            stressed = plain;
            const auto at = std::find_if(stressed.begin(), stressed.end(), is_vowel);
            // Without a vowel there is nothing to mark, and the stressed spelling stays empty.
            if (at == stressed.end()) return split;
            stressed.insert(at, STRESS_MARK);
        }
        split.stressed_spelling = stressed;
        return split;
    }
    const std::optional<std::size_t> vowel = marked_vowel(stressed);
    std::size_t syllable_vowels = 0;
    for (const std::string& s : split.plain) syllable_vowels += vowel_count(s);
    // The vowel number fits the syllables only if they hold exactly as many vowels as the plain
    // word; otherwise the mark could land in the wrong piece, so the split is returned unstressed.
    if (!vowel || syllable_vowels != vowel_count(plain)) return split;
    split.stressed_spelling = stressed;
    std::size_t before = 0;
    for (std::string& s : split.spoken) {
        const std::size_t here = vowel_count(s);
        // before is the number of vowels in the earlier pieces. With pieces мо, ли, ва and vowel
        // 1, мо covers only vowel 0, so before becomes 1; ли covers vowel 1, n is 0 and the piece
        // becomes л`и.
        if (*vowel < before + here) {
            std::size_t n = *vowel - before;
            // n goes down only at vowels, because the test of n is not reached for other
            // characters. The break has to follow the insertion, which moves the same vowel to the
            // next index.
            for (std::size_t i = 0; i < s.size(); ++i)
                if (is_vowel(s[i]) && n-- == 0) {
                    s.insert(i, 1, STRESS_MARK);
                    break;
                }
            break;
        }
        before += here;
    }
    return split;
}

// The key "3ба" loses its digit, splits into the single piece ба without a mark, and so yields the
// piece б`а, while its syllable stays ба.
std::optional<KeyPieces> key_pieces(std::string_view key) {
    bool say_stressed = false;
    if (!key.empty() && is_digit(key[0])) {
        say_stressed = key[0] != PHRASE_MARK;
        key.remove_prefix(1);
    }
    KeyPieces made;
    std::size_t at = 0;
    while (at <= key.size()) {
        std::size_t end = key.find('_', at);
        if (end == std::string_view::npos) end = key.size();
        const std::string_view word = key.substr(at, end - at);
        at = end + 1;
        // Doubled, leading or trailing underscores give empty words, which are passed over.
        if (word.empty()) continue;
        const std::optional<SplitWord> split = split_spoken(word);
        if (!split) return std::nullopt;
        const bool spoken_marked = std::any_of(
            split->spoken.begin(), split->spoken.end(),
            [](const std::string& s) { return s.find(STRESS_MARK) != std::string::npos; });
        for (std::string s : split->spoken) {
            // A word said stressed whose pieces carry no stress: its first vowel.
            if (say_stressed && !spoken_marked && s == split->spoken.front()) {
                const auto v = std::find_if(s.begin(), s.end(), is_vowel);
                if (v != s.end()) s.insert(v, STRESS_MARK);
            }
            made.pieces.push_back(cp1251_to_utf8(s));
        }
        made.syllables.insert(made.syllables.end(), split->plain.begin(), split->plain.end());
    }
    // An empty key, or one made only of a digit or underscores, has no pieces and counts as one
    // that cannot be split.
    if (made.pieces.empty()) return std::nullopt;
    return made;
}

std::vector<SpokenKey> frequent_word_keys(const fs::path& frequency, std::size_t count,
                                          std::size_t join_min,
                                          const std::function<bool(std::string_view)>& taken,
                                          std::size_t& words_taken) {
    words_taken = 0;
    std::vector<SpokenKey> keys;
    const std::optional<std::string> text = tool::read_file(frequency);
    if (!text) tool::stop(frequency.string(), "cannot read the file");
    std::set<std::string> syllables_keyed;
    std::map<std::pair<std::string, std::string>, std::size_t> joins;
    for (const tool::Line& line : tool::split_lines(*text)) {
        if (words_taken == count) break;
        // A line without a blank is taken whole as the word, since find then returns npos.
        const std::string word = utf8_to_cp1251(line.text.substr(0, line.text.find(' ')));
        if (word.empty() || find_listed(LIST_B_BULGARIAN, word) == nullptr || taken(word)) continue;
        const std::optional<SplitWord> split = split_spoken(word);
        if (!split) continue;
        // Counted only here, so words that are unlisted, already taken or not splittable do not
        // use up the count.
        ++words_taken;
        std::vector<std::string> pieces;
        for (const std::string& s : split->spoken) pieces.push_back(cp1251_to_utf8(s));
        keys.push_back({word, pieces});
        // Both spellings share the same pieces. The comparison avoids a second identical key when
        // the listed word already carries its mark.
        if (!split->stressed_spelling.empty() && split->stressed_spelling != word)
            keys.push_back({split->stressed_spelling, pieces});
        for (std::size_t i = 0; i < split->plain.size(); ++i) {
            const std::string& s = split->plain[i];
            // A syllable gets its key the first time it turns up in this call; taken is asked
            // about whole words only, not about syllables.
            if (syllables_keyed.insert(s).second)
                keys.push_back({SYLLABLE_MARK + s, {cp1251_to_utf8(s)}});
            // back and front need non-empty syllables, which split_blanks ensures by dropping
            // empty parts.
            if (i + 1 < split->plain.size() && is_vowel(s.back()) &&
                is_vowel(split->plain[i + 1].front()))
                ++joins[{s, split->plain[i + 1]}];
        }
    }
    // The joins come after all word and syllable keys, as the counts are complete only then; the
    // map gives them in sorted order, so equal input gives equal output.
    for (const auto& [pair, n] : joins)
        if (n >= join_min)
            keys.push_back({pair.first + pair.second, {cp1251_to_utf8(pair.first + pair.second)}});
    return keys;
}

std::vector<std::string> number_and_date_keys() {
    std::vector<std::string> keys;
    for (const char* w : gl_number_units) keys.emplace_back(w);
    for (const char* w : gl_number_tens) keys.emplace_back(w);
    for (const char* w : gl_number_hundreds) keys.emplace_back(w);
    for (const char* w : gl_number_scales) keys.emplace_back(w);
    for (const char* w : gl_number_small_words) keys.emplace_back(w);
    // The day names of a date: the ordinals of 1 to 20 and 30 are number words already; 21 to 29
    // and 31 are said "<tens> и <ordinal>" and written "<tens ordinal>-<ordinal>".
    constexpr std::size_t FORMS = 10;
    // Each number has FORMS entries in a row, and this is the offset within the row. The unit rows
    // start at 1 and the tens rows at 20, so 21 joins gl_number_tens[1] and gl_number_units[1],
    // and 31 joins gl_number_tens[11] and gl_number_units[1].
    constexpr std::size_t MASCULINE = 1;
    for (const std::size_t tens : {0u, 1u})  // 20, 30
        for (std::size_t unit = 1; unit <= (tens == 0 ? 9u : 1u); ++unit)
            keys.push_back(std::string(gl_number_tens[tens * FORMS + MASCULINE]) + "-" +
                           gl_number_units[(unit - 1) * FORMS + MASCULINE]);
    return keys;
}

namespace {

// The lines of a UTF-8 text table, or the tool stops naming the file.
std::vector<tool::Line> table_lines(const fs::path& path) {
    std::optional<tool::TextTable> table = tool::read_table(path);
    if (!table) tool::stop(path.string(), "cannot read the file");
    // The move is written out because a member of a local object would otherwise be copied on
    // return.
    return std::move(table->lines);
}

// The UTF-8 text in Windows-1251, or the tool stops at the line.
std::string cp1251_or_stop(std::string_view utf8, const fs::path& path, int line) {
    std::string converted = utf8_to_cp1251(utf8);
    // Converting back and comparing reveals any character that did not survive the conversion,
    // which would otherwise end up in a key unnoticed.
    if (cp1251_to_utf8(converted) != utf8)
        tool::stop(tool::at_line(path.string(), line), "not Windows-1251 text");
    return converted;
}

}  // namespace

std::vector<std::string> read_key_file(const fs::path& path) {
    std::vector<std::string> keys;
    for (const tool::Line& line : table_lines(path))
        keys.push_back(cp1251_or_stop(tool::trim(line.text), path, line.number));
    return keys;
}

namespace {

// The words of the value of each line of a UTF-8 "key<TAB>value" file, one vector a line.
std::vector<std::vector<std::string>> value_words(const fs::path& path) {
    std::vector<std::vector<std::string>> lines;
    for (const tool::Line& line : table_lines(path)) {
        // Only the first tab separates key and value; the key itself is not used.
        const std::size_t tab = line.text.find('\t');
        if (tab == std::string::npos)
            tool::stop(tool::at_line(path.string(), line.number),
                       "a key, a tab and a value expected");
        lines.push_back(split_blanks(cp1251_or_stop(
            tool::trim(std::string_view(line.text).substr(tab + 1)), path, line.number)));
    }
    return lines;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> read_unmarked_values(const fs::path& path) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const std::vector<std::string>& words : value_words(path))
        for (const std::string& w : words) keys.emplace_back(unmarked(w), w);
    return keys;
}

std::vector<std::string> read_phrase_values(const fs::path& path) {
    std::vector<std::string> keys;
    for (const std::vector<std::string>& words : value_words(path)) {
        for (const std::string& w : words) keys.push_back(w);
        if (words.size() > 1) {
            std::string phrase(1, PHRASE_MARK);
            // A value of the words добър and ден gives the keys добър, ден and 5добър_ден, the
            // form that key_pieces takes apart again at the underscores.
            for (std::size_t i = 0; i < words.size(); ++i) phrase += (i ? "_" : "") + words[i];
            keys.push_back(phrase);
        }
    }
    return keys;
}
