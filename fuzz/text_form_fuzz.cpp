// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/text_form_fuzz.cpp: the form of an opened file's bytes (recognise_text_form) and their
// decoding into a pane's text. A UTF-16 mark makes the file UTF-16. A byte-order mark is found
// exactly at the start and makes the file UTF-8; RTF only by its opening and never beside UTF-8;
// any valid UTF-8 holding a character of two or more bytes is UTF-8 and pure ASCII is not; the line
// ends are the first kind found in the order CR LF, LF, CR. The text decoded as the form says comes
// back to the file's bytes: valid UTF-8 through UTF-16 and back, 8-bit text through Windows-1251.
// A decoded text that says it comes back whole does: put in a pane (paragraph ends as lone CRs)
// and saved in its own form with its own flags, it gives back the file's bytes.
#include "foundation/base/encoding.h"
#include "fuzz/fuzz_support.h"
#include "foundation/files/text_forms.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Strict UTF-8 as the standard has it: shortest forms only, no surrogates, nothing past
// U+10FFFF. Also says whether a character of two or more bytes was seen.
bool valid_utf8(std::string_view b, bool& wide) {
    wide = false;
    for (std::size_t i = 0; i < b.size();) {
        const auto c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            n = 2;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            n = 3;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            n = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (i + n > b.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(b[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = cp << 6 | (d & 0x3Fu);
        }
        const std::uint32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        wide = true;
        i += n;
    }
    return true;
}

bool pure_ascii(std::string_view b) {
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

LineEnds line_ends_of(std::string_view body) {
    if (body.find("\r\n") != std::string_view::npos) return LineEnds::crlf;
    if (body.find('\n') != std::string_view::npos) return LineEnds::lf;
    if (body.find('\r') != std::string_view::npos) return LineEnds::cr;
    return LineEnds::none;
}

// The text as a pane holds it: every line end a lone CR.
std::u16string as_in_pane(std::u16string_view text) {
    std::u16string pane;
    pane.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        pane += text[i] == u'\n' ? u'\r' : text[i];
    }
    return pane;
}

// Saving the decoded text in its own form gives back the bytes when the decoding says so.
void check_round_trip(std::string_view bytes) {
    const decoded_text d = decode_text_file(bytes);
    if (d.form.rtf || !d.comes_back_whole()) return;
    const save_flags flags{d.form.line_ends == LineEnds::crlf, d.form.line_ends == LineEnds::cr,
                           d.form.bom, d.form.ansi, d.form.utf16};
    const SaveForm form = d.form.utf16 != Utf16Mark::none ? SaveForm::utf16
                          : d.form.utf8                   ? SaveForm::utf8
                                                          : SaveForm::windows1251;
    FUZZ_CHECK(encode_saved_text(as_in_pane(d.text), form, flags) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytes_of(data, size);
    const text_form f = recognise_text_form(bytes);
    // A UTF-16 mark makes the file UTF-16 in that byte order, its line ends counted in code units:
    // it decodes, within its bytes, to a text of that form.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        FUZZ_CHECK(f.utf16 == (bytes[0] == '\xFF' ? Utf16Mark::le : Utf16Mark::be));
        const decoded_text d = decode_text_file(bytes);
        FUZZ_CHECK(d.form.utf16 == f.utf16 && d.text.size() <= bytes.size() / 2);
        check_round_trip(bytes);
        return 0;
    }
    FUZZ_CHECK(f.utf16 == Utf16Mark::none);
    const bool bom = bytes.starts_with(BOM);
    const std::string_view body = bom ? bytes.substr(BOM.size()) : bytes;

    FUZZ_CHECK(f.bom == bom);
    FUZZ_CHECK(!bom || f.utf8);
    FUZZ_CHECK(!f.rtf || (!f.utf8 && (bytes.starts_with("{\\rtf") || bytes.starts_with("{rtf"))));
    FUZZ_CHECK(!(f.rtf && f.ansi));
    bool wide = false;
    const bool valid = valid_utf8(body, wide);
    if (valid && wide) FUZZ_CHECK(f.utf8 && !f.ansi);
    if (!bom && pure_ascii(bytes)) FUZZ_CHECK(!f.utf8 && f.ansi != f.rtf);
    FUZZ_CHECK(f.line_ends == line_ends_of(body));
    // A second look at the same bytes says the same.
    const text_form again = recognise_text_form(bytes);
    FUZZ_CHECK(again.bom == f.bom && again.utf8 == f.utf8 && again.rtf == f.rtf &&
               again.ansi == f.ansi && again.line_ends == f.line_ends);

    if (f.utf8 && valid) FUZZ_CHECK(utf16_to_utf8(utf8_to_utf16(body)) == body);
    if (f.utf8 && !valid) (void)utf8_to_utf16(body);  // decodes something, within the bytes
    if (f.ansi && !f.utf8) FUZZ_CHECK(utf16_to_cp1251(cp1251_to_utf16(bytes)) == bytes);
    check_round_trip(bytes);
    return 0;
}
