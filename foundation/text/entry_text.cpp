// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/entry_text.cpp: how a stored definition is shown: its sense marks as numbers,
// its origin labels hidden.
#include "foundation/text/entry_text.h"

#include "foundation/base/options.h"
#include "foundation/text/strings.h"

#include <array>
#include <cstring>

namespace {

// Prepares a stored definition for display in three independent ways: marks become numbers, origin
// labels are removed, and an over-long text is cut. find_definition_cut alone decides where a cut
// falls; shortened_definition applies it to a copy, shorten_definition to the caller's own buffer.
// The in-place cut keeps the overwritten bytes in a defcut, which restore_definition needs while
// that buffer is still alive and unmoved. scoped_definition_cut pairs the two calls and shares one
// flag, so that cuts cannot nest.
constexpr std::array<std::string_view, 9> ROMAN = {"I",  "II",  "III",  "IV", "V",
                                                   "VI", "VII", "VIII", "IX"};

// Gives remove_labels the label list and blank-tidier for its character type. The primary template
// has no body, so any other character type fails to compile.
template <class Char>
struct origin_labels;
template <>
struct origin_labels<char> {
    // Each label carries its closing bracket, so " [B]" does not match inside " [BULK]", nor "
    // (M)" inside " (M2)".
    static constexpr std::array<std::string_view, 7> all = {" [BULK]", " [AUTO]", " [B]", " (M)",
                                                            " (M2)",   " (M3)",   " (E)"};
    static void tidy(std::string& s) { remove_extra_spaces(s); }
};
template <>
struct origin_labels<char16_t> {
    static constexpr std::array<std::u16string_view, 7> all = {
        u" [BULK]", u" [AUTO]", u" [B]", u" (M)", u" (M2)", u" (M3)", u" (E)"};
    static void tidy(std::u16string& s) { remove_extra_spacesW(s); }
};

// Each label found is removed by copying from one buffer to the other, then swapping their roles.
// Both may be overwritten: with two labels present the first result lands in spare and the second
// back in text, so callers must use the returned reference. The buffers must be distinct.
template <class Char>
std::basic_string<Char>& remove_labels(std::basic_string<Char>& text,
                                       std::basic_string<Char>& spare,
                                       std::basic_string<Char>*& other) {
    std::basic_string<Char>* current = &text;
    std::basic_string<Char>* next = &spare;
    for (const auto label : origin_labels<Char>::all) {
        if (current->find(label) == std::basic_string<Char>::npos) continue;
        next->clear();
        for (std::size_t from = 0;;) {
            const std::size_t at = current->find(label, from);
            next->append(*current, from, at == std::basic_string<Char>::npos ? at : at - from);
            if (at == std::basic_string<Char>::npos) break;
            from = at + label.size();
        }
        origin_labels<Char>::tidy(*next);
        // A label that is the whole text stays: an empty text counts as no occurrence.
        if (next->empty()) continue;
        std::swap(current, next);
    }
    other = next;
    return *current;
}

}  // namespace

// Senses are numbered first, groups second: "@ # a # b @ # c" becomes "@ 1. a 2. b @ 1. c", then
// "I. 1. a 2. b II. 1. c". src must not view out, which is cleared at once.
void number_signs_to_numbers(std::string_view src, std::string& out) {
    out.clear();
    std::string senses;
    bool numbered = false;
    int n = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        if (src[i] == '@') n = 0;
        if (src[i] == '#' && i + 1 < src.size() && src[i + 1] == ' ') {
            senses += std::to_string(++n) + ". ";
            numbered = true;
            ++i;
            continue;
        }
        senses += src[i];
    }
    const std::string_view pass1 = numbered ? std::string_view(senses) : src;
    std::string groups;
    std::size_t k = 0;
    for (std::size_t i = 0; i < pass1.size(); ++i) {
        if (pass1[i] == '@' && i + 1 < pass1.size() && pass1[i + 1] == ' ') {
            groups += k < ROMAN.size() ? ROMAN[k] : "X?";
            groups += ". ";
            ++k;
            ++i;
            continue;
        }
        groups += pass1[i];
    }
    // groups was built from the numbered senses, so it already holds both changes.
    if (k != 0)
        out = std::move(groups);
    else if (numbered)
        out = std::move(senses);
}

std::u16string& remove_bulk_labelW(std::u16string& text, std::u16string& spare,
                                   std::u16string*& other) {
    return remove_labels(text, spare, other);
}

std::string& remove_bulk_labelA(std::string& text, std::string& spare, std::string*& other) {
    return remove_labels(text, spare, other);
}

