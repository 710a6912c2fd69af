/*
 * Checks the save file behind the typed zo::get and zo::set calls: defaults, member names,
 * digests, damaged files and the moment a change reaches the disk. A set changes the value in
 * memory at once, and the file follows at the end of the frame or on a flush. The reading helpers
 * flush first, so tests that must see the disk as it stands use readWithoutFlush. A restart drops
 * what is in memory and reads the file again, which is why a test that edits the file directly
 * restarts before it looks. Damaged content is copied aside before the first write replaces it.
 */
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/SafeFile.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "tests/app/SaveFileFixture.hpp"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace drel {
namespace {

using testing::SaveFileFixture;

class PreferencesTest : public SaveFileFixture {
  protected:
    // The fixed seed makes the dealt game the same on each run; without it a failure could not be
    // repeated.
    static engine_kiro::drel::State dealtGame() {
        engine_kiro::core::seedGenerators(21);
        return engine_kiro::drel::StateBuilder().build();
    }

    // Builds the text stored for the money of index 0: the amount, an underscore and the digest of
    // the amount, so "70000" becomes "70000_" followed by 40 hex digits.
    std::string moneyMember(const std::string& amount) {
        return amount + "_" + Preferences::getInstance().digest(amount);
    }

    // Returns the message of the exception that reading the saved game throws, or "no error" when
    // the read succeeds, so a test can compare either outcome as plain text.
    std::string savedGameError() {
        try {
            zo::get<keys::SavedGame>();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }
};

TEST_F(PreferencesTest, FirstStartAnswersTheDefaultsAndTheFirstWriteMakesTheFile) {
    EXPECT_EQ(zo::get<keys::Money>(0u), 50000);
    EXPECT_EQ(zo::get<keys::Difficulty>(), 1u);
    EXPECT_TRUE(zo::get<keys::SoundEffectEnabled>());
    EXPECT_TRUE(zo::get<keys::BackgroundMusicEnabled>());
    EXPECT_TRUE(zo::get<keys::ShowTable>());
    EXPECT_TRUE(zo::get<keys::DailyRewardNeverCollected>());
    EXPECT_FALSE(zo::get<keys::CanContinueGame>());
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::Vietnamese);
    EXPECT_EQ(zo::get<keys::RateAnswer>(), AppRate::NotAnswered);
    EXPECT_EQ(zo::get<keys::LastVersionCode>(), "");
    EXPECT_EQ(zo::get<keys::BetLevel>(), 0u);
    EXPECT_EQ(zo::get<keys::ComputerProfile>(2u), 0u);
    // Reading defaults must not create the file.
    EXPECT_FALSE(exists(path()));

    zo::set<keys::SoundEffectEnabled>(false);
    EXPECT_FALSE(zo::get<keys::SoundEffectEnabled>());
    ASSERT_TRUE(exists(path()));
    const std::string raw = readRaw();
    // The file holds lowercase hex digits and not readable JSON; decodedFile() turns it back into
    // the document.
    EXPECT_EQ(raw.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Members are written once they are set, so the defaults read above are absent. A false flag
    // is stored as the text "0".
    EXPECT_EQ(decodedFile(), (nlohmann::json{{"5", "0"}}));
    EXPECT_TRUE(errors.empty());
}

// The absent counter is handed to the callback as zero and the changed value is stored afterwards.
// The second start reads 1 from the file and makes it 2, which a change to a mere copy would not
// do.
TEST_F(PreferencesTest, CountingStartsTurnsAnAbsentCounterIntoOne) {
    zo::getAndSet<keys::StartCount>([](unsigned int& starts) { ++starts; });
    EXPECT_EQ(zo::get<keys::StartCount>(), 1u);
    restart();
    zo::getAndSet<keys::StartCount>([](unsigned int& starts) { ++starts; });
    EXPECT_EQ(zo::get<keys::StartCount>(), 2u);
}

// The default of a time is worked out at the read and not fixed at start-up: with the clock moved
// on by 7, the second key answers kNow + 7.
TEST_F(PreferencesTest, TimesWithNothingStoredAreNow) {
    EXPECT_EQ(zo::get<keys::RateReferenceTime>(), kNow);
    now += 7;
    EXPECT_EQ(zo::get<keys::DailyRewardTime>(), kNow + 7);
}

TEST_F(PreferencesTest, ValuesSurviveARestartAndMemberNamesFollowTheKeys) {
    zo::set<keys::Money>(123456LL, 0u);
    zo::set<keys::Money>(777LL, 2u);
    zo::set<keys::ComputerProfile>(9, 2u);
    zo::set<keys::CurrentLanguage>(Language::English);
    zo::set<keys::LastVersionCode>("1.0.3");
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), 123456);
    EXPECT_EQ(zo::get<keys::Money>(2u), 777);
    EXPECT_EQ(zo::get<keys::ComputerProfile>(2u), 9u);
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::English);
    EXPECT_EQ(zo::get<keys::LastVersionCode>(), "1.0.3");

    const nlohmann::json document = decodedFile();
    // A member is named by its key number, followed by "___" and the index where the key takes
    // one, so key 12 with index 0 is "12___0". Renumbering a key would cut existing files off from
    // their values. Index 0 of the money carries a digest, while index 2 is stored as the bare
    // number.
    EXPECT_EQ(document.at("12___0"), moneyMember("123456"));
    EXPECT_EQ(document.at("12___2"), "777");
    EXPECT_EQ(document.at("17___2"), "9");
    EXPECT_EQ(document.at("8"), "1");
}

