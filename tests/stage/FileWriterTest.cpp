/*
 * Tests a writer that takes file contents through submit() and writes them apart from the caller.
 * Content still waiting for a path is replaced by newer content for the same path; drain() waits
 * for the rest and reports whether the writes succeeded. The last test covers the file utilities'
 * flush, which first asks registered sources for what they hold back.
 */
#include "platform/stage/FileWriter.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "tests/stage/ErrorLines.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace stage {
namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::size_t filesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

class FileWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::collectErrors(errors); }
    void TearDown() override { Log::setSink(nullptr); }

    testing::TempFolder folder;
    std::vector<std::string> errors;
};

TEST_F(FileWriterTest, WritesEveryFileAndOnlyTheLatestContentOfEach) {
    FileWriter writer;
    const std::string first = folder / "first.txt";
    const std::string second = folder / "second.txt";
    for (int i = 0; i < 50; ++i) {
        writer.submit(first, "version " + std::to_string(i), 0600);
        writer.submit(second, std::string(static_cast<std::size_t>(i) * 100, 'x'), 0644);
    }
    EXPECT_TRUE(writer.drain());
    EXPECT_EQ(readWhole(first), "version 49");
    EXPECT_EQ(readWhole(second), std::string(4900, 'x'));
    // Waiting content was replaced rather than written each time.
    EXPECT_GE(writer.getWriteCount(), 2u);
    // At least one write for each of the two files, at most one for each of the 100 submissions;
    // the number between depends on timing.
    EXPECT_LE(writer.getWriteCount(), 100u);
    EXPECT_EQ(filesIn(folder.path()), 2u) << "no temporary file is left";
    EXPECT_EQ(std::filesystem::status(first).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileWriterTest, DrainReportsAFailedWriteOnce) {
    FileWriter writer;
    writer.submit(folder / "no-such-folder/file.txt", "lost", 0600);
    EXPECT_FALSE(writer.drain());
    EXPECT_EQ(errors.size(), 1u);
    // A drain clears the failure it reports, so the next one speaks only for newer writes.
    writer.submit(folder / "file.txt", "kept", 0600);
    EXPECT_TRUE(writer.drain());
    EXPECT_TRUE(FileWriter().drain()) << "nothing handed over, nothing failed";
}

TEST_F(FileWriterTest, DestructionWritesWhatIsStillWaiting) {
    const std::string path = folder / "last.txt";
    {
        // The inner block destroys the writer before the file is read, with no drain() in between.
        FileWriter writer;
        for (int i = 0; i <= 20; ++i) {
            writer.submit(path, "last words " + std::to_string(i), 0600);
        }
    }
    EXPECT_EQ(readWhole(path), "last words 20");
}

TEST_F(FileWriterTest, TheEngineFlushHandsOverWhatSourcesHoldBeforeWaiting) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = folder / "held.txt";
    std::string held = "held back";
    int handedOver = 0;
    // Only the address matters: it is the key under which the source is registered and withdrawn.
    const int owner = 0;
    files.setPendingWriteSource(&owner, [&] {
        ++handedOver;
        files.writeStringToFileInBackground(held, path, 0600);
    });
    EXPECT_TRUE(files.flushPendingWrites());
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(readWhole(path), "held back");
    // An empty function withdraws the source. Left registered, it would still refer to this test's
    // locals after they are gone.
    files.setPendingWriteSource(&owner, {});
    EXPECT_TRUE(files.flushPendingWrites());
    EXPECT_EQ(handedOver, 1) << "a withdrawn source is not asked";
}

} // namespace
} // namespace stage
