// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/folder_listing.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "foundation/base/encoding.h"
#include "foundation/text/strings.h"

// For showing, sorting and list lookups only: two disk names may give the same result once
// characters are replaced, so files are opened by their own name.
std::string program_name(const std::filesystem::path& own) {
    return utf16_to_cp1251_default(utf8_to_utf16(own.string()), MISSING_CHAR);
}

std::vector<folder_entry> list_working_folder(bool unreadable) {
    std::vector<folder_entry> out;
    DIR* dir = ::opendir(".");
    // A folder that cannot be opened looks like an empty one to the caller.
    if (dir == nullptr) return out;
    while (const dirent* d = ::readdir(dir)) {
        const std::string_view name = d->d_name;
        if (name == "." || name == "..") continue;
        folder_entry e;
        e.own = std::filesystem::path(std::string(name));
        // The bare name resolves because the folder listed is the working folder.
        if (::lstat(d->d_name, &e.st) != 0) {
            e.error = errno;
            if (!unreadable) continue;
        }
        e.name = program_name(e.own);
        out.push_back(std::move(e));
    }
    ::closedir(dir);
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) keys.emplace_back(lowered(out[i].name), i);
    // The lowered names are made once and sorted with their indexes; equal ones fall back to the
    // disk name, so the order does not depend on readdir.
    std::sort(keys.begin(), keys.end(), [&out](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return out[a.second].own < out[b.second].own;
    });
    std::vector<folder_entry> sorted;
    sorted.reserve(out.size());
    // Each index occurs once in keys, so no entry is moved from twice.
    for (const auto& k : keys) sorted.push_back(std::move(out[k.second]));
    return sorted;
}
