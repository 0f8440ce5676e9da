// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/base/encoding.h"

namespace {

// 0x00-0x7F are ASCII and 0xC0-0xFF are U+0410-U+044F; only this band is irregular.
constexpr char16_t high_band[64] = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453',
    u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // Ђ Ѓ ‚ ѓ „ … † ‡
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039',
    u'\u040A', u'\u040C', u'\u040B', u'\u040F',  // € ‰ Љ ‹ Њ Ќ Ћ Џ
    u'\u0452', u'\u2018', u'\u2019', u'\u201C',
    u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // ђ ‘ ’ “ ” • – —
    u'\u0098', u'\u2122', u'\u0459', u'\u203A',
    u'\u045A', u'\u045C', u'\u045B', u'\u045F',  // (0x98) ™ љ › њ ќ ћ џ
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408',
    u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',  // nbsp Ў ў Ј ¤ Ґ ¦ §
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB',
    u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',  // Ё © Є « ¬ shy ® Ї
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456',
    u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',  // ° ± І і ґ µ ¶ ·
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB',
    u'\u0458', u'\u0405', u'\u0455', u'\u0457',  // ё № є » ј Ѕ ѕ ї
};

constexpr std::array<char16_t, 256> make_table() {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 0x80; ++b) t[b] = static_cast<char16_t>(b);
    for (int b = 0x80; b < 0xC0; ++b) t[b] = high_band[b - 0x80];
    for (int b = 0xC0; b < 0x100; ++b) t[b] = static_cast<char16_t>(0x0410 + (b - 0xC0));
    return t;
}

constexpr std::array<char16_t, 256> table = make_table();

// Each byte's character in UTF-8: one to three bytes (the table holds no surrogate).
struct Utf8Bytes {
    char bytes[3];
    unsigned char size;
};

constexpr std::array<Utf8Bytes, 256> make_utf8_table() {
    std::array<Utf8Bytes, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) {
        const char32_t c = table[b];
        Utf8Bytes& u = t[b];
        if (c < 0x80) {
            u = {{static_cast<char>(c), 0, 0}, 1};
        } else if (c < 0x800) {
            u = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
        } else {
            u = {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F))},
                 3};
        }
    }
    return t;
}

constexpr std::array<Utf8Bytes, 256> utf8_table = make_utf8_table();

// Base letters of U+00C0-U+017F for rule 2; '?' where the character is not a letter
// (× and ÷) or has no Latin base.
constexpr char latin_base[] =
    "AAAAAAACEEEEIIII"   // U+00C0 À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
    "DNOOOOO?OUUUUYTs"   // U+00D0 Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    "aaaaaaaceeeeiiii"   // U+00E0 à á â ã ä å æ ç è é ê ë ì í î ï
    "dnooooo?ouuuuyty"   // U+00F0 ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ
    "AaAaAaCcCcCcCcDd"   // U+0100 Ā ā Ă ă Ą ą Ć ć Ĉ ĉ Ċ ċ Č č Ď ď
    "DdEeEeEeEeEeGgGg"   // U+0110 Đ đ Ē ē Ĕ ĕ Ė ė Ę ę Ě ě Ĝ ĝ Ğ ğ
    "GgGgHhHhIiIiIiIi"   // U+0120 Ġ ġ Ģ ģ Ĥ ĥ Ħ ħ Ĩ ĩ Ī ī Ĭ ĭ Į į
    "IiIiJjKkkLlLlLlL"   // U+0130 İ ı Ĳ ĳ Ĵ ĵ Ķ ķ ĸ Ĺ ĺ Ļ ļ Ľ ľ Ŀ
    "lLlNnNnNnnNnOoOo"   // U+0140 ŀ Ł ł Ń ń Ņ ņ Ň ň ŉ Ŋ ŋ Ō ō Ŏ ŏ
    "OoOoRrRrRrSsSsSs"   // U+0150 Ő ő Œ œ Ŕ ŕ Ŗ ŗ Ř ř Ś ś Ŝ ŝ Ş ş
    "SsTtTtTtUuUuUuUu"   // U+0160 Š š Ţ ţ Ť ť Ŧ ŧ Ũ ũ Ū ū Ŭ ŭ Ů ů
    "UuUuWwYyYZzZzZzs";  // U+0170 Ű ű Ų ų Ŵ ŵ Ŷ ŷ Ÿ Ź ź Ż ż Ž ž ſ
static_assert(sizeof(latin_base) == 0x180 - 0xC0 + 1);

