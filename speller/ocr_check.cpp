// SPDX-License-Identifier: GPL-2.0-or-later
#include "speller/ocr_check.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"
#include "foundation/panes/pane_colour.h"
#include "foundation/panes/pane_text.h"
#include "foundation/store/word_store.h"
#include "foundation/text/case_tables.h"
#include "foundation/text/char_tables.h"
#include "foundation/text/collectors.h"
#include "foundation/text/tokens.h"
#include "speller/suggestion_text.h"
#include "speller/word_verdict.h"

#include <string>
#include <string_view>

namespace {

// The other case of a letter: the lower case of a capital, the capital of anything else.
char other_case(char c) {
    const auto u = static_cast<unsigned char>(c);
    return static_cast<char>(is_member(ascii_upper, c) ? to_lower_cp1251(u) : to_upper_cp1251(u));
}

// The replacement pairs a with b and a_other with b_other, so a changed word keeps its capitals
// only when a and b are given in the same case.
struct letter_pair {
    char a, a_other, b, b_other;
};

// Every changed copy of the word that is in the main list, one occurrence changed at a time;
// whether the word itself is listed is the caller's test.
std::vector<std::string> variants_of(std::string_view word, const letter_pair& p) {
    // Every variant is as long as the word, since one byte replaces one byte. A word with the
    // letter in two places gives at most two variants, never one with both places changed.
    std::vector<std::string> out;
    std::string copy(word);
    for (std::size_t i = 0; i < copy.size(); ++i) {
        const char c = copy[i];
        if (c != p.a && c != p.a_other) continue;
        copy[i] = c == p.a ? p.b : p.b_other;
        if (in_list(LIST_B_BULGARIAN, copy)) out.push_back(copy);
        // Without this the next variant would still carry the change made here.
        copy[i] = c;
    }
    return out;
}

void put(platform::Pane* pane, std::u16string_view text, int lines, std::uint32_t colour,
         bool bold) {
    // Taken before the text goes in, because the end moves once it is appended: 20 characters
    // added at 300 are coloured from 300 to 320.
    const std::int32_t start = SelectReEnd(pane).end;
    KivShowMessageW(pane, text, lines);
    ColorRangeOn(pane, start, start + static_cast<std::int32_t>(text.size()), COLOUR_AND_BOLD,
                 colour, bold ? EFFECT_BOLD : 0);
}

std::u16string letter(char c) {
    return std::u16string(1, cp1251_to_utf16(static_cast<unsigned char>(c)));
}

// A capitalised word: a capital and a small letter, or a capital, an apostrophe and a capital.
bool capitalised(std::string_view w) {
    // The length test also makes w[2] safe to read below; a word of one or two bytes never counts
    // as capitalised.
    if (w.size() <= 2 || !is_member(ascii_cyrillic_upper, w[0])) return false;
    return is_member(ascii_cyrillic_lower, w[1]) ||
           (w[1] == '\'' && is_member(ascii_cyrillic_upper, w[2]));
}

// The variants joined by " | ", cut after the last whole variant that fits.
std::string joined(const std::vector<std::string>& variants) {
    std::string out;
    for (const std::string& v : variants) {
        const std::size_t more = (out.empty() ? 0 : SUG_SEPARATOR.size()) + v.size();
        // The separator counts towards the limit. Variants of 127 bytes take 130 each after the
        // first, so seven fit (907) and an eighth would make 1037. Nothing after the first misfit
        // is tried.
        if (out.size() + more > OCR_VARIANTS_CUT) break;
        if (!out.empty()) out += SUG_SEPARATOR;
        out += v;
    }
    return out;
}

void summary(platform::Pane* pane, const letter_pair& p) {
    KivShowMessage(pane, "", 1);
    // Comes before the slot's records are read below.
    FinishGmake4(OCR_SLOT);
    KivShowMessage(pane, "", 1);
    const g_rec* floor = g_floor4[OCR_SLOT];
    const g_rec* nd = g_nd4[OCR_SLOT];
    const std::size_t distinct = floor == nullptr ? 0 : static_cast<std::size_t>(nd - floor);
    // Adds up occurrences of the words, not their variants: a word met three times with two
    // variants adds 3.
    std::uint64_t total = 0;
    for (const g_rec* r = floor; r != nd; ++r) total += r->count;
    // The heading shows the other case of both letters, so a check started with small letters is
    // summed up under capitals.
    put(pane,
        u"ОБОБЩЕНИЕ НА " + cp1251_to_utf16(std::to_string(distinct)) + u" ПОТЕНЦИАЛНИ ГРЕШКИ: " +
            letter(p.a_other) + u" -> " + letter(p.b_other) + u" (" +
            cp1251_to_utf16(std::to_string(total)) + u" срещания):",
        2, COL_OCR_HEADING, false);
    for (std::size_t i = 0; i < distinct; ++i) {
        const std::string_view word = floor[i].str;
        const std::string number = std::to_string(i + 1) + ". ";
        const std::string count = "  " + std::to_string(floor[i].count);
        // The check stored only the word in the slot, so its variants are worked out again.
        const std::string variants = " -> " + joined(variants_of(word, p));
        const std::string line = number + std::string(word) + count + variants;
        const std::int32_t start = SelectReEnd(pane).end;
        KivShowMessage(pane, line, 1);
        std::int32_t at = start;
        // Each call colours the next n positions and moves on, so the calls must follow the order
        // of the pieces in the line. Byte lengths serve as positions because a Windows-1251 byte
        // is one UTF-16 unit.
        const auto colour = [&](std::size_t n, std::uint32_t c, bool bold) {
            ColorRangeOn(pane, at, at + static_cast<std::int32_t>(n), COLOUR_AND_BOLD, c,
                         bold ? EFFECT_BOLD : 0);
            at += static_cast<std::int32_t>(n);
        };
        colour(number.size(), COL_OCR_NUMBER, false);
        colour(word.size(), capitalised(word) ? COL_OCR_CAPITALISED : COL_OCR_WORD, true);
        colour(count.size(), COL_OCR_COUNT, false);
        colour(variants.size(), COL_OCR_VARIANTS, false);
        pane->set_selection(start + 1, start + 1);
    }
    KivShowMessage(pane, "", 1);
}

}  // namespace

void check_ocr_char(platform::Pane* pane, char a, char b) {
    if (!platform::is_window(pane) || sen_floorR == nullptr) return;
    const letter_pair p{a, other_case(a), b, other_case(b)};
    int found = 0;
    for (const sen_rec* r = sen_floorR; r != sen_ndR; ++r) {
        if (r->word == nullptr) continue;
        const std::string_view word = r->word;
        // variants_of leaves this test of the word itself to its caller.
        if (word.empty() || word.size() > OCR_WORD_CUT || !in_list(LIST_B_BULGARIAN, word))
            continue;
        const std::vector<std::string> variants = variants_of(word, p);
        if (variants.empty()) continue;
        // The slot is reset only at the first finding, before anything is put in it; a text
        // without findings leaves slot and pane alone.
        if (found == 0) {
            ResetGmake4(OCR_SLOT);
            put(pane, u"потенциални грешки: " + letter(a) + u" -> " + letter(b), 1, COL_OCR_HEADING,
                true);
            put(pane, u"(без подробен списък, виж обобщението по-долу)", 0, COL_OCR_HEADING, true);
        }
        found += static_cast<int>(variants.size());
        // Put once for each occurrence in the text, however many variants it has, which gives the
        // summary its counts.
        PutInG4(OCR_SLOT, word);
    }
    if (found > 0) summary(pane, p);
}