TEST_F(PreferencesTest, FlightDurationsStayInMemory) {
    zo::set<keys::DrawDuration>(0.3f);
    zo::set<keys::ConsignDuration>(0.5f);
    zo::set<keys::Difficulty>(2);
    EXPECT_FLOAT_EQ(zo::get<keys::DrawDuration>(), 0.3f);
    EXPECT_FLOAT_EQ(zo::get<keys::ConsignDuration>(), 0.5f);
    // Of the three values set, the difficulty alone is in the file.
    EXPECT_EQ(decodedFile(), (nlohmann::json{{"7", "2"}}));
    restart();
    // A read before start-up wrote it is a programming error: reported, answered as instant.
    EXPECT_FLOAT_EQ(zo::get<keys::DrawDuration>(), 0.0f);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PreferencesTest, DigestsAreSaltedSha1InLowercaseHex) {
    const std::string digest = Preferences::getInstance().digest("50000");
    // SHA-1 gives 20 bytes, which makes 40 hex digits.
    ASSERT_EQ(digest.size(), 40u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(digest, Preferences::getInstance().digest("50001"));
    // Fixed salts and seed: existing files must stay readable, so this value must never change.
    EXPECT_EQ(digest, "41046e0ec2e1cf16e03510168c98bdf514ab9855");
}

TEST_F(PreferencesTest, MoneyWithoutItsDigestReadsAsTheStartingMoneyAndIsKeptBeforeItIsReplaced) {
    const struct {
        const char* stored;
        long long expected;
    } cases[] = {
        {"70000_0000000000000000000000000000000000000000", 50000}, // wrong digest
        {"70000", 50000},                                          // no separator
        {"70000_", 50000},                                         // empty digest
        {"", 50000},
    };
    // Each round leaves one more numbered copy behind, so this counts up to the next free number.
    // After the four rows it is 4, the copy that must not exist at the end.
    int kept = 0;
    for (const auto& c : cases) {
        // Written to the disk past the running Preferences, which sees it after the restart below.
        writeDocument({{"12___0", c.stored}, {"7", "3"}});
        const std::string original = readRaw();
        restart();
        EXPECT_EQ(zo::get<keys::Money>(0u), c.expected) << c.stored;
        EXPECT_EQ(zo::get<keys::Difficulty>(), 3u) << "the rest of the file stays valid";
        EXPECT_EQ(decodedFile().at("12___0"), c.stored) << "unchanged until the next write";

        // A flipped bit looks like an edit: the file is kept before the money is overwritten.
        zo::set<keys::Money>(50000LL, 0u);
        EXPECT_EQ(readRaw(keptCopy(kept++)), original) << c.stored;
        EXPECT_EQ(decodedFile().at("12___0"), moneyMember("50000"));
        EXPECT_EQ(decodedFile().at("7"), "3");
    }
    // The counterpart of the rows above: with the right digest the amount is accepted, and the
    // following write has no reason to keep a copy.
    writeDocument({{"12___0", moneyMember("70000")}});
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), 70000);
    zo::set<keys::Difficulty>(2);
    EXPECT_FALSE(exists(keptCopy(kept))) << "a sound file is not kept";
}