// Here a mark needs a blank on both sides and "@" does not restart the count: "a # b # c" gives
// "a", "1. b" and "2. c" on three lines.
void make_numberedW(std::u16string_view src, std::u16string& out) {
    out.clear();
    constexpr std::u16string_view mark = u" # ";
    if (src.find(mark) == std::u16string_view::npos) return;
    int n = 0;
    for (std::size_t from = 0;;) {
        const std::size_t at = src.find(mark, from);
        out.append(src.substr(from, at == std::u16string_view::npos ? at : at - from));
        if (at == std::u16string_view::npos) break;
        const std::string number = "\n" + std::to_string(++n) + ". ";
        out.append(number.begin(), number.end());
        from = at + mark.size();
    }
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether the cut may fall at `at`: the next character opens a sense or group ("#", "@", "2. ").
bool before_a_sense(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size()) return false;
    const char next = text[at + 1];
    if (next == '#' || next == '@') return true;
    // The character after the point must not be a digit, so "2.5" is not taken for a sense number.
    return at + 3 < text.size() && is_digit(next) && text[at + 2] == '.' && !is_digit(text[at + 3]);
}

}  // namespace

definition_cut_point find_definition_cut(std::string_view text, std::size_t max_length,
                                         std::size_t limit) {
    if (max_length == 0 || text.size() <= max_length) return {cut_mode::none, text.size(), 0};
    // For "abcdefgh # ij" with max_length 5 and limit 100, p moves from 5 to the blank at 8,
    // before "#"; the 5 bytes left are dropped without a marker. If p reaches the end first, the
    // text stays whole although it is longer than max_length.
    std::size_t p = max_length;
    while (p < text.size() && !before_a_sense(text, p) && p < limit) ++p;
    if (p >= text.size()) return {cut_mode::none, text.size(), 0};
    const std::size_t n = text.size() - p;
    return {n > CUT_WITHOUT_MARKER ? cut_mode::marker : cut_mode::ended, p, n};
}

std::string cut_marker(std::size_t cut_bytes) {
    return " [" + std::to_string(cut_bytes) + " CHARS CUT]";
}

std::string shortened_definition(std::string_view text, std::size_t max_length, std::size_t limit) {
    const definition_cut_point cut = find_definition_cut(text, max_length, limit);
    std::string shown(text.substr(0, cut.at));
    if (cut.mode == cut_mode::marker) shown += cut_marker(cut.cut_bytes);
    return shown;
}

// The record is emptied first, so an earlier cut held in it must be restored before it is reused.
void shorten_definition(char* text, defcut& cut, std::size_t limit) {
    cut = defcut{};
    if (text == nullptr) return;
    const std::string_view whole(text);
    const std::size_t max_length =
        gl_MAX_DEFINITION_LENGTH > 0 ? static_cast<std::size_t>(gl_MAX_DEFINITION_LENGTH) : 0;
    const definition_cut_point at = find_definition_cut(whole, max_length, limit);
    if (at.mode == cut_mode::none) return;
    cut.mode = at.mode;
    cut.position = text + at.at;
    if (at.mode == cut_mode::ended) {
        // Only the byte under the NUL is overwritten; the rest of the tail stays in place.
        cut.saved.assign(cut.position, 1);
        *cut.position = '\0';
        return;
    }
    // The marker and its NUL always fit in the bytes cut off and the NUL after them: a cut of
    // n > 20 bytes needs 14 + digits(n) bytes.
    const std::string marker = cut_marker(at.cut_bytes);
    // Saved before the write, including the byte under the marker's NUL: a cut of 25 bytes saves
    // 15 + 1.
    cut.saved.assign(cut.position, marker.size() + 1);
    std::memcpy(cut.position, marker.c_str(), marker.size() + 1);
}

void restore_definition(defcut& cut) {
    if (cut.mode != cut_mode::none && cut.position != nullptr)
        std::memcpy(cut.position, cut.saved.data(), cut.saved.size());
    cut = defcut{};
}

namespace {
bool g_definition_cut_in_force = false;
}  // namespace

scoped_definition_cut::scoped_definition_cut(char* text, std::size_t limit) {
    if (g_definition_cut_in_force) {
        refused_ = true;
        return;
    }
    shorten_definition(text, record_, limit);
    // Set only after shorten_definition returns: if that throws, no destructor runs to clear the
    // flag. It is set even when the text needed no cut.
    g_definition_cut_in_force = true;
}

scoped_definition_cut::~scoped_definition_cut() {
    // A refused object must not clear the flag, which belongs to the cut still in force.
    if (refused_) return;
    restore_definition(record_);
    g_definition_cut_in_force = false;
}
