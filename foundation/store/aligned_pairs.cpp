// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/store/aligned_pairs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

namespace {

bool hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of characters at `at` that pass `test`.
template <class Test>
std::size_t run(std::string_view text, std::size_t at, Test test) {
    std::size_t end = at;
    while (end < text.size() && test(text[end])) ++end;
    return end - at;
}

// The length of a score field "s/n/m" (s a decimal number with one digit after the point) at the
// start of the text and the blank after it; 0 when there is none.
std::size_t score_length(std::string_view text) {
    std::size_t k = run(text, 0, digit);
    if (k == 0 || k >= text.size() || text[k] != '.') return 0;
    const std::size_t fraction = run(text, ++k, digit);
    if (fraction == 0) return 0;
    k += fraction;
    for (int count = 0; count < 2; ++count) {
        if (k >= text.size() || text[k] != '/') return 0;
        const std::size_t n = run(text, ++k, digit);
        if (n == 0) return 0;
        k += n;
    }
    return k < text.size() && text[k] == ' ' ? k + 1 : 0;
}

// The length of a number, with a minus sign when it has one, at `at`; 0 when there is none.
std::size_t number_length(std::string_view text, std::size_t at) {
    const std::size_t sign = at < text.size() && text[at] == '-' ? 1 : 0;
    const std::size_t digits = run(text, at + sign, digit);
    return digits == 0 ? 0 : sign + digits;
}

// The length of a position tag "a'b-c'd" and the blank before it at the end of the text; 0 when
// there is none.
std::size_t tag_length(std::string_view text) {
    const std::size_t blank = text.rfind(' ');
    if (blank == std::string_view::npos) return 0;
    std::size_t k = blank + 1;
    for (const char separator : {'\'', '-', '\'', '\0'}) {
        const std::size_t n = number_length(text, k);
        if (n == 0) return 0;
        k += n;
        if (separator == '\0') break;
        if (k >= text.size() || text[k] != separator) return 0;
        ++k;
    }
    return k == text.size() ? text.size() - blank : 0;
}

}  // namespace

std::string_view aligned_id(std::string_view english) {
    constexpr std::size_t FILE_DIGITS = 3;
    if (run(english, 0, hex_digit) != FILE_DIGITS || english.size() <= FILE_DIGITS ||
        english[FILE_DIGITS] != '.')
        return {};
    const std::size_t number = run(english, FILE_DIGITS + 1, hex_digit);
    const std::size_t end = FILE_DIGITS + 1 + number;
    if (number < 3 || number > 5 || end + 1 >= english.size() || english[end] != '_') return {};
    return english.substr(0, end + 1);
}

aligned_pair aligned_parts(const arl3_rec& pair) {
    aligned_pair parts;
    const std::string_view en = pair.en != nullptr ? pair.en : "";
    parts.id = aligned_id(en);
    parts.english = en.substr(parts.id.size());
    const std::string_view bg = pair.bg != nullptr ? pair.bg : "";
    const std::size_t score = score_length(bg);
    const std::size_t tag = score == 0 ? 0 : tag_length(bg.substr(score));
    if (score == 0 || tag == 0) {
        parts.bulgarian = bg;
        return parts;
    }
    parts.score = bg.substr(0, score - 1);
    parts.bulgarian = bg.substr(score, bg.size() - score - tag);
    parts.tag = bg.substr(bg.size() - tag + 1);
    return parts;
}

std::string aligned_id_of(unsigned file, unsigned number) {
    const int digits = number > 0xffff ? 5 : number > 0xfff ? 4 : 3;
    std::array<char, 32> id{};
    std::snprintf(id.data(), id.size(), "%03x.%0*x_", file, digits, number);
    return id.data();
}

int aligned_word_count(std::string_view sentence) {
    int words = 0;
    bool counted = false;
    for (const char c : sentence) {
        const auto b = static_cast<unsigned char>(c);
        if (c == ' ') {
            counted = false;
        } else if (!counted && ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
                                (b >= 'a' && b <= 'z') || b >= 0xC0)) {
            ++words;
            counted = true;
        }
    }
    return words;
}

std::string whole_pair_bulgarian_side(std::string_view sentence) {
    const std::string n = std::to_string(aligned_word_count(sentence));
    return "10.0/" + n + "/" + n + " " + std::string(sentence) + " 0'0-0'0";
}

std::string aligned_side_text(std::string_view sentence, char mark) {
    std::string out(sentence);
    std::replace(out.begin(), out.end(), '_', ' ');
    if (mark != 0) out += mark;
    return out;
}
