// SPDX-License-Identifier: GPL-2.0-or-later
// fuzz/book_folders_fuzz.cpp: the book runs over a folder tree. The first byte chooses the walk:
// even the loading walk, odd the run that writes each Windows-1251 book as UTF-8. The rest is the
// tree: entries divided by NULs, each a path ("/" between names; names of any other bytes, cut to
// 40, at most three deep) on its first line and the file's bytes after it.
// A walk sees every file once: the files, the empty ones and the bytes of the tree add up in the
// run's counters, every folder is entered, the sum returned is that of the top folder's books,
// and no book is changed; every copy in the result folder is UTF-8 with a byte-order mark.
#include "foundation/base/run_state.h"
#include "foundation/files/folders.h"
#include "fuzz/fuzz_support.h"
#include "tools/book_runs.h"
#include "tools/folder_tools.h"
#include "tools/state.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t NAME_MAX_BYTES = 40;
constexpr std::size_t DEPTH_MAX = 3;

std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tree as laid out: its files (with their bytes) and its folders.
struct Tree {
    std::map<fs::path, std::string> files;
    std::vector<fs::path> folders;
};

Tree lay_out(const fs::path& root, std::string_view entries) {
    Tree tree;
    while (!entries.empty()) {
        auto [entry, rest] = fuzz::split_at(entries, std::string_view("\0", 1));
        entries = rest;
        const auto [path_line, bytes] = fuzz::split_at(entry, "\n");
        fs::path relative;
        std::size_t depth = 0;
        std::string_view names = path_line;
        while (!names.empty() && depth < DEPTH_MAX) {
            auto [name, more] = fuzz::split_at(names, "/");
            names = more;
            name = name.substr(0, NAME_MAX_BYTES);
            if (name.empty() || name == "." || name == "..") continue;
            relative /= std::string(name);
            ++depth;
        }
        if (relative.empty()) continue;
        std::error_code error;
        const fs::path file = root / relative;
        if (fs::exists(file, error)) continue;
        fs::create_directories(file.parent_path(), error);
        if (error || !fs::is_directory(file.parent_path())) continue;
        fuzz::write_bytes(file, bytes);
        tree.files[file] = std::string(bytes);
    }
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_directory()) tree.folders.push_back(e.path());
    return tree;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::set_up_reader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::forget_boxes();
    const fs::path root = fuzz::private_folder() / "books";
    const fs::path results = fuzz::private_folder() / "results";
    fs::remove_all(root);
    fs::remove_all(results);
    fs::create_directories(root);
    fs::create_directories(results);
    const Tree tree = lay_out(root, fuzz::bytes_of(data + 1, size - 1));

    reset_tools_state();
    gl_cancel = 0;
    gl_dir_res = results.string();
    fl_ct_global = fl_ct_global_zero = fl_ct_global_nonzero = dir_ct_global = 0;
    sz_global = 0;
    std::uint64_t sum = 0;
    {
        const fuzz::InFolder in(fuzz::private_folder());
        sum = (data[0] & 1U) != 0 ? dir_to_list_bulk_context234(root.string(), BOOK_RUN_TO_UTF8, {})
                                  : dir_to_list_bulk3(root.string(), {});
    }

    std::uint64_t top = 0;
    std::uint64_t all = 0;
    std::int32_t empty = 0;
    for (const auto& [file, bytes] : tree.files) {
        FUZZ_CHECK(file_bytes(file) == bytes);
        all += bytes.size();
        if (bytes.empty()) ++empty;
        if (file.parent_path() == root) top += bytes.size();
    }
    FUZZ_CHECK(sum == top);
    FUZZ_CHECK(sz_global == all);
    FUZZ_CHECK(fl_ct_global == static_cast<std::int32_t>(tree.files.size()));
    FUZZ_CHECK(fl_ct_global_zero == empty);
    FUZZ_CHECK(fl_ct_global_nonzero + fl_ct_global_zero == fl_ct_global);
    FUZZ_CHECK(dir_ct_global == static_cast<std::int32_t>(tree.folders.size()));
    for (const auto& e : fs::directory_iterator(results))
        FUZZ_CHECK(file_bytes(e.path()).starts_with("\xEF\xBB\xBF"));
    return 0;
}
