#include "platform/desktop/DesktopShell.hpp"
#include "platform/stage/DirectoryLock.hpp"
#include "platform/stage/FileUtils.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>

namespace desktop {
namespace {

// A second drel on a data directory that a running one holds stops before it opens a window,
// says why on stderr and ends with a failure status.
TEST(DataDirLockTest, ASecondInstanceOnTheSameDataDirectoryRefusesToStart) {
    stage::testing::TempFolder folder;
    const std::string writableBefore = stage::FileUtils::getInstance().getWritablePath();
    stage::DirectoryLock::Result running = stage::DirectoryLock::acquire(folder.path());
    ASSERT_TRUE(running.lock) << running.error;

    DesktopOptions options;
    options.dataDir = folder.path();
    options.screenshotFile = folder / "never.png";
    ::testing::internal::CaptureStderr();
    const int status = DesktopShell(options).run();
    const std::string said = ::testing::internal::GetCapturedStderr();
    stage::FileUtils::getInstance().setWritablePath(writableBefore);

    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("already running with the data directory " + folder.path()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << said;
}

} // namespace
} // namespace desktop
