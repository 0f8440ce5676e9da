// SPDX-License-Identifier: GPL-2.0-or-later
// The Qt half's instance lock against a second process: this test program started again, taking
// the lock and holding it until it is killed.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

class QtInstanceLock : public ::testing::Test {
protected:
    void TearDown() override {
        if (holder_ > 0) {
            kill(holder_, SIGKILL);
            waitpid(holder_, nullptr, 0);
        }
    }

    // Starts the holder on the lock and returns its first line.
    std::string start_holder(const std::u16string& name) {
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string filter = "--gtest_filter=QtInstanceLockHolder.*";
        std::string program = "/proc/self/exe";
        char* argv[] = {program.data(), filter.data(), nullptr};
        std::string env_entry =
            std::string(HOLDER_ENV) + "=" + std::string(name.begin(), name.end());
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
        env.push_back(env_entry.data());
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

}  // namespace
}  // namespace platform
