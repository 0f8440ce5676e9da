// SPDX-License-Identifier: GPL-2.0-or-later
// The Qt half's instance lock against a second process: this test program started again, on a
// display and in a folder of the test's choosing, taking the lock and holding it until it is
// killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/qt/qt_backend.h"

extern char** environ;

namespace platform {
namespace {

// Set in the environment of the second process: the lock it takes.
constexpr const char* HOLDER_ENV = "SLOVO_LOCK_HOLDER";

std::u16string test_lock_name() {
    // A name of this test run alone, so that no running program and no other test shares it.
    const std::string name = "slovo lock test " + std::to_string(getpid());
    return std::u16string(name.begin(), name.end());
}

// The second process: takes the lock, says so on standard output and waits to be killed.
TEST(QtInstanceLockHolder, HoldsTheLockUntilKilled) {
    const char* name = std::getenv(HOLDER_ENV);
    if (name == nullptr) GTEST_SKIP() << "only as the second process of QtInstanceLock";
    QtBackend qt;
    const std::string text(name);
    const bool taken = qt.lock_instance(std::u16string(text.begin(), text.end()));
    std::fputs(taken ? "taken\n" : "refused\n", stdout);
    std::fflush(stdout);
    for (;;) pause();
}

// Where a second copy starts: its display and its start folder.
struct Place {
    std::string display;
    std::filesystem::path folder;
};

// Sets an environment variable for the life of the object, or removes it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class QtInstanceLock : public ::testing::Test {
protected:
    void SetUp() override {
        start_folder_ = std::filesystem::current_path();
        folder_a_ =
            std::filesystem::temp_directory_path() / ("slovo-lock-a-" + std::to_string(getpid()));
        folder_b_ =
            std::filesystem::temp_directory_path() / ("slovo-lock-b-" + std::to_string(getpid()));
        runtime_folder_ =
            std::filesystem::temp_directory_path() / ("slovo-lock-run-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_a_);
        std::filesystem::create_directories(folder_b_);
        std::filesystem::create_directories(runtime_folder_);
        std::filesystem::current_path(folder_a_);
        // The locks of the killed holders stay behind: in a folder of this test's.
        runtime_.emplace("XDG_RUNTIME_DIR", runtime_folder_.c_str());
    }

    void TearDown() override {
        if (holder_ > 0) {
            kill(holder_, SIGKILL);
            waitpid(holder_, nullptr, 0);
        }
        std::filesystem::current_path(start_folder_);
        runtime_.reset();
        std::filesystem::remove_all(runtime_folder_);
        std::filesystem::remove_all(folder_a_);
        std::filesystem::remove_all(folder_b_);
    }

    // Starts the holder on the lock, on the display and in the folder given (this test's own
    // when none is), and returns its first line.
    std::string start_holder(const std::u16string& name, const std::optional<Place>& place = {}) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (place) posix_spawn_file_actions_addchdir_np(&actions, place->folder.c_str());
        std::string filter = "--gtest_filter=QtInstanceLockHolder.*";
        std::string program = "/proc/self/exe";
        char* argv[] = {program.data(), filter.data(), nullptr};
        std::string env_entry =
            std::string(HOLDER_ENV) + "=" + std::string(name.begin(), name.end());
        std::string display_entry = place ? "DISPLAY=" + place->display : std::string();
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) {
            if (place && std::string_view(*e).starts_with("DISPLAY=")) continue;
            env.push_back(*e);
        }
        env.push_back(env_entry.data());
        if (place) env.push_back(display_entry.data());
        env.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&holder_, program.c_str(), &actions, nullptr, argv, env.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // gtest's own lines come first; the holder's word is a line of its own.
        std::string text;
        char c;
        while (read(out[0], &c, 1) == 1) {
            text += c;
            if (text.ends_with("taken\n") || text.ends_with("refused\n")) break;
        }
        close(out[0]);
        return text.ends_with("taken\n") ? "taken" : text;
    }

    void kill_holder() {
        kill(holder_, SIGKILL);
        waitpid(holder_, nullptr, 0);
        holder_ = 0;
    }

    pid_t holder_ = 0;
    std::filesystem::path start_folder_;
    std::filesystem::path folder_a_;  // this test's start folder
    std::filesystem::path folder_b_;
    std::filesystem::path runtime_folder_;
    std::optional<ScopedEnv> runtime_;
};

TEST_F(QtInstanceLock, HeldByARunningProcessRefusesAndLeftByAKilledOneIsTakenOver) {
    const std::u16string name = test_lock_name();
    ASSERT_EQ(start_holder(name), "taken");
    QtBackend qt;
    EXPECT_FALSE(qt.lock_instance(name));
    // Killed, the holder cannot remove its lock file: the file stays behind and must not block.
    kill_holder();
    EXPECT_TRUE(qt.lock_instance(name));
    EXPECT_TRUE(qt.lock_instance(name)) << "the process's own lock is still its own";
    // Ours now: a second process is refused.
    EXPECT_EQ(start_holder(name).ends_with("refused\n"), true);
}

// Two copies of the program on one display and in one start folder: the second is refused. On
// another display or from another start folder, each runs.
TEST_F(QtInstanceLock, OneCopyPerDisplayAndStartFolder) {
    const ScopedEnv display("DISPLAY", ":41");
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    struct Case {
        const char* what;
        std::string display;
        bool other_folder;
        bool second_runs;
    };
    const Case cases[] = {
        {"same display, same start folder", ":41", false, false},
        {"another display", ":42", false, true},
        {"another start folder", ":41", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string name = test_lock_name();
        QtBackend qt;
        ASSERT_TRUE(qt.lock_instance(name));
        const std::string answer =
            start_holder(name, Place{c.display, c.other_folder ? folder_b_ : folder_a_});
        EXPECT_EQ(answer == "taken", c.second_runs) << answer;
        kill_holder();
    }
}

// Without a runtime folder the locks go to a private folder of the user's: mode 0700, owned by
// the user, never one that every process shares.
TEST_F(QtInstanceLock, WithoutARuntimeFolderLocksInAPrivateFolderOfTheUser) {
    runtime_.emplace("XDG_RUNTIME_DIR", nullptr);
    const std::u16string name = test_lock_name();
    QtBackend qt;
    ASSERT_TRUE(qt.lock_instance(name));
    const std::string folder = "/tmp/slovo-runtime-" + std::to_string(geteuid());
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found = found || entry.path().filename().string().starts_with("slovo_lock_test_" +
                                                                      std::to_string(getpid()));
    EXPECT_TRUE(found) << "no lock file in " << folder;
    EXPECT_EQ(start_holder(name).ends_with("refused\n"), true);
}

}  // namespace
}  // namespace platform
