// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/text_forms.h: the forms a text file comes in (UTF-8, UTF-16 with its mark, RTF,
// 8-bit Windows-1251 text) and its line ends; a file's bytes read as text, and a pane's text
// written back as the bytes of a form.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class LineEnds : std::uint8_t { none, crlf, lf, cr };

// The byte-order mark a UTF-16 file begins with: FF FE (little-endian) or FE FF (big-endian).
enum class Utf16Mark : std::uint8_t { none, le, be };

// What the bytes of a file are: UTF-16 by its mark, UTF-8 (with a byte-order mark, or by its
// letters), RTF, or 8-bit Windows-1251 text, and the line ends it uses.
struct text_form {
    Utf16Mark utf16 = Utf16Mark::none;
    bool bom = false;   // the file begins with EF BB BF
    bool utf8 = false;  // read as UTF-8: a byte-order mark, or the bytes say so
    bool rtf = false;
    // Taken as 8-bit text by its bytes: none of the above by its letters (a file with a UTF-8
    // byte-order mark whose letters do not say UTF-8 too).
    bool ansi = false;
    LineEnds line_ends = LineEnds::none;
};

// The form of a file's bytes. UTF-16: FF FE or FE FF at the start. UTF-8 by its letters: the four
// small Cyrillic vowels а, е, о, и or the four capitals, or any valid UTF-8 with a character of
// two or more bytes; pure ASCII is 8-bit text. RTF: "{\rtf" or "{rtf" at the start. Line ends
// after a mark (of UTF-16 in its code units): CR LF anywhere, else a LF anywhere, else a CR
// anywhere.
text_form recognise_text_form(std::string_view bytes);

// A file's bytes read as text.
struct decoded_text {
    text_form form;
    // The text without its mark; empty for RTF, which a pane reads itself.
    std::u16string text;
    // Bytes that are not of the form (not UTF-8, the odd last byte of UTF-16): each stands in the
    // text as U+FFFD, and a save writes U+FFFD in their place.
    std::size_t undecoded = 0;
    // More than one kind of line end (CR LF, LF, CR): a save writes one kind.
    bool mixed_line_ends = false;
    // Whether saving the text unchanged in its own form gives back the same bytes.
    bool comes_back_whole() const { return undecoded == 0 && !mixed_line_ends; }
};

// Recognises the form and reads the text: UTF-16 in its byte order, UTF-8 (a byte that is not
// UTF-8 becomes U+FFFD), 8-bit text through the Windows-1251 table (every byte, NUL included,
// has its character). Takes any bytes.
decoded_text decode_text_file(std::string_view bytes);

enum class SaveForm : std::uint8_t { windows1251, utf8, utf16 };

// The form flags of the file a text came from, which a save follows.
struct save_flags {
    bool crlf = false;                  // gl_0D0A
    bool cr = false;                    // gl_0D
    bool utf8header = false;            // gl_fg_utf8header
    bool ansi = false;                  // gl_fg_ansi
    Utf16Mark utf16 = Utf16Mark::none;  // the text came from a UTF-16 file with this mark
};

// The bytes of a pane's text (its paragraph ends lone CRs) saved whole in the form, NUL characters
// included: CR LF line ends when the file had them, otherwise the file's lone CRs, and LF for a
// file with LF or no line end; UTF-8 with a byte-order mark when the file had one or was 8-bit
// text. UTF-16 for a text from a marked UTF-16 file: its mark and byte order, its line ends;
// otherwise little-endian without a mark, with CR LF. Windows-1251 writes its best fit for a
// character the code page lacks ("ü" as "u", "α" as "?").
std::string encode_saved_text(std::u16string_view pane_text, SaveForm form, const save_flags& f);
