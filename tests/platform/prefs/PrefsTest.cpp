/*
 * Tests a store of typed key and value preferences kept in an SQLite file, through the store
 * class, through a static facade and through a command-line entry point. Changes stay in memory
 * until they are flushed, so the tests often open a second store on the same folder to see what
 * really reached the disk. Each test works in a temporary folder of its own. Captured logs are
 * compared by count, because failures must be reported once and not on every frame. Two tests fork
 * a child process, one to drop root rights and one to be killed while it writes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

#include "app/PrefsCommand.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::PlayerPrefs;
using platform::PrefsStore;
using platform::PrefValue;
using railsite::test::Fixture;

namespace {

// Overwrites bytes of an existing file in place.
void WriteBytes(const std::string& path, const std::string& bytes, std::streamoff at) {
    // Opening for both reading and writing keeps the existing contents; output mode alone would
    // truncate the file. It also means the file must already exist.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives an empty string when the file cannot be opened.
std::string ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Gives each test an empty folder and the path the store's file will have in it. The file itself
// is not created here, so tests can put a damaged one in place first.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the string must be writable and holds the
        // real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "railsite-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = (fs::path(dir_) / PrefsStore::kFileName).string();
    }
    void TearDown() override {
        // The facade is static and outlives the test, so it is closed before its folder goes away;
        // otherwise values would carry over into the next test.
        PlayerPrefs::Close();
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir_, ec);
    }

    // Lists the files that a store has renamed because it could not use them. An empty result
    // means that nothing was judged damaged.
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-")) out.push_back(e.path());
        return out;
    }
    // Runs one command on the test's folder and returns its exit code, 0 for success. The output
    // strings are replaced, not appended to, so callers can reuse them in a loop.
    int Cli(const std::vector<std::string>& args, std::string* outText = nullptr,
            std::string* errText = nullptr) {
        std::ostringstream out, err;
        int rc = railsite::RunPrefsCommand(dir_, args, out, err);
        if (outText) *outText = out.str();
        if (errText) *errText = err.str();
        return rc;
    }

    std::string dir_;
    std::string file_;
};

TEST_F(PrefsTest, ValuesOfEveryTypeSurviveReopen) {
    // Picks values that are easily lost: the ends of the integer range, the largest finite float,
    // a denormal, infinity, and text with an inner nul, which needs the explicit length 3. SQL
    // text appears both as a value and as a key, so neither may be spliced into a statement. The
    // unicode literal is split because the letter e would otherwise be read as part of the hex
    // escape.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int zero", int32_t{0}},
        {"int max", int32_t{INT32_MAX}},
        {"int min", int32_t{INT32_MIN}},
        {"float tenth", 0.1f},
        {"float huge", 3.4028235e38f},
        {"float tiny", -1.0e-45f},
        {"float inf", std::numeric_limits<float>::infinity()},
        {"string empty", std::string()},
        {"string with nul", std::string("a\0b", 3)},
        {"string unicode", std::string("Stra\xc3\x9f"
                                       "e \xe2\x86\x92 \xf0\x9f\x9a\x82")},
        {"string sql", std::string("x'); DELETE FROM prefs; --")},
        {"', '1', '2'); --", std::string("key made of SQL")},
    };
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir_));
        for (auto& [key, value] : cases) {
            // Calls the setter that matches the type held by the variant, so every stored type is
            // written through its own method.
            if (auto* i = std::get_if<int32_t>(&value))
                store.SetInt(key, *i);
            else if (auto* f = std::get_if<float>(&value))
                store.SetFloat(key, *f);
            else
                store.SetString(key, std::get<std::string>(value));
        }
        // Retyped keys: the last type written wins.
        store.SetString("retyped", "was a string");
        // Must replace both the value and the type, leaving one entry and not one for each type.
        store.SetInt("retyped", 5);
        ASSERT_TRUE(store.Flush());
        // The file is read by a second store while the first is still open: Flush alone must suffice.
        PrefsStore reader;
        ASSERT_TRUE(reader.Open(dir_));
        for (auto& [key, value] : cases) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(reader.Get(key).has_value());
            // Variant equality compares the held type as well as the value, so an integer that
            // came back as a float would fail here.
            EXPECT_EQ(*reader.Get(key), value);
        }
        EXPECT_EQ(reader.GetInt("retyped"), 5);
        // The extra entry is the retyped key, counted once.
        EXPECT_EQ(reader.Entries().size(), cases.size() + 1);
    }
    LogCapture log;
    PrefsStore store;
    // Both earlier stores are gone by now, so this reads what is left after a full close.
    ASSERT_TRUE(store.Open(dir_));
    EXPECT_EQ(store.GetInt("int min"), INT32_MIN);
    // Absent keys and keys of another type read as the default.
    EXPECT_EQ(store.GetInt("string sql", 9), 9);
    EXPECT_EQ(store.GetInt("float tenth"), 0);
    // Types are not converted on reading: a stored integer asked for as a float gives the caller's
    // 2.5, not INT32_MAX as a float.
    EXPECT_EQ(store.GetFloat("int max", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("int zero", "d"), "d");
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_FALSE(store.HasKey("missing"));
    // An empty string is still a stored value, so HasKey tells it apart from an absent key,
    // although GetString returns the same text for both.
    EXPECT_TRUE(store.HasKey("string empty"));
    // Missing keys and mismatched types are ordinary cases and must not be logged.
    EXPECT_EQ(log.Errors() + log.Warnings(), 0);
}

TEST_F(PrefsTest, DeletesPersistAndDeleteAllThenSetKeepsOnlyNewKeys) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir_));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "three");
        ASSERT_TRUE(store.Flush());
        // The key is already on disk from the first flush, so this delete has to reach the file
        // and not just the memory copy. Deleting an absent key must not make the flush fail.
        store.DeleteKey("b");
        store.DeleteKey("never there");
        ASSERT_TRUE(store.Flush());
    }
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir_));
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetString("c"), "three");
        // Within one frame: erase everything, then write a key that existed before and a new one.
        store.DeleteAll();
        // The order within one flush matters: if the erase were applied after the writes, a and d
        // would be lost, and if it were dropped, c would survive.
        store.SetInt("a", 10);
        store.SetFloat("d", 4.5f);
        ASSERT_TRUE(store.Flush());
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir_));
    // Exactly a and d remain; c was erased and never written again.
    ASSERT_EQ(store.Entries().size(), 2u);
    EXPECT_EQ(store.GetInt("a"), 10);
    EXPECT_EQ(store.GetFloat("d"), 4.5f);
}

TEST_F(PrefsTest, ChangesReachTheFileOnlyAtFlushAndUnchangedFramesWriteNothing) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt("x", 1);
    {
        // A reader opened before the flush must not see x, although the writing store already
        // holds it.
        PrefsStore reader;
        ASSERT_TRUE(reader.Open(dir_));
        EXPECT_FALSE(reader.HasKey("x"));
    }
    ASSERT_TRUE(store.Flush());
    // In write-ahead mode a commit is appended to the -wal file, so its size shows whether
    // anything was written. The store stays open throughout, since SQLite normally removes that
    // file when the last connection closes.
    const std::string wal = file_ + "-wal";
    const auto walSize = fs::file_size(wal);
    const auto fileSize = fs::file_size(file_);
    ASSERT_GT(walSize, 0u);

    // A flush with nothing to do still reports success, and neither file may grow over 20 such
    // frames.
    for (int frame = 0; frame < 20; ++frame) {
        store.SetInt("x", 1);  // same value again: not a change
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(fs::file_size(wal), walSize);
    EXPECT_EQ(fs::file_size(file_), fileSize);

    // A real change must grow the log again, which proves that the size checks above can notice a
    // write.
    store.SetInt("x", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_GT(fs::file_size(wal), walSize);
}

// One way to spoil the store's file before it is opened. It gets the folder as well as the file,
// since one case first builds a real store there.
struct Damage {
    const char* name;
    std::function<void(const std::string& dir, const std::string& file)> apply;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }


class PrefsDamageTest : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

// Open must succeed on a bad file by moving it aside and starting empty, with one error that names
// the file. The second half reopens the folder to show that the replacement is an ordinary store.
TEST_P(PrefsDamageTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    GetParam().apply(dir_, file_);
    // Read before Open, because afterwards the bytes are under another name.
    const std::string damagedBytes = ReadBytes(file_);
    {
        LogCapture log;
        PrefsStore store;
        EXPECT_TRUE(store.Open(dir_));
        EXPECT_TRUE(store.Entries().empty());
        ASSERT_EQ(log.Errors(), 1);
        EXPECT_NE(log.Lines()[0].text.find(file_), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("moved"), std::string::npos) << log.Lines()[0].text;

        auto moved = MovedAside();
        ASSERT_FALSE(moved.empty());
        bool kept = false;
        // Several files may have been moved, for instance a log beside the main file, so it is
        // enough that one of them holds the original bytes.
        for (auto& p : moved) kept = kept || ReadBytes(p.string()) == damagedBytes;
        EXPECT_TRUE(kept) << "the damaged bytes are kept under the new name";

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Flush());
    }
    LogCapture log;
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir_));
    // The damage is dealt with once: the next open finds a good file and logs nothing.
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(store.GetInt("fresh"), 1);
    EXPECT_EQ(store.Entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PrefsDamageTest,
    ::testing::Values(
        Damage{"GarbageBytes",
               [](const std::string&, const std::string& file) {
                   // The bytes follow a fixed pattern, 11, 48, 85 and so on, so each run is the
                   // same, and they do not begin with SQLite's file header. The -wal file gets
                   // junk too, so neither file is usable.
                   std::string junk;
                   for (int i = 0; i < 8192; ++i) junk += static_cast<char>((i * 37 + 11) & 0xff);
                   std::ofstream(file, std::ios::binary) << junk;
                   std::ofstream(file + "-wal", std::ios::binary) << junk.substr(0, 1000);
               }},
        Damage{"OverwrittenPages",
               [](const std::string& dir, const std::string& file) {
                   {
                       // 300 values of 100 characters make at least 30,000 bytes, well over the
                       // 12,288 required below. The inner scope closes the store before the file
                       // is measured and overwritten.
                       PrefsStore store;
                       ASSERT_TRUE(store.Open(dir));
                       for (int i = 0; i < 300; ++i)
                           store.SetString("key" + std::to_string(i), std::string(100, 'v'));
                   }
                   ASSERT_GT(fs::file_size(file), 3 * 4096u);
                   // Overwrites bytes 4096 to 12287 and leaves the start of the file intact, so it
                   // still looks like a database and the damage lies further in. The size check
                   // above keeps the write inside the file.
                   WriteBytes(file, std::string(4096 * 2, '\xa5'), 4096);
               }},
        Damage{"ForeignTableLayout",
               [](const std::string&, const std::string& file) {
                   // A healthy database whose prefs table has other columns. SQLite itself finds
                   // nothing wrong, so the store has to compare the layout.
                   sqlite3* db = nullptr;
                   ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                   ASSERT_EQ(
                       sqlite3_exec(
                           db,
                           "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00')",
                           nullptr, nullptr, nullptr),
                       SQLITE_OK);
                   sqlite3_close(db);
               }},
        // Schema rows SQLite accepts and resolves, but a lookup by name and type does not find.
        Damage{"SchemaTypeSpelledTablE",
               [](const std::string&, const std::string& file) {
                   // Works on a copy, so the fixture stays as it is. The folder is new, and this
                   // overload of copy_file would throw if the target existed.
                   fs::copy_file(Fixture("prefs/prefs_schema_type_tablE.sqlite"), file);
               }},
        Damage{"SchemaNameStoredAsBlob",
               [](const std::string&, const std::string& file) {
                   fs::copy_file(Fixture("prefs/prefs_schema_name_blob.sqlite"), file);
               }},
        Damage{"TableNamedInCapitals",
               [](const std::string&, const std::string& file) {
                   // SQLite matches table names without regard to case, so a query on prefs would
                   // reach this table and its row. The store is still expected to set the file
                   // aside and start empty.
                   sqlite3* db = nullptr;
                   ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                   ASSERT_EQ(sqlite3_exec(db,
                                          "CREATE TABLE PREFS(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                          "value) WITHOUT ROWID; INSERT INTO PREFS VALUES('Coins', 0, 5)",
                                          nullptr, nullptr, nullptr),
                             SQLITE_OK);
                   sqlite3_close(db);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Open reports failure, yet the store must go on serving values from memory.
TEST_F(PrefsTest, UnwritableFolderLogsOnceAndKeepsWorkingInMemory) {
    // A regular file where a parent folder should be: unwritable even for root.
    std::ofstream(fs::path(dir_) / "blocker") << "x";
    const std::string dataDir = (fs::path(dir_) / "blocker" / "data").string();
    LogCapture log;
    PrefsStore store;
    EXPECT_FALSE(store.Open(dataDir));
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_NE(log.Lines()[0].text.find(dataDir), std::string::npos) << log.Lines()[0].text;

    // Each frame changes the value, so there is always something to write; even so, a hundred
    // flushes and a save must add no further error.
    for (int frame = 0; frame < 100; ++frame) {
        store.SetInt("frame", frame);
        store.Flush();
    }
    store.Save();
    EXPECT_EQ(store.GetInt("frame"), 99);
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(PrefsTest, ReadOnlyFolderStillServesStoredValuesFromMemory) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir_));
        // There is no Flush here, so leaving the scope has to save the value; the third check
        // below reads it back.
        store.SetInt("kept", 7);
    }
    // mkdtemp makes a folder that only its owner can enter, so read and enter rights are opened to
    // others for the child that runs as another user.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // Returns the number of the first check that failed, 0 when all held.
    auto check = [&]() -> int {
        // Uses plain return codes because the check may run in a forked child, where a failed
        // EXPECT would be recorded only in the child's own memory.
        LogCapture log;
        PrefsStore store;
        if (store.Open(dir_)) return 1;
        // A folder that cannot be written gives one error naming it, while the stored 7 must still
        // be readable and can be changed in memory.
        if (log.Errors() != 1 || log.Lines()[0].text.find(dir_) == std::string::npos) return 2;
        if (store.GetInt("kept") != 7) return 3;
        store.SetInt("kept", 8);
        for (int frame = 0; frame < 10; ++frame) store.Flush();
        if (store.GetInt("kept") != 8 || log.Errors() != 1) return 4;
        return 0;
    };
    // Root writes anywhere, so the check then runs in a child that has dropped to an ordinary user.
    if (geteuid() != 0) {
        // For an ordinary user, taking away the owner's write right is enough. It is given back
        // afterwards so that the teardown can empty the folder.
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_EQ(check(), 0);
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
        return;
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first, because after giving up the root user the process may no
        // longer change it. Code 77 lies outside the check's own 0 to 4 and marks a skipped test.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
        // _exit ends the child without returning into the test runner, so it does not run the
        // teardown on the folder it shares with the parent.
        _exit(check());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status is only meaningful when the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop to an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "first failed check";
}

TEST_F(PrefsTest, WriteBlockedByAnotherWriterIsRetriedQuietlyAndLandsLater) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // Holds the write lock on a second connection until the COMMIT below, so the store's flushes
    // cannot get through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store.SetInt("late", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());  // spaced out: skipped
    EXPECT_FALSE(store.Flush());  // tried again, quietly
    // Three failed calls leave a single error, and the value that is waiting can still be read
    // from memory.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_NE(log.Lines()[0].text.find(file_), std::string::npos);
    EXPECT_EQ(store.GetInt("late"), 2);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // With the lock gone, Save must write the value that is still pending and report success, with
    // no new error.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.Errors(), 1);
    PrefsStore reader;
    ASSERT_TRUE(reader.Open(dir_));
    EXPECT_EQ(reader.GetInt("late"), 2);
    EXPECT_EQ(reader.GetInt("kept"), 1);
}

TEST_F(PrefsTest, FacadeWorksInMemoryWithoutOpenAndPersistsAfterOpen) {
    // First uses the facade with no folder behind it: every call works on memory, and Flush and
    // Save must not log an error.
    LogCapture log;
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "crew");
    PlayerPrefs::Flush();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "crew");
    // The key exists but holds a string, so the integer getter returns its default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    PlayerPrefs::DeleteKey("level");
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());

    ASSERT_TRUE(PlayerPrefs::Open(dir_));
    PlayerPrefs::SetInt("level", 4);
    // Nothing was flushed after this change, so Close itself must write it; the reader below finds
    // 4 on disk.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);  // still readable after Close
    PrefsStore reader;
    ASSERT_TRUE(reader.Open(dir_));
    EXPECT_EQ(reader.GetInt("level"), 4);
    EXPECT_EQ(log.Errors(), 0);
}

// A kill at any moment: every finished frame is on disk, the frame in progress is all or nothing,
// and the file always opens cleanly. Several rounds so each kill also lands on a reopened file.
TEST_F(PrefsTest, KilledWriterLosesAtMostTheFrameInProgress) {
    // Starts below any possible frame, so the first round passes only if at least frame 0 was
    // committed.
    int lastFrame = -1;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!PlayerPrefs::Open(dir_)) _exit(3);
            // Continues after the last stored frame, so the keys run on without a gap over the
            // rounds. The loop has no end; only the kill stops it.
            for (int n = PlayerPrefs::GetInt("frame", -1) + 1;; ++n) {
                // Both keys belong to the same flush, so a reader must find either both or
                // neither. The parent uses this to spot a frame that was half written.
                PlayerPrefs::SetInt("k" + std::to_string(n), n);
                PlayerPrefs::SetInt("frame", n);
                PlayerPrefs::Flush();
            }
        }
        // Kill only once the child has started committing, so a slow start cannot pass for a loss.
        const std::string wal = file_ + "-wal";
        std::error_code ec;
        // Waits at most 1000 times 10 ms, about ten seconds, for the log file to gain content.
        for (int wait = 0; wait < 1000 && !(fs::exists(wal, ec) && fs::file_size(wal, ec) > 0); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The rounds wait 100, 170, 240 and 310 ms, so the kill falls at different moments of the
        // writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + 70 * round));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that could not open the store exits with code 3 and is caught here, instead of
        // passing for a killed writer.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited early with status " << WEXITSTATUS(status);

        LogCapture log;
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir_));
        // Recovery after a kill must be silent: no error, no warning and, as checked below, no
        // file moved aside.
        EXPECT_EQ(log.Errors() + log.Warnings(), 0);
        ASSERT_TRUE(store.HasKey("frame"));
        const int frame = store.GetInt("frame");
        // Each round must get further than the last, which shows that the child really resumed
        // from the recovered file.
        EXPECT_GT(frame, lastFrame);
        for (int n = 0; n <= frame; ++n) ASSERT_EQ(store.GetInt("k" + std::to_string(n), -1), n) << "k" << n;
        EXPECT_FALSE(store.HasKey("k" + std::to_string(frame + 1)));
        // Keys k0 to k of the last frame are frame + 1 entries, and the counter adds one more.
        // With frame 5 that is 6 + 1 = 7.
        EXPECT_EQ(store.Entries().size(), static_cast<size_t>(frame) + 2);
        EXPECT_TRUE(MovedAside().empty());
        lastFrame = frame;
    }
}

TEST_F(PrefsTest, CommandRoundTripsEachTypeAndListsSortedByKey) {
    struct Case {
        const char* key;
        const char* type;
        const char* input;
        const char* shown;
    };
    // Keys are out of order so that the listing has to sort them. The shown text is the normal
    // form of the input: 2.50 becomes 2.5, +7 becomes 7, and 0.1 prints as 0.1 without the float's
    // rounding digits.
    const Case cases[] = {
        {"b.int", "int", "-42", "-42"},      {"a.float", "float", "0.1", "0.1"},
        {"d.float", "float", "2.50", "2.5"}, {"c.string", "string", "two words\there", "two words\there"},
        {"e.int", "int", "+7", "7"},         {"f.string", "string", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::string out, err;
        ASSERT_EQ(Cli({"set", c.key, c.type, c.input}, &out, &err), 0) << err;
        EXPECT_EQ(out, "");
        // A leading prefs word is accepted here, while set above goes without it; both forms must
        // work.
        ASSERT_EQ(Cli({"prefs", "get", c.key}, &out, &err), 0) << err;
        EXPECT_EQ(out, std::string(c.shown) + "\n");
    }
    std::string out;
    ASSERT_EQ(Cli({"list"}, &out), 0);
    // Each line is key, type and value with tabs between. The value is printed as it is, so a tab
    // inside it stays and an empty string leaves the line ending in a tab.
    EXPECT_EQ(out,
              "a.float\tfloat\t0.1\n"
              "b.int\tint\t-42\n"
              "c.string\tstring\ttwo words\there\n"
              "d.float\tfloat\t2.5\n"
              "e.int\tint\t7\n"
              "f.string\tstring\t\n");
    {
        // Reads the values through the store to show that the command saved real typed values and
        // not their text. The scope closes it before the commands that delete.
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir_));
        EXPECT_EQ(store.GetFloat("a.float"), 0.1f);
        EXPECT_EQ(store.GetInt("b.int"), -42);
    }
    ASSERT_EQ(Cli({"delete", "b.int"}), 0);
    EXPECT_NE(Cli({"get", "b.int"}), 0);
    ASSERT_EQ(Cli({"clear"}), 0);
    ASSERT_EQ(Cli({"list"}, &out), 0);
    EXPECT_EQ(out, "");
}

TEST_F(PrefsTest, CommandRejectsBadUsageWithOneLineAndChangesNothing) {
    // Stores one known value first, so the listing at the end can show that none of the rejected
    // commands changed it or added a key.
    ASSERT_EQ(Cli({"set", "kept", "int", "1"}), 0);
    // Covers missing and surplus arguments, an unknown command and type, trailing characters, and
    // numbers out of range: 99999999999 does not fit 32 bits and 1e999 overflows a float. The last
    // case names an existing key, so a command that wrote before counting its arguments would be
    // noticed.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"frobnicate"},
        {"get"},
        {"get", "missing"},
        {"list", "extra"},
        {"delete"},
        {"set", "k", "int"},
        {"set", "k", "int", "12x"},
        {"set", "k", "int", "99999999999"},
        {"set", "k", "int", "1.5"},
        {"set", "k", "float", "abc"},
        {"set", "k", "float", "nan"},
        {"set", "k", "float", "1e999"},
        {"set", "k", "double", "1"},
        {"set", "kept", "int", "2", "3"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        std::string out, err;
        EXPECT_NE(Cli(args, &out, &err), 0);
        EXPECT_EQ(out, "");
        ASSERT_FALSE(err.empty());
        // The first newline must also be the last character, which means exactly one complete
        // line.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    std::string out;
    ASSERT_EQ(Cli({"list"}, &out), 0);
    EXPECT_EQ(out, "kept\tint\t1\n");
}

}  // namespace