// The saved game is stored as its text, a separator and the digest of that text. The first part
// shows the round trip, the second alters the text under an unchanged digest, and the third
// removes the digest altogether.
TEST_F(PreferencesTest, ASavedGameReadsBackOnlyWithItsDigest) {
    const engine_kiro::drel::State game = dealtGame();
    zo::set<keys::SavedGame>(game);
    zo::set<keys::CanContinueGame>(true);
    restart();
    EXPECT_EQ(zo::get<keys::SavedGame>(), game);
    EXPECT_TRUE(zo::get<keys::CanContinueGame>());

    nlohmann::json document = decodedFile();
    std::string stored = document.at("26");
    const std::size_t marker = stored.find(Preferences::kGameSeparator);
    ASSERT_NE(marker, std::string::npos);
    // The separator is 12 characters long, so the digest starts right after it. A separator of
    // another length needs this number changed as well.
    EXPECT_EQ(stored.substr(marker + 12),
              Preferences::getInstance().digest(stored.substr(0, marker)));

    // One altered character of the game text: the read fails with the parser's error.
    const std::size_t digit = stored.find_first_of("123456789");
    // The digit must lie in the game text; one found behind the marker would alter the digest
    // instead.
    ASSERT_LT(digit, marker);
    // One digit becomes another, 3 turning into 4 and 9 into 8, so the text keeps its length and
    // form and just its digest no longer fits.
    stored[digit] = stored[digit] == '9' ? '8' : static_cast<char>(stored[digit] + 1);
    document["26"] = stored;
    writeDocument(document);
    restart();
    EXPECT_THROW(zo::get<keys::SavedGame>(), nlohmann::json::parse_error);
    EXPECT_TRUE(zo::get<keys::CanContinueGame>()) << "the continue flag is stored apart";

    // Cut off before the separator, the value has no digest to compare, and this is told apart
    // from a wrong digest by its own message.
    document["26"] = stored.substr(0, marker);
    writeDocument(document);
    restart();
    EXPECT_EQ(savedGameError(), "could not find the corresponding hash!");
}

// A saved game has no default to answer with, so the read throws, and the message differs from the
// one for a missing digest.
TEST_F(PreferencesTest, AMissingSavedGameIsAnError) {
    EXPECT_EQ(savedGameError(), "could not find the last saved game!");
}

TEST_F(PreferencesTest, UnreadableFilesStartEmptyAndAreKeptAsideBeforeTheFirstWrite) {
    zo::set<keys::Money>(90000LL, 0u);
    zo::set<keys::Difficulty>(3);
    const std::string good = readRaw();

    // Each case below is made from this valid file or replaces it whole. The values in it, 90000
    // and 3, differ from the defaults, so a value that slipped through would show.
    std::string flippedFirst = good;
    flippedFirst[0] = flippedFirst[0] == 'f' ? 'e' : 'f'; // breaks the opening brace
    std::string shortKey = good;

    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"a flipped digit", flippedFirst},
        {"a truncated file", good.substr(0, good.size() / 2)},
        {"odd length", good.substr(0, good.size() - 1)},
        {"not hexadecimal", std::string(good.size(), 'z')},
        {"plain JSON", "{\"7\":\"2\"}"},
    };
    for (const auto& c : cases) {
        writeRaw(c.content);
        // Frees the unnumbered name for this round; with the last round's copy still there, the
        // new one would be given a number.
        std::filesystem::remove(path() + Preferences::kBadFileSuffix);
        restart();
        EXPECT_EQ(zo::get<keys::Money>(0u), 50000) << c.what;
        EXPECT_EQ(zo::get<keys::Difficulty>(), 1u) << c.what;
        EXPECT_EQ(readRaw(), c.content) << c.what << ": reading changes nothing";

        zo::set<keys::BetLevel>(2);
        EXPECT_EQ(readRaw(path() + Preferences::kBadFileSuffix), c.content) << c.what;
        // The new file starts from nothing and holds just the member set now; no part of the
        // unreadable one is carried over.
        EXPECT_EQ(decodedFile(), (nlohmann::json{{"11", "2"}})) << c.what;
    }
}

// The contents stay the same and the configured key changes. The file can then no longer be
// decoded, so it is treated like a damaged one: defaults are answered, and the old bytes are kept
// aside before the first write.
TEST_F(PreferencesTest, AnotherFileKeyMakesTheFileUnreadable) {
    zo::set<keys::Money>(90000LL, 0u);
    const std::string written = readRaw();
    nlohmann::json config = {{"save", {{"fileKey", std::string(44, 'k')}}}};
    ASSERT_TRUE(Config::getInstance().loadFromText(config.dump()));
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), 50000);
    zo::set<keys::Difficulty>(2);
    EXPECT_EQ(readRaw(path() + Preferences::kBadFileSuffix), written);
}

