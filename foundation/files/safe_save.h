// SPDX-License-Identifier: GPL-2.0-or-later
// foundation/files/safe_save.h: saving a file whole or not at all. Every data, settings and output
// file the program rewrites goes through here, so a full disk, a failed close or a crash leaves
// the old file as it was.
#pragma once
#include "foundation/base/file_handles.h"
#include "platform/window.h"

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// The new text is written under the file's name with this appended, beside it, and renamed over
// the file only when it is whole and on the disk.
inline constexpr std::string_view SAVE_TEMPORARY_SUFFIX = ".tmp";

// The steps of a save, in order; tests make one of them fail through gl_failing_save_step.
enum class SaveStep { none, open, write, sync, close, rename };

// A file being saved. The path is a program path (Windows-1251) relative to the folder that is
// current when the save begins; later changes of folder do not matter. While the save is open
// the caller writes to get(); commit() puts the text in place. A save that is never committed
// (an early return, an exception) is thrown away and the old file stays.
class SavedFile {
public:
    SavedFile() = default;
    // Opens the temporary file (the file's permissions are kept for the new text). When it
    // cannot be made, or a folder stands where the file should go, the box "Cannot open ..."
    // and the save is not open. The boxes of the save are owned by owner.
    explicit SavedFile(std::string_view path, platform::Window* owner = nullptr);
    // The same for a file named by a path of the system's own (a user's file, whose name the code
    // page may lack), shown in the boxes as `shown` (Windows-1251).
    SavedFile(const std::filesystem::path& target, std::string shown,
              platform::Window* owner = nullptr);
    ~SavedFile();
    SavedFile(SavedFile&& other) noexcept;
    SavedFile& operator=(SavedFile&& other) noexcept;
    SavedFile(const SavedFile&) = delete;
    SavedFile& operator=(const SavedFile&) = delete;

    std::FILE* get() const { return file_.get(); }
    explicit operator bool() const { return file_ != nullptr; }
    bool operator==(std::nullptr_t) const { return file_ == nullptr; }

    // Flushes, syncs to the disk and closes the temporary file, each checked, and renames it over
    // the file. True when the file now holds what was written. On any failure the temporary file
    // is removed, the old file stays as it was and the box "Cannot save <path>, reason: ...,
    // (errno = n). The file is as it was." says so. A save that is not open gives false and no
    // box (its opening said why). The save is closed afterwards either way.
    bool commit();

private:
    friend std::size_t commit_together(std::span<SavedFile* const> saves);
    // The steps of commit(), each true when the save is still on its way; a step that fails
    // calls failed(), which closes the save, removes the temporary file and shows the box.
    bool flush();
    bool sync_and_close();
    bool rename_over();
    void failed(int error);
    void discard() noexcept;

    FilePtr file_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::string shown_;  // the path as the caller gave it, for the boxes
    platform::Window* owner_ = nullptr;
};

// Commits the saves, each as commit() would, with fewer waits for the disk: every file's writing to
// the disk is begun before the first is waited for, each is synced and closed, then all are
// renamed and each of their folders is synced once, instead of a sync of the file and of its
// folder per save. A crash at any moment leaves each file as it was or as written, whole; a save
// that fails says so in its box, leaves its file as it was and does not stop the others. Saves
// that are not open (or null) are passed over. Returns how many files now hold what was written.
std::size_t commit_together(std::span<SavedFile* const> saves);

// Saves the bytes as the whole of the file at path (as SavedFile, with its boxes); true when the
// file now holds them.
bool save_file(std::string_view path, std::string_view bytes);

// ---- state (defined in foundation/files/state.cpp) ----

// For tests: the step at which every save fails as a full or read-only disk would make it fail;
// SaveStep::none (the start value) fails nothing.
extern SaveStep gl_failing_save_step;
