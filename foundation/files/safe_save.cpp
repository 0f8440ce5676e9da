// SPDX-License-Identifier: GPL-2.0-or-later
#include "foundation/files/safe_save.h"

#include "foundation/base/encoding.h"
#include "foundation/base/messages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The error a failing step gives when a test makes it fail: what a full disk or a read-only
// folder gives there.
int made_failure(SaveStep step) {
    switch (step) {
        case SaveStep::write:
            return ENOSPC;
        case SaveStep::sync:
        case SaveStep::close:
            return EIO;
        default:
            // Open and rename share this answer; no caller asks for SaveStep::none.
            return EACCES;
    }
}

constexpr std::u16string_view KEPT = u" The file is as it was.";

bool step_fails(SaveStep step) { return gl_failing_save_step == step; }

// "\r\nCannot <verb> <path>, reason: <errno's text>, (errno = n).<after>\r\n"
void save_box(platform::Window* owner, std::u16string_view verb, std::string_view shown, int error,
              std::u16string_view after) {
    // The error comes in as a number copied by the caller, because building this text may itself
    // change errno.
    oops_box(owner, u"\r\nCannot " + std::u16string(verb) + u" " + cp1251_to_utf16(shown) +
                        u", reason: " + utf8_to_utf16(std::strerror(error)) + u", (errno = " +
                        decimal_utf16(error) + u")." + std::u16string(after) + u"\r\n");
}

// The folder's entries of the renamed files reach the disk too; a folder that cannot be synced
// (some file systems refuse) leaves the files saved all the same.
void sync_folder(const fs::path& path) {
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

}  // namespace

SavedFile::SavedFile(std::string_view path, platform::Window* owner)
    : SavedFile(fs_path(path), std::string(path), owner) {}

SavedFile::SavedFile(const std::filesystem::path& target, std::string shown,
                     platform::Window* owner)
    : shown_(std::move(shown)), owner_(owner) {
    // The parameter shown has been moved from by now, so the box text has to come from the member.
    const std::string_view path = shown_;
    std::error_code ignored;
    // Both paths are fixed here as absolute, so the later rename stays within one folder even if
    // the current folder changes: "a.txt" begun in /x gives /x/a.txt and /x/a.txt.tmp.
    target_ = fs::absolute(target, ignored);
    temporary_ = target_;
    temporary_ += std::string(SAVE_TEMPORARY_SUFFIX);
    errno = 0;
    int fd = -1;
    // A folder in the file's place is caught now; otherwise only the rename would fail, after the
    // caller had written everything.
    if (step_fails(SaveStep::open))
        errno = made_failure(SaveStep::open);
    else if (fs::is_directory(target_, ignored))
        errno = EISDIR;
    else
        fd = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        save_box(owner_, u"open", path, errno, u"");
        return;
    }
    struct stat old {};
    // The mode 0666 above is cut by the umask, so an old file of mode 0600 would come back as 0644
    // under umask 022. With no old file, the umask's result stands.
    if (::stat(target_.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    file_.reset(::fdopen(fd, "w+b"));
    if (!file_) {
        // Kept before the clean-up, since close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temporary_.c_str());
        save_box(owner_, u"open", path, error, u"");
    }
}

SavedFile::~SavedFile() { discard(); }

SavedFile::SavedFile(SavedFile&& other) noexcept
    : file_(std::move(other.file_)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      shown_(std::move(other.shown_)),
      owner_(other.owner_) {}

SavedFile& SavedFile::operator=(SavedFile&& other) noexcept {
    if (this != &other) {
        // An unfinished save held here is dropped first, or its temporary file would stay on the
        // disk.
        discard();
        file_ = std::move(other.file_);
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        shown_ = std::move(other.shown_);
        owner_ = other.owner_;
    }
    return *this;
}

void SavedFile::discard() noexcept {
    // An open stream marks a save still to be thrown away. After a commit, a failure or a move
    // there is none, and the temporary name is no longer this object's to remove.
    if (!file_) return;
    file_.reset();
    ::unlink(temporary_.c_str());
}

void SavedFile::failed(int error) {
    file_.reset();
    ::unlink(temporary_.c_str());
    save_box(owner_, u"save", shown_, error, KEPT);
}

bool SavedFile::flush() {
    if (!file_) return false;
    std::FILE* file = file_.get();
    int error = 0;
    // ferror also catches a write that failed earlier, which a last successful fflush would hide;
    // callers such as save_file rely on this and do not check fwrite.
    if (std::fflush(file) != 0 || std::ferror(file) != 0)
        error = errno != 0 ? errno : EIO;
    else if (step_fails(SaveStep::write))
        error = made_failure(SaveStep::write);
    if (error != 0) {
        failed(error);
        return false;
    }
    // Only a start: the sync after it waits for the writing. Its failure is the sync's to tell.
    ::sync_file_range(::fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
    return true;
}

bool SavedFile::sync_and_close() {
    if (!file_) return false;
    int error = 0;
    if (::fsync(::fileno(file_.get())) != 0)
        error = errno;
    else if (step_fails(SaveStep::sync))
        error = made_failure(SaveStep::sync);
    if (error == 0) {
        // fclose gives the stream up whether or not it succeeds.
        errno = 0;
        // The stream is released before the result is known, so neither failed() nor the
        // destructor closes it a second time.
        const bool closed = std::fclose(file_.release()) == 0;
        if (closed && !step_fails(SaveStep::close)) return true;
        error = closed ? made_failure(SaveStep::close) : (errno != 0 ? errno : EIO);
    }
    failed(error);
    return false;
}

bool SavedFile::rename_over() {
    int error = 0;
    // The stream is already closed here, so discard() would do nothing; failed() has to remove the
    // temporary file.
    if (step_fails(SaveStep::rename))
        error = made_failure(SaveStep::rename);
    else if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error == 0) return true;
    failed(error);
    return false;
}

bool SavedFile::commit() {
    SavedFile* const self[] = {this};
    return commit_together(self) == 1;
}

std::size_t commit_together(std::span<SavedFile* const> saves) {
    // Each step runs over the saves in order, and a save that fails one leaves the rest.
    std::vector<SavedFile*> going;
    for (SavedFile* s : saves)
        if (s != nullptr && s->flush()) going.push_back(s);
    // The predicates do the work as they filter: of three saves, if the second fails its sync,
    // only the first and third are renamed and the result is 2.
    std::erase_if(going, [](SavedFile* s) { return !s->sync_and_close(); });
    std::erase_if(going, [](SavedFile* s) { return !s->rename_over(); });
    std::vector<fs::path> folders;
    for (const SavedFile* s : going) {
        // Targets are absolute, so equal folders compare equal, and three files in two folders
        // cost two folder syncs.
        fs::path folder = s->target_.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    for (const fs::path& folder : folders) sync_folder(folder);
    return going.size();
}

bool save_file(std::string_view path, std::string_view bytes) {
    SavedFile file(path);
    if (!file) return false;
    // Empty bytes skip the write but still commit, leaving an empty file.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    return file.commit();
}
