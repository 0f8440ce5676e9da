// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/text_forms.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/base/encoding.h"

namespace {

// Works out the form of a text file from its bytes, turns those bytes into UTF-16 and turns pane
// text back into bytes. recognise_text_form looks for marks first and letters second, and
// decode_text_file picks its converter from that result, also counting unreadable bytes and noting
// mixed line ends. encode_saved_text goes the other way: it first replaces the pane's paragraph
// ends, then encodes the whole text. No state is kept between calls.
constexpr char16_t REPLACEMENT = 0xFFFD;

// Whether the bytes are valid UTF-8 holding at least one character of two or more bytes.
bool utf8_with_a_wide_character(std::string_view b) {
    bool wide = false;
    std::size_t i = 0;
    while (i < b.size()) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence and the least character it may stand for.
        const std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                              : c >= 0xE0 && c <= 0xEF ? 3
                              : c >= 0xF0 && c <= 0xF4 ? 4
                                                       : 0;
        // A length of 0 means the byte cannot begin a sequence: a stray continuation byte, C0, C1
        // or anything above F4. A sequence cut off by the end of the text fails here too, before
        // its missing bytes are touched.
        if (n == 0 || i + n > b.size()) return false;
        // The mask keeps the lead byte's own bits: 1F for two bytes, 0F for three, 07 for four. D0
        // B0 gives 10 hex, then 10 shifted by six with 30 added, which is U+0430.
        std::uint32_t cp = c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(b[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        const std::uint32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
        // Refuses overlong forms, surrogates and values past the last code point: E0 80 80 decodes
        // to 0, below the 0x800 that three bytes must reach.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        wide = true;
        i += n;
    }
    return wide;
}

bool holds_all(std::string_view b, std::initializer_list<std::string_view> pairs) {
    return std::all_of(pairs.begin(), pairs.end(),
                       [&](std::string_view p) { return b.find(p) != std::string_view::npos; });
}

// The kinds of line end in a text of bytes or of UTF-16 units.
struct line_end_kinds {
    bool crlf = false, lf = false, cr = false;
    LineEnds first() const {
        return crlf ? LineEnds::crlf : lf ? LineEnds::lf : cr ? LineEnds::cr : LineEnds::none;
    }
    bool mixed() const { return int(crlf) + int(lf) + int(cr) > 1; }
};

template <typename Char>
line_end_kinds line_ends_in(std::basic_string_view<Char> text) {
    line_end_kinds k;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair counts once, and the extra step keeps its LF from also setting lf. CR CR LF
        // therefore sets both cr and crlf, which counts as mixed.
        if (text[i] == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n')) {
            k.crlf = true;
            ++i;
        } else if (text[i] == Char('\n')) {
            k.lf = true;
        } else if (text[i] == Char('\r')) {
            k.cr = true;
        }
    }
    return k;
}

std::u16string utf16_from_bytes(std::string_view b, Utf16Mark order) {
    std::u16string text;
    text.reserve(b.size() / 2 + 1);
    // The bound needs two bytes for each unit, so an odd last byte is left for the replacement
    // character after the loop.
    for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
        const auto first = static_cast<unsigned char>(b[i]);
        const auto second = static_cast<unsigned char>(b[i + 1]);
        text += order == Utf16Mark::le ? static_cast<char16_t>(first | second << 8)
                                       : static_cast<char16_t>(first << 8 | second);
    }
    if (b.size() % 2 != 0) text += REPLACEMENT;
    return text;
}

std::string utf16_bytes(std::u16string_view text, Utf16Mark order) {
    std::string out;
    out.reserve(2 * text.size() + 2);
    const auto put = [&](char16_t c) {
        const auto low = static_cast<char>(c & 0xFF);
        const auto high = static_cast<char>(c >> 8);
        out += order == Utf16Mark::be ? high : low;
        out += order == Utf16Mark::be ? low : high;
    };
    // The mark goes through put like any other unit, so it comes out as FF FE or FE FF to match
    // the order of the text after it.
    if (order != Utf16Mark::none) put(0xFEFF);
    for (const char16_t c : text) put(c);
    return out;
}