TEST_F(PreferencesTest, AStaleTemporaryFileFromACrashLeavesTheGoodFileInCharge) {
    zo::set<keys::Money>(65000LL, 0u);
    zo::set<keys::LuckyStar>(true);
    // The program died after writing half of the next version and before renaming it.
    const std::string temporary = path() + ".tmp-4242-0-0badc0de";
    // A piece of the valid file, as a write that stopped early would leave it.
    const std::string torn = readRaw().substr(0, 31);
    std::ofstream(temporary, std::ios::binary) << torn;
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), 65000);
    EXPECT_TRUE(zo::get<keys::LuckyStar>());

    zo::set<keys::GamesStarted>(4);
    EXPECT_EQ(readRaw(temporary), torn) << "another writer's file is never written through";
    // The real save was read whole, so the leftover beside it gives no reason to keep a copy.
    EXPECT_FALSE(exists(keptCopy(0)));
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), 65000);
    EXPECT_EQ(zo::get<keys::GamesStarted>(), 4);
}

// Holds every file this process writes to a few bytes, so a write fails part way, as on a full
// disk.
class FileSizeLimit {
  public:
    // Going over the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write returns an error instead. Lowering just the soft limit lets the
    // destructor raise it again without special rights.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the signal handler returns, since a write over the limit in
    // between would otherwise end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldFileAndTheNewValueInMemory) {
    zo::set<keys::Money>(65000LL, 0u);
    const std::string before = readRaw();
    {
        // Sixteen bytes are fewer than the encoded file needs. The limit ends with this block, so
        // later writes of the test process are not held back.
        FileSizeLimit full(16);
        zo::set<keys::Money>(80000LL, 0u);
        EXPECT_FALSE(Preferences::getInstance().flushPending()) << "the failure is reported";
    }
    EXPECT_EQ(zo::get<keys::Money>(0u), 80000);
    // This read would flush a pending change first, yet the old bytes are still there: the failed
    // write is not repeated by itself.
    EXPECT_EQ(readRaw(), before);
    // Counts the entries of the save folder; the one left is the save file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "the temporary file of the failed write is gone";
    // The 80000 lived in memory alone, so the restart goes back to the last amount that reached
    // the disk.
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), 65000);
}

TEST_F(PreferencesTest, ObserversRunAfterTheStoreAndReadTheNewValue) {
    std::vector<unsigned> seen;
    // Declared after the list its callback writes to, so it is destroyed first and the callback
    // cannot outlive the list.
    zo::DataHandler observer(zo::DataHandler::LowestPriority);
    observer.setCallback(
        zo::DataHandler::SavingCallback([&](unsigned key, const std::string&, const std::string&) {
            if (key == keys::BackgroundStyle::key) {
                // Reads the value back instead of using the callback's arguments, which shows that
                // the store is finished when observers run. The later change of the card face also
                // calls back but fails the key check, so the list stays at {2}.
                seen.push_back(zo::get<keys::BackgroundStyle>());
            }
        }));
    zo::set<keys::BackgroundStyle>(2);
    zo::set<keys::CardFaceStyle>(1);
    EXPECT_EQ(seen, std::vector<unsigned>{2});
    EXPECT_TRUE(errors.empty());
}

TEST_F(PreferencesTest, RemovalIsReportedAndChangesNothing) {
    zo::set<keys::Difficulty>(2);
    // Asks for the removal below the typed calls. The request is reported as an error and the
    // stored 2 stays.
    zo::detail::remove0(keys::Difficulty::key, "");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(zo::get<keys::Difficulty>(), 2u);
}

TEST_F(PreferencesTest, KeysOutsideTheTableAreNeitherStoredNorAnswered) {
    zo::set<zo::DataInfo<keys::kLastKey + 1, int>>(5);
    // A number without an entry in the table is refused just like one past the last key.
    zo::set<zo::DataInfo<30, int>>(5);
    EXPECT_FALSE(exists(path()));
    // Nobody answers: a programming error, reported, and the read goes on with zero.
    EXPECT_EQ((zo::get<zo::DataInfo<keys::kLastKey + 1, int>>()), 0);
    // The two sets are passed over silently; the one error comes from the read.
    EXPECT_EQ(errors.size(), 1u);
}

