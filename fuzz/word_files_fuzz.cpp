// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/word_files_fuzz.cpp: the dictionary workbench's word files and its input list. The first
// byte chooses: bit 0 the second word file (streamed into its pane as it stands) instead of the
// first (shown through the display mapping), bit 1 the input list read word by word instead of a
// word file, bit 2 whole lines taken from it. The rest is the file.
// A word file shown in its pane and saved from it, as the Save button does, gives the file back
// with every line end (CR LF, a lone CR, a lone LF) as CR LF. Taking from the input list takes a
// word that begins the line taken, which begins the list; the rest is a shorter end of the list;
// the list is used up.
#include "dictionary/workbench.h"
#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/panes/display_map.h"
#include "foundation/panes/pane_text.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_pane.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view FILE_NAME = "file1.txt";

platform::Window window;
platform::MemoryPane pane{&window, 1};

std::string with_crlf_line_ends(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            out += "\r\n";
        } else {
            out += bytes[i];
        }
    }
    return out;
}

void check_word_file(std::string_view bytes, bool second) {
    const fuzz::InFolder in(fuzz::private_folder());
    fuzz::write_bytes(FILE_NAME, bytes);
    pane.set_text(u"");
    if (second) {
        FilePtr file(std::fopen(std::string(FILE_NAME).c_str(), "rb"));
        FUZZ_CHECK(file != nullptr);
        StreamFileIntoRichEdit(file.get(), &pane);
    } else {
        FUZZ_CHECK(LoadFileToRe(cp1251_to_utf16(FILE_NAME), &pane) == 1);
    }
    // A NUL ends nothing in a file but may end a pane's text; such files are only read.
    if (bytes.find('\0') == std::string_view::npos)
        FUZZ_CHECK(word_file_bytes(&pane) == with_crlf_line_ends(bytes));
}

void check_input_list(std::string_view bytes, bool whole_line) {
    std::u16string list = cp1251_to_utf16(bytes);
    for (std::size_t takes = 0;; ++takes) {
        const std::optional<input_take> take = take_from_input_list(list, whole_line);
        if (!take) {
            FUZZ_CHECK(list.empty());
            return;
        }
        FUZZ_CHECK(takes <= bytes.size() + 1);
        FUZZ_CHECK(!take->list.empty() && take->list.back() == u'\n');
        FUZZ_CHECK(take->line.starts_with(take->word) && take->list.starts_with(take->line));
        FUZZ_CHECK(take->line.size() <= TAKEN_LINE_MAX);
        FUZZ_CHECK(take->rest.size() < take->list.size() && take->list.ends_with(take->rest));
        if (whole_line) FUZZ_CHECK(take->line.find(u'\r') == std::u16string::npos);
        list = take->rest;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::forget_boxes();
    const std::string_view bytes = fuzz::bytes_of(data + 1, size - 1);
    const unsigned choice = data[0];
    if ((choice & 2U) != 0)
        check_input_list(bytes, (choice & 4U) != 0);
    else
        check_word_file(bytes, (choice & 1U) != 0);
    return 0;
}