// The neighbour of rules 2 and 3, or BEST_FIT_DEFAULT when the character has none.
unsigned char best_fit(char16_t c) {
    if (c >= 0x00C0 && c < 0x0180) return static_cast<unsigned char>(latin_base[c - 0xC0]);
    switch (c) {
        case 0x2010:
        case 0x2011:
        case 0x2043:
        case 0x2212:
            return '-';
        case 0x2012:
            return 0x96;
        case 0x2015:
            return 0x97;
        case 0x202F:
            return ' ';
        case 0x2032:
            return '\'';
        case 0x2033:
            return '"';
        default:
            break;
    }
    if (c >= 0x2000 && c <= 0x200A) return ' ';
    return BEST_FIT_DEFAULT;
}

// Reverse lookup for the irregular band and the Cyrillic block; ASCII needs none.
struct Reverse {
    std::array<unsigned char, 0x10000> bytes{};  // 0 = not in the code page (byte 0 is U+0000 only)
    Reverse() {
        for (int b = 1; b < 256; ++b) bytes[table[b]] = static_cast<unsigned char>(b);
    }
};

const Reverse& reverse() {
    static const Reverse r;
    return r;
}

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one sequence at text[i]; returns the code point (U+FFFD when invalid) and advances i.
char32_t decode_utf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

const std::array<char16_t, 256>& cp1251_table() { return table; }

char16_t cp1251_to_utf16(unsigned char byte) { return table[byte]; }

unsigned char utf16_to_cp1251(char16_t unit) {
    if (unit < 0x80) return static_cast<unsigned char>(unit);
    const unsigned char b = reverse().bytes[unit];
    return b != 0 ? b : best_fit(unit);
}

std::u16string cp1251_to_utf16(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = table[static_cast<unsigned char>(text[i])];
    return out;
}

std::string utf16_to_cp1251_default(std::u16string_view text, char default_char) {
    std::string out(text.size(), default_char);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            out[i] = static_cast<char>(c);
            continue;
        }
        unsigned char b = reverse().bytes[c];
        if (b == 0) b = best_fit(c);
        if (b != BEST_FIT_DEFAULT) out[i] = static_cast<char>(b);
    }
    return out;
}

std::string utf16_to_cp1251(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            ++i;  // one character outside the code page, one mark for it
            out += static_cast<char>(BEST_FIT_DEFAULT);
            continue;
        }
        out += static_cast<char>(utf16_to_cp1251(c));
    }
    return out;
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t cp = decode_utf8(text, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (is_high_surrogate(c) && i + 1 < text.size() && is_low_surrogate(text[i + 1])) {
            append_utf8(
                out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (is_high_surrogate(c) || is_low_surrogate(c)) {
            append_utf8(out, 0xFFFD);
        } else {
            append_utf8(out, c);
        }
    }
    return out;
}

std::string cp1251_to_utf8(std::string_view text) {
    std::size_t size = 0;
    for (const char c : text) size += utf8_table[static_cast<unsigned char>(c)].size;
    // Each character is written with three bytes, of which the next one writes over the ones
    // past its own: two bytes of room more, cut off at the end.
    std::string out(size + 2, '\0');
    char* to = out.data();
    for (const char c : text) {
        const Utf8Bytes& u = utf8_table[static_cast<unsigned char>(c)];
        to[0] = u.bytes[0];
        to[1] = u.bytes[1];
        to[2] = u.bytes[2];
        to += u.size;
    }
    out.resize(size);
    return out;
}

std::string utf8_to_cp1251(std::string_view text) {
    // One byte a character, so never more bytes than the text has.
    std::string out(text.size(), '\0');
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out[n++] = static_cast<char>(lead);
            ++i;
            continue;
        }
        // The letters U+0410 to U+044F, most of a Bulgarian text, are the bytes 0xC0 to 0xFF.
        if ((lead == 0xD0 || lead == 0xD1) && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            const unsigned cp = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
            if ((next & 0xC0) == 0x80 && cp >= 0x410 && cp <= 0x44F) {
                out[n++] = static_cast<char>(0xC0 + (cp - 0x410));
                i += 2;
                continue;
            }
        }
        const char32_t cp = decode_utf8(text, i);
        // A character past U+FFFF is a surrogate pair in UTF-16, and the pair one mark.
        out[n++] = static_cast<char>(cp < 0x10000 ? utf16_to_cp1251(static_cast<char16_t>(cp))
                                                  : BEST_FIT_DEFAULT);
    }
    out.resize(n);
    return out;
}
