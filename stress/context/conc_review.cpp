// SPDX-License-Identifier: GPL-2.0-or-later
// stress/context/conc_review.cpp: the review logs of the context-stress lookup.
#include "stress/context/conc_review.h"

#include "foundation/base/file_handles.h"
#include "foundation/files/folders.h"
#include "foundation/files/output_names.h"
#include "stress/word/reduction.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Put at the end of a folder or file name, so that a form and the same form when it is not the
// preferred stress go to separate places.
constexpr std::string_view NOT_PREFERRED = "+";

// Adds up the sizes first, then copies each part in at the running offset, so the text is
// allocated once. The parts are views: a temporary such as std::to_string(...) in the braces lives
// until the call ends, and the result owns its bytes.
std::string join(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string out(size, '\0');
    std::size_t at = 0;
    for (std::string_view p : parts) at += p.copy(out.data() + at, p.size());
    return out;
}

// A null file is a log that is not open, so the line is dropped; callers need not test for it.
void write_line(std::FILE* file, std::string_view line) {
    if (file != nullptr) std::fwrite(line.data(), 1, line.size(), file);
}

// The file `name` in the folders `folders` under root, or nothing when a folder cannot be made.
void append_to(const fs::path& root, std::initializer_list<std::string_view> folders,
               std::string_view name, std::string_view line) {
    // Each folder name is made safe on its own before it is joined, so a slash inside a word
    // cannot add a level to the path.
    fs::path path = root;
    for (std::string_view folder : folders) path /= fs_path(conc_safe_name(folder));
    // With an error_code a failure is reported here instead of thrown, and a folder that already
    // exists is not an error.
    std::error_code error;
    fs::create_directories(path, error);
    if (error) return;
    // Append keeps the lines of earlier hits; binary keeps the "\r\n" of the line as it is.
    std::ofstream out(path / fs_path(conc_safe_name(name)), std::ios::binary | std::ios::app);
    if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// The form without marks (at most CONC_PLAIN_MAX bytes), and its written spelling when it is one
// spelled as spoken.
std::pair<std::string, std::string> plain_and_written(std::string_view form) {
    std::string plain(form);
    std::erase_if(plain, [](char c) { return c == '`' || c == '\''; });
    if (plain.size() > CONC_PLAIN_MAX) plain.resize(CONC_PLAIN_MAX);
    // The written spelling starts from the plain one after the cut, so both come from the same
    // bytes; unreduction2 changes it in place and the plain one stays as spoken.
    std::string written = plain;
    if (is_for_unreduction(written) != 0) unreduction2(written);
    return {plain, written};
}

}  // namespace

std::string conc_safe_name(std::string_view name) {
    std::string safe(name);
    fix_file_name3(safe);
    // Tested after the replacement, on the name that will really be used. Joined to a path, ".."
    // would climb out of the folder, while "." or an empty name would add no level of its own.
    if (safe.empty() || safe == "." || safe == "..") return std::string(1, '^');
    if (safe.size() > CONC_FILE_NAME_MAX) safe.resize(CONC_FILE_NAME_MAX);
    return safe;
}

fs::path conc_review_root() { return gl_dir_res.empty() ? fs::path() : fs_path(gl_dir_res); }

void log_conc_review_files(const conc_hit& hit, bool preferred) {
    const std::string line =
        join({std::to_string(hit.digit), hit.window, " ", hit.value, " 9", hit.snippet, "\r\n"});
    // "a_b_c_d" has three "_" and counts as short; "a_b_c_d_e" has four and goes to the conc5
    // pair.
    const bool long_window = std::count(hit.window.begin(), hit.window.end(), '_') > 3;
    // References, because the globals go on owning the open files.
    const FilePtr& all = long_window ? gl_fl_new_conc5 : gl_fl_new_conc;
    const FilePtr& changed = long_window ? gl_fl_new_conc5_CHANGE : gl_fl_new_conc_CHANGE;
    if (!preferred) write_line(changed.get(), line);
    write_line(all.get(), line);
}

void write_conc_word_files(const fs::path& root, const conc_hit& hit, bool preferred) {
    const auto [plain, written] = plain_and_written(hit.form);
    const std::string_view plus = preferred ? std::string_view() : NOT_PREFERRED;

    const std::string line =
        join({std::to_string(hit.digit), hit.window, " ", hit.value, " ", hit.snippet, "\r\n"});
    // Digit 2, window "a_b" and value "v" give "2a_b v.txt", so all hits of one entry gather in
    // one file.
    const std::string key_name =
        join({std::to_string(hit.digit), hit.window, " ", hit.value, ".txt"});
    append_to(root, {"s", written, join({hit.form, plus})}, key_name, line);
    append_to(root, {"s2", join({written, "_", hit.form, plus})}, key_name, line);
    // Here the file name carries the "+"; in the next call the folder "s+" or "s-" carries the
    // distinction instead, so the file name there goes without it.
    append_to(root, {"s3", written}, join({plain, "_", hit.value, plus, ".txt"}), line);
    append_to(root, {preferred ? "s-" : "s+", written}, join({plain, "_", hit.value, ".txt"}),
              line);
    append_to(root, {"s1"}, join({written, ".txt"}), line);
}

// Goes to gl_fl_new_conc whatever the length of the window, unlike the applied hits.
void log_conc_failed_condition(const conc_hit& hit) {
    write_line(gl_fl_new_conc.get(), join({"+ FAIL9 ", std::to_string(hit.digit), hit.window, " ",
                                           hit.value, " 9", hit.snippet, "\r\n"}));
}

void write_conc_no_files(const fs::path& root, std::string_view key, std::string_view value,
                         std::string_view form, std::string_view snippet, bool preferred) {
    const auto [plain, written] = plain_and_written(form);
    const std::string_view plus = preferred ? std::string_view() : NOT_PREFERRED;
    // The value keeps its flags here, while the folders below are named from the form passed
    // separately.
    const std::string name = join({key, " ", value, ".txt"});
    const std::string line = join({snippet, "\r\n\r\n"});
    append_to(root, {"N"}, name, line);
    append_to(root, {"N2", join({written, "_", form, plus})}, name, line);
    append_to(root, {"N3", written, join({form, plus})}, name, line);
}
