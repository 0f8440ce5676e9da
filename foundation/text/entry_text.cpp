// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/text/entry_text.cpp: how a stored definition is shown: its sense marks as numbers,
// its origin labels hidden.
#include "foundation/text/entry_text.h"

#include "foundation/text/strings.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 9> ROMAN = {"I",  "II",  "III",  "IV", "V",
                                                   "VI", "VII", "VIII", "IX"};

template <class Char>
struct origin_labels;
template <>
struct origin_labels<char> {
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
        std::swap(current, next);
    }
    other = next;
    return *current;
}

}  // namespace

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
