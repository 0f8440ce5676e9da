// SPDX-License-Identifier: GPL-2.0-or-later
// dictionary/corpus_export_batch.cpp: the corpus dictionary of a word list.
#include "dictionary/corpus_export_batch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "foundation/base/file_handles.h"
#include "foundation/base/messages.h"
#include "foundation/base/run_state.h"
#include "foundation/store/word_store.h"

namespace {

struct batch_file {
    std::string_view name;
    std::FILE* corpus_export_files::*member;
};

// The single files and where the export finds them.
constexpr batch_file BATCH_FILES[EXPORT_BATCH_FILES] = {
    {"_summary.txt", &corpus_export_files::log_summary},
    {"_totals_complete.txt", &corpus_export_files::log_complete},
    {"_totals_capped.txt", &corpus_export_files::log_capped},
    {"_pairs_left1.txt", &corpus_export_files::pairs_left1},
    {"_pairs_left2.txt", &corpus_export_files::pairs_left2},
    {"_pairs_right1.txt", &corpus_export_files::pairs_right1},
    {"_pairs_right2.txt", &corpus_export_files::pairs_right2},
    {"_files.txt", &corpus_export_files::log_files},
    {"_line_extra.txt", &corpus_export_files::line_extra},
    {"_line_translations.txt", &corpus_export_files::line_translations},
    {"_context_long.txt", &corpus_export_files::context_long},
    {"_context_short.txt", &corpus_export_files::context_short},
    {"_context_left1.txt", &corpus_export_files::ctx_left1},
    {"_context_left23.txt", &corpus_export_files::ctx_left23},
    {"_context_right1.txt", &corpus_export_files::ctx_right1},
    {"_context_right23.txt", &corpus_export_files::ctx_right23},
    {"_context_left2.txt", &corpus_export_files::ctx_left2},
    {"_context_right2.txt", &corpus_export_files::ctx_right2},
    {"_headers.txt", &corpus_export_files::header_dump},
};

// The bucket indices some rule writes to.
bool bucket_used(int i) {
    return (i >= 0 && i <= 8) || (i >= 10 && i <= 23) || (i >= 30 && i <= 51) ||
           (i >= 61 && i <= 65) || i == 80 || i == 81 || (i >= 90 && i <= 92);
}

std::vector<std::string> read_word_list(std::string_view path, bool& ok) {
    std::vector<std::string> words;
    std::ifstream in(fs_path(path), std::ios::binary);
    ok = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const std::size_t last = line.find_last_not_of(" \t\r");
        words.push_back(line.substr(first, last - first + 1));
    }
    return words;
}

}  // namespace

std::string_view export_batch_file_name(int file) {
    return file >= 0 && file < EXPORT_BATCH_FILES ? BATCH_FILES[file].name : std::string_view();
}

std::string export_bucket_file_name(int index) {
    if (!bucket_used(index)) return {};
    char name[32];
    std::snprintf(name, sizeof name, "_bucket_%02d.txt", index);
    return name;
}

corpus_export_batch_result export_word_list(std::string_view list_path,
                                            const corpus_export_setup& setup) {
    corpus_export_batch_result r;
    bool readable = false;
    const std::vector<std::string> words = read_word_list(list_path, readable);
    if (!readable) return r;
    r.folder = std::string(list_path) + std::string(EXPORT_BATCH_SUFFIX);
    std::error_code error;
    std::filesystem::create_directories(fs_path(r.folder), error);
    if (!std::filesystem::is_directory(fs_path(r.folder), error)) return r;
    const std::string folder = r.folder + "/";

    std::vector<FilePtr> open;
    corpus_export_files files;
    for (const batch_file& f : BATCH_FILES) {
        open.push_back(make_fl(folder, f.name));
        files.*f.member = open.back().get();
    }
    std::vector<std::pair<std::string, FilePtr>> buckets;
    for (int i = 0; i < static_cast<int>(EXPORT_BUCKETS); ++i) {
        const std::string name = export_bucket_file_name(i);
        if (name.empty()) continue;
        buckets.emplace_back(name, make_fl(folder, name));
        files.buckets[static_cast<std::size_t>(i)] = buckets.back().second.get();
    }
    r.started = true;
    // A stop pressed before this batch began is not meant for it.
    gl_cancel = 0;
    for (const std::string& word : words) {
        unfreeze2();
        if (gl_cancel == 1) {
            r.cancelled = true;
            break;
        }
        ++r.words;
        r.found += search_EN_in_bulk2(word, setup, files, r.totals);
    }
    if (gl_cancel == 1) gl_cancel = 0;
    for (std::size_t i = 0; i < open.size(); ++i)
        closefile(std::move(open[i]), BATCH_FILES[i].name);
    for (auto& [name, file] : buckets) closefile(std::move(file), name);
    return r;
}
