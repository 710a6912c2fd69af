/*
 * Checks that a folder can be locked by one holder at a time, that the lock lasts until its lock
 * object is destroyed, and that a refusal tells a busy folder from an unusable one. The cases
 * compete for the lock inside one process, then against a separate flock process, and last ask for
 * a folder that cannot hold the file.
 */
#include "platform/stage/DirectoryLock.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace stage {
namespace {

TEST(DirectoryLockTest, OneHolderPerFolderUntilItLetsGo) {
    testing::TempFolder folder;
    testing::TempFolder other;
    DirectoryLock::Result first = DirectoryLock::acquire(folder.path());
    ASSERT_TRUE(first.lock) << first.error;
    EXPECT_EQ(first.lock->getPath(), folder / DirectoryLock::kFileName);

    // The trailing slash spells the same folder differently and must not yield a second lock.
    const DirectoryLock::Result second = DirectoryLock::acquire(folder.path() + "/");
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.heldElsewhere);
    EXPECT_EQ(second.holderProcess, static_cast<long>(::getpid()));

    EXPECT_TRUE(DirectoryLock::acquire(other.path()).lock) << "another folder is free";

    first.lock.reset();
    EXPECT_TRUE(DirectoryLock::acquire(folder.path()).lock) << "free once let go";
}

TEST(DirectoryLockTest, AnotherProcessSeesTheLockUntilItIsLetGo) {
    testing::TempFolder folder;
    DirectoryLock::Result held = DirectoryLock::acquire(folder.path());
    ASSERT_TRUE(held.lock);
    // The system's flock(1), in a process of its own, asking without waiting.
    const std::string tryLock =
        "flock --nonblock --conflict-exit-code 7 '" + held.lock->getPath() + "' true";
    // Exit code 7 reports the conflict; 0 comes from the command true, which runs once the lock is
    // granted.
    EXPECT_EQ(WEXITSTATUS(std::system(tryLock.c_str())), 7);
    held.lock.reset();
    EXPECT_EQ(WEXITSTATUS(std::system(tryLock.c_str())), 0);
}

TEST(DirectoryLockTest, AFolderThatCannotHoldTheLockSaysWhy) {
    const DirectoryLock::Result result = DirectoryLock::acquire("/proc/no-such-folder");
    EXPECT_FALSE(result.lock);
    EXPECT_FALSE(result.heldElsewhere);
    EXPECT_NE(result.error.find("instance.lock"), std::string::npos) << result.error;
}

} // namespace
} // namespace stage
