#include "Classes/components/SafeFile.hpp"
#include "platform/stage/Log.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace drel {
namespace {

std::size_t filesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

// Two instances writing one save file while a third reads it: every read sees one whole
// version, and neither write fails on the other's temporary file.
TEST(SafeFileTest, ConcurrentWritersNeverTearTheFileNorFail) {
    stage::testing::TempFolder folder;
    const std::string path = folder / "KEL.TXT";
    const std::string a(4096, 'a');
    const std::string b(6144, 'b');
    ASSERT_TRUE(SafeFile::write(path, a));
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    auto writeMany = [&](const std::string& content) {
        for (int i = 0; i < 150; ++i) {
            if (!SafeFile::write(path, content)) {
                ++failures;
            }
        }
    };
    std::vector<std::string> torn;
    std::thread reader([&] {
        while (!done) {
            const std::string seen = SafeFile::read(path).value_or("(missing)");
            if (seen != a && seen != b) {
                torn.push_back(seen.substr(0, 16) + "... (" + std::to_string(seen.size()) + ")");
            }
        }
    });
    stage::Log::setSink([](stage::LogLevel, const std::string&) {});
    std::thread first(writeMany, a);
    std::thread second(writeMany, b);
    first.join();
    second.join();
    done = true;
    reader.join();
    stage::Log::setSink({});
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(torn.empty()) << torn.size() << " torn reads, first: " << torn.front();
    EXPECT_EQ(filesIn(folder.path()), 1u) << "no temporary file is left";
}

TEST(SafeFileTest, AFileInTheWayOfATemporaryNameIsNeverWrittenThrough) {
    stage::testing::TempFolder folder;
    const std::string path = folder / "KEL.TXT";
    const std::string victim = folder.write("victim.txt", "precious");
    // Names a writer might pick beside the target, linked to someone else's file.
    for (const char* name : {"KEL.TXT.tmp", "KEL.TXT.tmp-0", "KEL.TXT.new"}) {
        std::filesystem::create_symlink(victim, folder / name);
    }
    ASSERT_TRUE(SafeFile::write(path, "new content"));
    EXPECT_EQ(SafeFile::read(victim), "precious");
    EXPECT_EQ(SafeFile::read(path), "new content");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the player's data is the player's alone";
}

TEST(SafeFileTest, KeptCopiesTakeTheFirstFreeNumber) {
    stage::testing::TempFolder folder;
    const std::string path = folder.write("KEL.TXT", "one");
    EXPECT_EQ(SafeFile::keepAside(path, ".bad"), path + ".bad");
    SafeFile::write(path, "two");
    EXPECT_EQ(SafeFile::keepAside(path, ".bad"), path + ".bad.1");
    std::filesystem::remove(path + ".bad");
    SafeFile::write(path, "three");
    EXPECT_EQ(SafeFile::keepAside(path, ".bad"), path + ".bad") << "a freed name is used again";
    EXPECT_EQ(SafeFile::read(path + ".bad"), "three");
    EXPECT_EQ(SafeFile::read(path + ".bad.1"), "two");
    // The original is changed in place later: the copies are copies, not other names of it.
    std::ofstream(path, std::ios::trunc) << "changed";
    EXPECT_EQ(SafeFile::read(path + ".bad"), "three");
    EXPECT_FALSE(SafeFile::keepAside(folder / "missing", ".bad"));
}

// A save file larger than the file-size limit (ulimit -f) cannot be copied aside: the copy fails
// instead of the kernel stopping the game, and the file stays.
TEST(SafeFileTest, AKeptCopyLargerThanTheFileSizeLimitFailsInsteadOfStoppingTheGame) {
    stage::testing::TempFolder folder;
    const std::string path = folder / "KEL.TXT";
    ASSERT_TRUE(SafeFile::write(path, std::string(8192, 'k')));
    EXPECT_EXIT(
        {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            // No exit handlers: the parent's writer thread is not in this process.
            std::_Exit(SafeFile::keepAside(path, ".bad") ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(filesIn(folder.path()), 1u);
    EXPECT_EQ(SafeFile::read(path), std::string(8192, 'k'));
}

} // namespace
} // namespace drel
