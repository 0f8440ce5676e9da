// SPDX-License-Identifier: GPL-2.0-or-later
#include "stress/context/restore_text.h"

#include "foundation/base/encoding.h"
#include "foundation/base/file_handles.h"
#include "foundation/base/system.h"
#include "foundation/files/output_names.h"
#include "foundation/files/run_counter.h"
#include "foundation/store/clause_breaks.h"
#include "foundation/store/dictionary_merge.h"
#include "foundation/text/cp_literal.h"
#include "foundation/text/token_patterns.h"
#include "foundation/text/tokens.h"
#include "platform/message_box.h"
#include "stress/word/reduction.h"
#include "stress/word/stress_marks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view OUTPUT_PREFIX = "ORIGINAL";
// The closing words of a note, whose stress the text keeps.
constexpr auto NOTE_END = cp1251("кр`ай на бележката");

// The spoken "п'от" in its three cases, and the written word.
struct written_as {
    cp_literal<8> spoken;
    cp_literal<8> written;
};
constexpr std::array POD{
    written_as{cp1251<8>("п'от"), cp1251<8>("под")},
    written_as{cp1251<8>("П'от"), cp1251<8>("Под")},
    written_as{cp1251<8>("П'ОТ"), cp1251<8>("ПОД")},
};

void write(std::FILE* file, std::string_view text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file);
}

void write_separator(std::FILE* file, std::string_view sep) {
    std::string copy(sep.size(), '\0');
    const std::ptrdiff_t length = replace_clause_markers(sep, copy);
    write(file, length < 0 ? sep : std::string_view(copy).substr(0, length));
}

void remove_marks(std::string& word, std::string_view marks) {
    std::erase_if(word, [&](char c) { return marks.find(c) != std::string_view::npos; });
}

bool asked_to_remove(const std::string& word) {
    return platform::message_box(
               nullptr, u"Потенциално грешно у-е, да го махна ли: " + cp1251_to_utf16(word),
               u"Warning!", platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

// The word of the token as the writer would have typed it.
std::string written_word(sen_pos token, std::string_view word) {
    std::string copy(word);
    const auto pod = std::find_if(POD.begin(), POD.end(),
                                  [&](const written_as& w) { return w.spoken.view() == word; });
    if (pod != POD.end())
        copy = pod->written.view();
    else
        unreduction_of_marked_text(copy);
    if (is_stress_wrong(copy) != 0) {
        if (asked_to_remove(copy)) remove_marks(copy, "`'");
        return copy;
    }
    remove_marks(copy, iz2(token, NOTE_END.c_str()) != 0 ? "'" : "`'");
    return copy;
}

}  // namespace

void restore_text() {
    phase_start = kiv_mdate() - i_start;
    const RememberedFolder remembered;
    if (!dir_alt.empty()) {
        std::error_code ignored;
        std::filesystem::current_path(fs_pathw(dir_alt), ignored);
    }
    std::string name;
    SavedFile file = generate_file_from_dropped_or_predifined(OUTPUT_PREFIX, &name);
    // The opening routine has said why; an empty file and a "Done!" would only mislead.
    if (!file) return;

    for (std::ptrdiff_t i = 0; i < sen_count(sen_right); ++i) {
        const sen_rec& r = sen_read(sen_right, i);
        const std::string_view word = sen_word(r);
        if (word.empty()) {
            write(file.get(), r.sep);
            continue;
        }
        write_separator(file.get(), r.sep);
        write(file.get(), written_word({&sen_right, i}, word));
    }
    // A failed save has said so, and the old file is as it was: no "Done!".
    if (!file.commit()) return;
    platform::message_box(nullptr, u"Готово! Генерираният файл е:\r " + cp1251_to_utf16(name),
                          u"Done!", platform::MB_OK | platform::MB_ICONWARNING);
}
