// SPDX-License-Identifier: GPL-2.0-or-later
// speech/phoneme_map.h: a stressed Bulgarian spelling as the synthesiser's phoneme input, for the
// phrase export's rendering files and for the audio-set builder (data/speech), which speaks its
// pieces with the same letter table.
#pragma once
#include <string>
#include <string_view>

// The synthesiser's phonemes for one lower-case Bulgarian letter (UTF-16), `next` deciding the
// soft or dark "л" and a voiced consonant at a word's end losing its voice; the grave accent is
// the stress mark "'" and the apostrophe the secondary stress ","; empty for any other character.
inline std::string letter_phonemes(char16_t c, char16_t next) {
    const bool word_end = next == 0 || next == u' ' || next == u'-';
    if (word_end) {
        switch (c) {
            case u'б':
                return "p";
            case u'в':
                return "f";
            case u'г':
                return "k";
            case u'д':
                return "t";
            case u'ж':
                return "S";
            case u'з':
                return "s";
            default:
                break;
        }
    }
    switch (c) {
        case u'а':
            return "a";
        case u'б':
            return "b";
        case u'в':
            return "v";
        case u'г':
            return "g";
        case u'д':
            return "d";
        case u'е':
            return "e";
        case u'ж':
            return "Z";
        case u'з':
            return "z";
        case u'и':
            return "i";
        case u'й':
            return "j";
        case u'к':
            return "k";
        case u'л':
            return next == u'е' || next == u'и' || next == u'ю' || next == u'я' || next == u'ь'
                       ? "l"
                       : "L";
        case u'м':
            return "m";
        case u'н':
            return "n";
        case u'о':
            return "o";
        case u'п':
            return "p";
        case u'р':
            return "r";
        case u'с':
            return "s";
        case u'т':
            return "t";
        case u'у':
            return "u";
        case u'ф':
            return "f";
        case u'х':
            return "x";
        case u'ц':
            return "ts";
        case u'ч':
            return "tS";
        case u'ш':
            return "S";
        case u'щ':
            return "St";
        case u'ъ':
            return "@";
        case u'ь':
            return "j";
        case u'ю':
            return "ju";
        case u'я':
            return "ja";
        case u'`':
            return "'";
        case u'\'':
            return ",";
        case u' ':
            return " ";
        default:
            return {};
    }
}

// The spelling (UTF-16, any case, "_" or a blank between words) as phoneme input "[[...]]": each
// letter by letter_phonemes, a stress mark not standing between a letter and the one that decides
// its sound; characters without phonemes (digits, Latin letters, punctuation) part words.
inline std::string phoneme_input(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'А' && c <= u'Я') c = static_cast<char16_t>(c + (u'а' - u'А'));
        if (c == u'_') c = u' ';
    }
    std::string out = "[[";
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t n = i + 1;
        if (n < text.size() && (text[n] == u'`' || text[n] == u'\'')) ++n;
        std::string p = letter_phonemes(text[i], n < text.size() ? text[n] : 0);
        if (p.empty()) p = " ";
        if (p == " " && (out.size() == 2 || out.back() == ' ')) continue;
        out += p;
    }
    while (out.size() > 2 && out.back() == ' ') out.pop_back();
    return out + "]]";
}