// The pane's CR paragraph ends as the file's: CR LF, a lone CR, or else LF.
std::u16string with_line_ends(std::u16string_view pane_text, bool crlf, bool cr) {
    std::u16string text;
    text.reserve(pane_text.size() + pane_text.size() / 16);
    for (const char16_t c : pane_text) {
        // Only CR is replaced; an LF already in the pane text passes through unchanged.
        if (c != u'\r')
            text += c;
        else if (crlf)
            text += u"\r\n";
        else
            text += cr ? u'\r' : u'\n';
    }
    return text;
}

}  // namespace

text_form recognise_text_form(std::string_view bytes) {
    text_form f;
    // Tested first, with an early return, so a UTF-16 file leaves the bom, utf8, rtf and ansi
    // flags false.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        f.utf16 = bytes[0] == '\xFF' ? Utf16Mark::le : Utf16Mark::be;
        const std::u16string units = utf16_from_bytes(bytes.substr(2), f.utf16);
        f.line_ends = line_ends_in(std::u16string_view(units)).first();
        return f;
    }
    f.bom = bytes.starts_with("\xEF\xBB\xBF");
    const std::string_view body = f.bom ? bytes.substr(3) : bytes;
    // The letter pairs are searched for anywhere, without checking the rest, so Cyrillic text with
    // a few damaged bytes still counts as UTF-8. Strict validation is the last resort for text
    // that lacks either full set of vowels.
    const bool by_letters = holds_all(bytes, {"\xD0\xB0", "\xD0\xB5", "\xD0\xBE", "\xD0\xB8"}) ||
                            holds_all(bytes, {"\xD0\x90", "\xD0\x95", "\xD0\x9E", "\xD0\x98"}) ||
                            utf8_with_a_wide_character(body);
    f.utf8 = f.bom || by_letters;
    f.rtf = !f.utf8 && (bytes.starts_with("{\\rtf") || bytes.starts_with("{rtf"));
    // This can be true together with utf8: a byte-order mark followed by plain ASCII sets both, so
    // a reader must test utf8 before falling back to 8-bit text.
    f.ansi = !f.rtf && !by_letters;
    f.line_ends = line_ends_in(body).first();
    return f;
}

decoded_text decode_text_file(std::string_view bytes) {
    decoded_text d;
    d.form = recognise_text_form(bytes);
    if (d.form.rtf) return d;
    if (d.form.utf16 != Utf16Mark::none) {
        d.text = utf16_from_bytes(bytes.substr(2), d.form.utf16);
        d.undecoded = bytes.size() % 2;
    } else if (d.form.utf8) {
        const std::string_view body = d.form.bom ? bytes.substr(3) : bytes;
        d.text = utf8_to_utf16(body);
        // Each byte that is not UTF-8 became one U+FFFD; the file's own U+FFFD (EF BF BD, which no
        // other sequence can swallow) stays one too.
        std::size_t own = 0;
        for (std::size_t at = body.find("\xEF\xBF\xBD"); at != std::string_view::npos;
             at = body.find("\xEF\xBF\xBD", at + 3))
            ++own;
        // A body with one EF BF BD and one stray FF decodes to two U+FFFD; taking off the file's
        // own one leaves undecoded at 1.
        d.undecoded =
            static_cast<std::size_t>(std::count(d.text.begin(), d.text.end(), REPLACEMENT)) - own;
    } else {
        d.text = cp1251_to_utf16(bytes);
    }
    d.mixed_line_ends = line_ends_in(std::u16string_view(d.text)).mixed();
    return d;
}

std::string encode_saved_text(std::u16string_view pane_text, SaveForm form, const save_flags& f) {
    if (form == SaveForm::utf16) {
        // Without a mark of its own the text is written as UTF-16 always was: little-endian, no
        // mark, CR LF.
        if (f.utf16 == Utf16Mark::none)
            return utf16_bytes(with_line_ends(pane_text, true, false), Utf16Mark::none);
        return utf16_bytes(with_line_ends(pane_text, f.crlf, f.cr), f.utf16);
    }
    const std::u16string text = with_line_ends(pane_text, f.crlf, f.cr);
    // Returns before the UTF-8 mark is chosen, so 8-bit output never gets one.
    if (form == SaveForm::windows1251) return utf16_to_cp1251(text);
    std::string out = f.utf8header || f.ansi ? "\xEF\xBB\xBF" : "";
    return out + utf16_to_utf8(text);
}