// Each damaged member falls back to its own default while its neighbours keep their values. "1r"
// is not taken as 1, "99999999999" does not fit the 32-bit difficulty, and "7" is no valid flag.
// The damage is logged and not reported as an error, because a player's disk can cause it.
TEST_F(PreferencesTest, AStoredValueThatDoesNotConvertReadsAsItsDefaultAndTheFileIsKept) {
    // One flipped bit turns "11" into "r"; the rest is what other damage leaves behind.
    const nlohmann::json damaged = {
        {"11", "r"},
        {"33", "1r"},
        {"34", "x"},
        {"32", "7"},
        {"7", "99999999999"},
        {"12___2", "abc"},
        {"8", ""},
        {"36", {"nested"}},
        {"5", "0"},
        {"12___0", moneyMember("70000")},
    };
    writeDocument(damaged);
    const std::string original = readRaw();
    restart();
    EXPECT_EQ(zo::get<keys::BetLevel>(), 0u);
    EXPECT_EQ(zo::get<keys::DailyRewardDay>(), 0);
    EXPECT_EQ(zo::get<keys::DailyRewardTime>(), kNow);
    EXPECT_TRUE(zo::get<keys::DailyRewardNeverCollected>());
    EXPECT_EQ(zo::get<keys::Difficulty>(), 1u);
    EXPECT_EQ(zo::get<keys::Money>(2u), 0);
    EXPECT_EQ(zo::get<keys::CurrentLanguage>(), Language::Vietnamese);
    EXPECT_EQ(zo::get<keys::GamesStarted>(), 0);
    EXPECT_FALSE(zo::get<keys::SoundEffectEnabled>()) << "sound members keep their values";
    EXPECT_EQ(zo::get<keys::Money>(0u), 70000);
    EXPECT_TRUE(errors.empty());
    for (const char* name : {"11", "33", "34", "32", "7", "12___2", "8", "36"}) {
        EXPECT_TRUE(logged("stored value of " + std::string(name) + " is damaged")) << name;
    }
    EXPECT_EQ(readRaw(), original) << "reading changes nothing";

    zo::set<keys::LuckyStar>(true);
    EXPECT_EQ(readRaw(keptCopy(0)), original);
    // The first write leaves the eight damaged members out: the two sound ones remain, joined by
    // the one just set.
    EXPECT_EQ(decodedFile(),
              (nlohmann::json{{"5", "0"}, {"12___0", moneyMember("70000")}, {"35", "1"}}));
    restart();
    EXPECT_EQ(zo::get<keys::BetLevel>(), 0u);
    // The last restart read a file without damage, so this write must not create a second copy.
    zo::set<keys::BetLevel>(2);
    EXPECT_FALSE(exists(keptCopy(1))) << "the mended file is sound";
}

// The outer document is valid JSON under the right encoding, so the nesting alone is at fault.
// Such depth could exhaust the stack of code that parses or frees it by recursion. Member 5 says
// "0", so sound effects reading as true proves that nothing was taken from the file.
TEST_F(PreferencesTest, AMemberNestedTooDeepMakesTheFileUnreadable) {
    constexpr std::size_t kDepth = 200000;
    const std::string deep =
        "{\"5\":\"0\",\"7\":" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    writeRaw(codec().encode(deep));
    const std::string original = readRaw();
    restart();
    EXPECT_TRUE(zo::get<keys::SoundEffectEnabled>()) << "nothing of the file is used";
    EXPECT_EQ(zo::get<keys::Difficulty>(), 1u);
    zo::set<keys::BetLevel>(2);
    frame();
    EXPECT_EQ(readRaw(keptCopy(0)), original);
    EXPECT_EQ(decodedFile(), (nlohmann::json{{"11", "2"}}));

    // A few levels, as no file of this program has, are refused the same way.
    writeRaw(codec().encode("{\"5\":\"0\",\"7\":[[[[[[[[[[\"1\"]]]]]]]]]]}"));
    restart();
    EXPECT_TRUE(zo::get<keys::SoundEffectEnabled>());
}

