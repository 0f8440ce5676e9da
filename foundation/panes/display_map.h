// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/panes/display_map.h: the substitute characters of the word lists and what a pane
// shows.
#pragma once
#include <string>

// The word lists and dictionaries are Windows-1251, which has no phonetic letters and no stressed
// vowels; eighteen rarely used characters of the code page stand in for them. Text going into a
// pane shows each substitute as its display form; text taken from a pane to be saved gets the
// substitutes back.
struct display_mapping {
    char16_t substitute;          // the UTF-16 form of the Windows-1251 character
    std::u16string_view display;  // one character, or a vowel followed by U+0300
};

inline constexpr display_mapping DISPLAY_MAP[] = {
    {u'\u044D', u"\u04D9"},        // э → ә
    {u'\u00A9', u"\u0254"},        // © → ɔ
    {u'\u0454', u"\u00E6"},        // є → æ
    {u'\u00A7', u"\u0283"},        // § → ʃ
    {u'\u045C', u"\u028C"},        // ќ → ʌ
    {u'\u0452', u"\u014B"},        // ђ → ŋ
    {u'\u0404', u"\u0292"},        // Є → ʒ
    {u'\u040B', u"\u03B8"},        // Ћ → θ
    {u'\u0401', u"\u025B"},        // Ё → ɛ
    {u'\u0408', u"\u00F0"},        // Ј → ð
    {u'\u045B', u"\u00E0"},        // ћ → à
    {u'\u0451', u"\u00E8"},        // ё → è
    {u'\u00A4', u"\u00F2"},        // ¤ → ò
    {u'\u045F', u"\u0438\u0300"},  // џ → stressed и
    {u'\u045E', u"\u0443\u0300"},  // ў → stressed у
    {u'\u0459', u"\u044A\u0300"},  // љ → stressed ъ
    {u'\u045A', u"\u044E\u0300"},  // њ → stressed ю
    {u'\u00AE', u"\u044F\u0300"},  // ® → stressed я
};

// Each substitute becomes its display form; the five stressed vowels make the text one unit
// longer each.
void ReplaceAChars(std::u16string& text);
// Each display form becomes its substitute; a vowel with U+0300 that is not one of the five stays.
void ReplaceWChars(std::u16string& text);
