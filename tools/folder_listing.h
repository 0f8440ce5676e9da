// SPDX-License-Identifier: GPL-2.0-or-later
// tools/folder_listing.h: the entries of the working folder as the folder walks see them.
#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

// One entry of a folder: its name in Windows-1251 (MISSING_CHAR for a character the code page
// lacks), its name on the disk, and its own status (a link not followed); error is the errno of a
// status that could not be read (0 when it was).
struct folder_entry {
    std::string name;
    std::filesystem::path own;
    struct stat st {};
    int error = 0;
};

inline bool is_file(const folder_entry& e) { return e.error == 0 && S_ISREG(e.st.st_mode); }
inline bool is_folder(const folder_entry& e) { return e.error == 0 && S_ISDIR(e.st.st_mode); }

// The Windows-1251 form of a name on the disk.
std::string program_name(const std::filesystem::path& own);

// The entries of the working folder but "." and "..", in name order without regard to case;
// with unreadable set, also those whose status cannot be read (error set), else not.
std::vector<folder_entry> list_working_folder(bool unreadable = false);
