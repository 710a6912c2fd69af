/*
 * Exercises file lookup, reading and writing on real files in a temporary folder. A lookup goes
 * through the search paths in order and tries the resolution folders under each before the plain
 * name; writes replace a whole file or report failure; readRegularFile refuses what is not a
 * regular file or exceeds a limit. The file utilities are one shared instance, so the fixture
 * resets search paths and resolution order around each of its tests. Error lines collect in a list
 * that several tests inspect.
 */
#include "platform/stage/FileUtils.hpp"

#include "platform/stage/Log.hpp"
#include "tests/stage/TempFolder.hpp"

#include "platform/stage/Ref.hpp"
#include "tests/stage/ErrorLines.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace stage {
namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    // The sink holds a reference to errors, which is why TearDown has to remove it before the
    // fixture's members are destroyed.
    void SetUp() override {
        testing::collectErrors(errors);
        files.setDefaultResourceRootPath(folder.path());
        files.setSearchPaths({});
        files.setSearchResolutionsOrder({});
    }
    void TearDown() override {
        // Drained while the sink is still set, so an error logged by a released object still lands
        // in errors.
        ReleasePool::getInstance().drain();
        Log::setSink(nullptr);
        files.setSearchPaths({});
        files.setSearchResolutionsOrder({});
    }

    FileUtils& files = FileUtils::getInstance();
    testing::TempFolder folder;
    std::vector<std::string> errors;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderWithResolutionFoldersFirst) {
    folder.write("Resources-gen/a.txt", "gen");
    folder.write("Resources-main/a.txt", "main");
    folder.write("Resources-main/ipadhd/b.txt", "main hd");
    folder.write("Resources-main/b.txt", "main plain");
    folder.write("Resources-main/resources-ipadhd/c.txt", "second resolution");
    folder.write("Resources-main/c.txt", "main plain");
    files.setSearchPaths({"Resources-gen", "Resources-main"});
    files.setSearchResolutionsOrder({"ipadhd", "resources-ipadhd"});

    struct Case {
        const char* name;
        const char* content;
    };
    // a.txt ends in the first search path. b.txt is absent there, and under Resources-main its
    // ipadhd copy comes before the plain one. c.txt has no ipadhd copy, so the second resolution
    // folder is used, again ahead of the plain file.
    for (const Case& c : std::vector<Case>{
             {"a.txt", "gen"}, {"b.txt", "main hd"}, {"c.txt", "second resolution"}}) {
        EXPECT_EQ(files.getStringFromFile(c.name), c.content) << c.name;
    }
    EXPECT_EQ(files.fullPathForFilename("b.txt"), folder / "Resources-main/ipadhd/b.txt");
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileUtilsTest, ResolutionFoldersAreTriedUnderEverySearchPathBeforeTheNext) {
    // A plain file in an earlier search path wins over a resolution folder of a later one.
    folder.write("first/d.txt", "first plain");
    folder.write("second/ipadhd/d.txt", "second hd");
    // The places tried are first/ipadhd, first, second/ipadhd and second, in that order, so the
    // search ends at the second of them.
    files.setSearchPaths({"first", "second"});
    files.setSearchResolutionsOrder({"ipadhd"});
    EXPECT_EQ(files.getStringFromFile("d.txt"), "first plain");
}

TEST_F(FileUtilsTest, NestedNamesAbsolutePathsAndAddedPaths) {
    folder.write("Resources-main/configs/vi.lproj/strings.plist", "x");
    const std::string absolute = folder.write("elsewhere/e.txt", "abs");
    files.addSearchPath("Resources-main");
    EXPECT_TRUE(files.isFileExist("configs/vi.lproj/strings.plist"));
    EXPECT_TRUE(files.isFileExist(absolute));
    EXPECT_EQ(files.getStringFromFile(absolute), "abs");
    // An absolute path is used as it is, but the bare name is found only once its folder is a
    // search path.
    EXPECT_FALSE(files.isFileExist("e.txt"));
    files.addSearchPath(folder / "elsewhere", true);
    EXPECT_EQ(files.getSearchPaths().front(), folder / "elsewhere/");
    EXPECT_TRUE(files.isFileExist("e.txt"));
}

TEST_F(FileUtilsTest, MissingFilesAndEscapingNamesGiveEmptyResultsAndTheErrorLine) {
    folder.write("Resources-main/secret.txt", "no");
    files.setSearchPaths({"Resources-main/sub"});
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.getStringFromFile("missing.png"), "");
    EXPECT_TRUE(files.getDataFromFile("missing.png").empty());
    // readFile tells a missing file from an empty one by returning no value, which the string and
    // data getters cannot do.
    EXPECT_FALSE(files.readFile("missing.png").has_value());
    EXPECT_FALSE(files.isFileExist("../secret.txt"));
    EXPECT_EQ(files.getFileSize("missing.png"), -1);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(" function:"), std::string::npos);
    EXPECT_NE(errors.front().find("missing.png"), std::string::npos);
}

TEST_F(FileUtilsTest, AFileCreatedAfterAMissIsFound) {
    files.setSearchPaths({"late"});
    // A miss must not be remembered: the folder itself does not exist yet, and it appears together
    // with the file between the two checks.
    EXPECT_FALSE(files.isFileExist("late.txt"));
    folder.write("late/late.txt", "here");
    EXPECT_TRUE(files.isFileExist("late.txt"));
}