TEST_F(PreferencesTest, KeptCopiesAreNumberedAndNeverReplaced) {
    // Somebody's copy from before, under the second name.
    std::ofstream(keptCopy(1), std::ios::binary) << "older";
    // The three files go to the first free names in turn: the first to copy 0, the second past the
    // occupied copy 1 to copy 2, and the third to copy 3.
    const std::string contents[] = {"not a save file", "odd", std::string(64, 'z')};
    for (const auto& content : contents) {
        writeRaw(content);
        restart();
        zo::set<keys::Difficulty>(2);
    }
    EXPECT_EQ(readRaw(keptCopy(0)), contents[0]);
    EXPECT_EQ(readRaw(keptCopy(1)), "older");
    EXPECT_EQ(readRaw(keptCopy(2)), contents[1]);
    EXPECT_EQ(readRaw(keptCopy(3)), contents[2]);
    EXPECT_EQ(decodedFile(), (nlohmann::json{{"7", "2"}}));
}

TEST_F(PreferencesTest, ChangesWaitForTheFrameAndCoalesceIntoOneWrite) {
    zo::set<keys::Difficulty>(2);
    // This read pushes the difficulty out before the writes are counted, so the baseline below
    // does not miss it.
    const std::string before = readRaw();
    const std::size_t written = writesOnDisk();

    zo::set<keys::Money>(90000LL, 0u);
    zo::set<keys::Money>(91000LL, 0u);
    zo::set<keys::BetLevel>(3);
    zo::set<keys::LuckyStar>(true);
    EXPECT_EQ(readWithoutFlush(path()), before) << "nothing reaches the disk within the frame";
    EXPECT_EQ(zo::get<keys::Money>(0u), 91000) << "reads see the change at once";

    frame();
    // Four sets, two of them to the same money, end in one write, and the later amount of 91000 is
    // the one stored.
    EXPECT_EQ(writesOnDisk(), written + 1);
    const nlohmann::json document = decodedFile();
    EXPECT_EQ(document.at("12___0"), moneyMember("91000"));
    EXPECT_EQ(document.at("11"), "3");
    EXPECT_EQ(document.at("35"), "1");

    frame();
    EXPECT_EQ(writesOnDisk(), written + 1) << "a frame without changes writes nothing";
}

TEST_F(PreferencesTest, AFlushWritesWhatTheFrameHasNotAndACrashKeepsTheLastGoodFile) {
    zo::set<keys::Money>(90000LL, 0u);
    // The shell's quit and background paths go through the engine's file access.
    EXPECT_TRUE(stage::FileUtils::getInstance().flushPendingWrites());
    const std::string good = readWithoutFlush(path());
    EXPECT_EQ(decodedFile().at("12___0"), moneyMember("90000"));

    zo::set<keys::Money>(95000LL, 0u);
    // The program dies here, before its frame ends: the file is the last one written, whole.
    EXPECT_EQ(readWithoutFlush(path()), good);
    // The change was still waiting in memory, so an explicit flush writes it and answers true.
    EXPECT_TRUE(Preferences::getInstance().flushPending());
    EXPECT_EQ(decodedFile().at("12___0"), moneyMember("95000"));
}

} // namespace
} // namespace drel

namespace drel {
namespace {

// Runs the same test once for each kind of special file named at the bottom.
class SaveFileInPlaceTest : public testing::SaveFileFixture,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveFileInPlaceTest, ASaveFileThatIsNoRegularFileNeitherHangsNorStopsTheSaving) {
    // A FIFO would wait for a writer forever and /dev/zero would be read without end.
    if (std::string(GetParam()) == "fifo") {
        ASSERT_EQ(::mkfifo(path().c_str(), 0600), 0);
    } else {
        std::filesystem::create_symlink("/dev/zero", path());
    }
    restart();
    // The starting money shows that nothing was read from the special file and that start-up went
    // on.
    EXPECT_EQ(zo::get<keys::Money>(0u), 50000);
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(), [](const std::string& line) {
        return line.find("not a regular file") != std::string::npos;
    }));
    // Nothing of the player's is in such a file: the first write puts a real save there.
    zo::set<keys::Money>(70000LL, 0u);
    frame();
    readRaw();
    // symlink_status looks at the link and not at its target, so this passes only if the save
    // replaced the FIFO or link instead of writing through it.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path())));
    restart();
    EXPECT_EQ(zo::get<keys::Money>(0u), 70000);
}

// "fifo" is compared by name in the test, and any other value takes the symlink branch, so a new
// kind needs a branch of its own.
INSTANTIATE_TEST_SUITE_P(Kinds, SaveFileInPlaceTest, ::testing::Values("fifo", "zero-link"));

} // namespace
} // namespace drel
