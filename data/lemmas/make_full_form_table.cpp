// SPDX-License-Identifier: GPL-2.0-or-later
// data/lemmas/make_full_form_table.cpp: build-time tool that writes the full-form table of a data
// folder's packed lemma list beside it, so that start-up reads the finished table.
//
//   make_full_form_table <data folder> <output folder>
//
// The table is made from "bgtypes2/_a3.d" of the data folder exactly as start-up makes it, and
// written as "bgtypes2/_a3_table.d" of the output folder (see morphology/full_form_file.h). A
// packed lemma list that is missing, damaged or gives any message stops the tool: the program
// would then make its table from another source, which the file could not stand for. The forms
// it shares with the main list are the main list's keys as its ready file lays them out: the
// first spelling of each record (make_main_list), one after the other.
#include "data/tools/full_form_table.h"
#include "data/tools/tool_files.h"
#include "foundation/base/encoding.h"
#include "morphology/full_form_file.h"
#include "morphology/full_forms.h"
#include "morphology/paradigms.h"
#include "platform/memory_backend.h"

#include <filesystem>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) return tool::usage("make_full_form_table <data folder> <output folder>");
    const std::filesystem::path data_folder = argv[1];
    const std::filesystem::path packed_path = data_folder / BGTYPES_FOLDER / LEMMA_PACKED_FILE;
    const std::filesystem::path out_folder = std::filesystem::path(argv[2]) / BGTYPES_FOLDER;

    const std::optional<std::string> packed = tool::read_file(packed_path);
    if (!packed) return tool::fail(packed_path.string(), "cannot read the file");

    complete_paradigm_table();
    load_bgmul_from_lemma_list(data_folder);
    if (const auto& boxes = platform::memory_backend().boxes(); !boxes.empty())
        return tool::fail(packed_path.string(), "the lemma list gave the message \"" +
                                                    utf16_to_utf8(boxes.front().text) + "\"");
    if (bgmul_ct == 0) return tool::fail(packed_path.string(), "the lemma list made no form");

    std::string main_keys;
    for (const bgmul_rec& r : bgmul_bottom) {
        main_keys += tool::first_spelling(r);
        main_keys += '\0';
    }
    const std::optional<std::string> bytes =
        full_form_file_bytes(bgmul_bottom, bgmul_lemma_text(), gl_a2_ct, *packed, main_keys);
    if (!bytes) return tool::fail(packed_path.string(), "the table passes the file's offsets");
    std::filesystem::create_directories(out_folder);
    const std::filesystem::path out = out_folder / FULL_FORM_TABLE_FILE;
    if (!tool::write_file(out, *bytes)) return tool::fail(out.string(), "cannot write the file");
    return 0;
}