TEST_F(FileUtilsTest, WholeFileWritesReplaceContentAndKeepBinaryBytes) {
    files.setWritablePath(folder / "data");
    EXPECT_EQ(files.getWritablePath(), folder / "data/");
    const std::string path = files.getWritablePath() + "KEL.TXT";
    ASSERT_TRUE(files.writeStringToFile("first, longer content", path));
    // The second text is shorter than the first, so leftovers of an overwrite in place would show
    // up after it.
    ASSERT_TRUE(files.writeStringToFile("second", path));
    EXPECT_EQ(files.getStringFromFile(path), "second");

    // Zero bytes and both line-break characters catch code that stops at a terminator or
    // translates text; the size counts all six.
    const std::vector<std::uint8_t> bytes{0, 255, 10, 13, 0, 'a'};
    ASSERT_TRUE(files.writeDataToFile(bytes, path));
    EXPECT_EQ(files.getDataFromFile(path), bytes);
    EXPECT_EQ(files.getFileSize(path), 6);
    // No temporary file is left next to the written one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "data"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FileUtilsTest, AFailedWriteReportsFailureAndKeepsTheOldFile) {
    const std::string path = folder.write("keep.txt", "old");
    EXPECT_FALSE(files.writeStringToFile("new", folder / "no-such-folder/keep.txt"));
    EXPECT_FALSE(files.writeStringToFile("new", ""));
    std::filesystem::create_directories(folder / "dir-in-the-way");
    EXPECT_FALSE(files.writeStringToFile("new", folder / "dir-in-the-way"));
    EXPECT_EQ(files.getStringFromFile(path), "old");
    EXPECT_FALSE(errors.empty());
}

TEST_F(FileUtilsTest, TemporariesLeftByAnEarlierRunAreRemovedAndNothingElse) {
    for (const char* left :
         {"KEL.TXT.tmp-4242-0-0a1b2c3d", "window-geometry.txt.tmp-1-17-ffffffff"}) {
        folder.write(left, "half written");
    }
    // A temporary's name ends in .tmp-, two numbers and eight hexadecimal digits, joined by
    // dashes. Each name here misses part of that: no such suffix at all, words for numbers, no
    // third part, or letters beyond F.
    const std::vector<std::string> kept{"KEL.TXT", "KEL.TXT.bad", "notes.tmp-by-hand",
                                        "KEL.TXT.tmp-12-3", "KEL.TXT.tmp-1-2-GGGGGGGG"};
    for (const std::string& name : kept) {
        folder.write(name, "the player's");
    }
    // The name fits the pattern, but a folder is left alone, so the count below stays at 2.
    std::filesystem::create_directories(folder / "dir.tmp-1-2-0a1b2c3d");

    EXPECT_EQ(FileUtils::removeLeftTemporaries(folder.path()), 2u);
    std::vector<std::string> present;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        present.push_back(entry.path().filename().string());
    }
    std::sort(present.begin(), present.end());
    std::vector<std::string> expected = kept;
    expected.push_back("dir.tmp-1-2-0a1b2c3d");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(present, expected);
    EXPECT_EQ(FileUtils::removeLeftTemporaries(folder / "no-such-folder"), 0u);
}

// EXPECT_EXIT runs the block in a child process, so the lowered limit does not affect other tests.
// Of 8192 bytes only 4096 are allowed: the call must return false rather than let the signal end
// the process, the 4-byte write after it must still succeed, and the old content must still be
// readable. The child reports all three through exit code 0.
TEST(FileUtilsLimitTest, AWriteLargerThanTheFileSizeLimitFailsAndKeepsTheOldFile) {
    testing::TempFolder folder;
    const std::string path = folder.write("KEL.TXT", "old");
    // In a child process: past the limit the kernel stops the writer with a signal.
    EXPECT_EXIT(
        {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const bool written = FileUtils::replaceFileContent(path, std::string(8192, 'x'), 0600);
            const bool small = FileUtils::replaceFileContent(path + ".small", "fits", 0600);
            const bool kept = FileUtils::getInstance().getStringFromFile(path) == "old";
            // No exit handlers: the parent's writer thread is not in this process.
            std::_Exit(!written && small && kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Nothing but the two files: no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              2);
}

} // namespace
} // namespace stage

namespace stage {
namespace {

TEST(ReadRegularFile, ReadsOnlyRegularFilesWithinTheLimitAndSaysWhyNot) {
    testing::TempFolder folder;
    const std::string small = folder.write("small.txt", "four");
    const std::string large = folder.write("large.txt", std::string(100, 'x'));
    const std::string fifo = folder / "fifo";
    // Opening a pipe for reading normally blocks until a writer appears, so a read that did not
    // refuse it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = folder / "zero-link";
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string linked = folder / "small-link";
    std::filesystem::create_symlink(small, linked);
    struct Case {
        std::string path;
        std::size_t limit;
        std::optional<std::string> content;
        bool missing;
        const char* problem;
    };
    // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99. An absent file is
    // marked as missing, while a refused one is not missing and carries a problem text instead.
    const Case cases[] = {
        {small, 4, "four", false, ""},
        {linked, 100, "four", false, ""}, // a link to a regular file is read through
        {large, 99, std::nullopt, false, "larger than 99 bytes"},
        {large, 100, std::string(100, 'x'), false, ""},
        {fifo, 100, std::nullopt, false, "not a regular file"}, // no writer is waited for
        {zero, 100, std::nullopt, false, "not a regular file"}, // never read without end
        {"/dev/zero", 100, std::nullopt, false, "not a regular file"},
        {folder.path(), 100, std::nullopt, false, "not a regular file"},
        {folder / "absent", 100, std::nullopt, true, ""},
    };
    for (const Case& c : cases) {
        const FileUtils::ReadResult read = FileUtils::readRegularFile(c.path, c.limit);
        EXPECT_EQ(read.content, c.content) << c.path;
        EXPECT_EQ(read.missing, c.missing) << c.path;
        EXPECT_NE(read.problem.find(c.problem), std::string::npos)
            << c.path << ": " << read.problem;
    }
}

} // namespace
} // namespace stage
