/*
 * Checks how a folder of calendar files is loaded and saved, on real files in a temporary folder
 * made anew for each test. A test puts files in place with write, runs save or loadAll on a store
 * over folder(), and compares the outcome through read or, where nothing may change, through a
 * snapshot taken before and after. The refusals matter as much as the successes: a save that fails
 * has to leave the earlier file as it was.
 */
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "days/AppCalendar.h"
#include "days/FileAccess.h"
#include "days/Uuid.h"

namespace daybrook {
namespace {

namespace fs = std::filesystem;

class AppCalendarStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random part of the name keeps tests that run at the same time out of each other's
        // files.
        root_ = fs::temp_directory_path() / ("daysoff-" + makeUuidLowercase());
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // SetUp does not create this folder, so a test that has written nothing into it sees the store
    // start without one.
    fs::path folder() const { return root_ / "Daybrook" / "Calendars"; }

    void write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the store looks at it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string read(const fs::path& path) { return readWholeFile(path).value_or("<missing>"); }

    // Every item under the test's root with its size and, unless large, its content, to
    // show what a call touched.
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> items;
        for (const auto& item : fs::recursive_directory_iterator(root_)) {
            std::string& seen = items[fs::relative(item.path(), root_).string()];
            // The link check comes first because is_regular_file follows links and would report a
            // link to a file as a file.
            if (item.is_symlink() || !item.is_regular_file()) {
                seen = "<not a file>";
            } else {
                seen = std::to_string(item.file_size()) + " bytes";
                // Larger files are recorded by size alone, which spares reading the 100 MiB file
                // of one test into memory.
                if (item.file_size() < (1u << 20)) {
                    seen += ": " + read(item.path());
                }
            }
        }
        return items;
    }

    static AppCalendar calendar(const std::string& id, const std::string& name = "") {
        AppCalendar made(id, name, DayEffect::off());
        made.add("Trip", {2024, 5, 1}, {2024, 5, 3}, "E1");
        return made;
    }

    fs::path root_;
};

// The files are written out of order and come back sorted by name. The extension must match in
// case, so d.JSON is passed over like c.txt, while the folder e.json is listed as unreadable
// instead of being left out.
TEST_F(AppCalendarStoreTest, LoadsJsonFilesByNameAndFolderAsUnreadable) {
    const std::string home = *calendar("home").encoded();
    write(folder() / "b.json", home);
    write(folder() / "a.json", home);
    write(folder() / "c.txt", home);
    write(folder() / "d.JSON", home);
    fs::create_directories(folder() / "e.json");

    const std::vector<StoredCalendar> stored = AppCalendarStore(folder()).loadAll();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], (StoredCalendar{"a.json", AppCalendarLoad::loaded(calendar("home"))}));
    EXPECT_EQ(stored[1].fileName, "b.json");
    EXPECT_TRUE(stored[1].load.asLoaded());
    EXPECT_EQ(stored[2], (StoredCalendar{"e.json", AppCalendarLoad::unreadable()}));
}

TEST_F(AppCalendarStoreTest, AFileNamedOnlyByTheExtensionIsLoaded) {
    const AppCalendarStore store(folder());
    ASSERT_TRUE(store.save(calendar("home"), ".json", std::nullopt));
    EXPECT_EQ(store.loadAll(), std::vector<StoredCalendar>{(StoredCalendar{
                                   ".json", AppCalendarLoad::loaded(calendar("home"))})});
}

TEST_F(AppCalendarStoreTest, BadFilesAreUnreadableAndOthersStillLoad) {
    const std::string good = *calendar("good").encoded();
    write(folder() / "1-truncated.json", good.substr(0, good.size() / 2));
    write(folder() / "2-latin1.json",
          "{\"format\":\"daybrook.calendar\",\"version\":1,\"id\":\"a\","
          "\"name\":\"caf\xE9\"}");
    write(folder() / "3-deep.json", std::string(1 << 20, '[') + std::string(1 << 20, ']'));
    // The length is given because the bytes begin with a zero, at which a plain C string would end
    // and leave an empty file.
    write(folder() / "4-binary.json", std::string("\0\x01\xFF\xFE", 4));
    write(folder() / "5-empty.json", "");
    {
        std::ofstream(folder() / "6-huge.json") << "";
        // Extending the file gives it its size without building 100 MiB of content in the test.
        fs::resize_file(folder() / "6-huge.json", 100u << 20);
    }
    // This file has no id either, but its version is looked at first, so it counts as newer and
    // not as unreadable.
    write(folder() / "7-newer.json", R"({"format": "daybrook.calendar", "version": 3})");
    write(folder() / "8-good.json", good);
    const auto before = snapshot();

    const std::vector<StoredCalendar> stored = AppCalendarStore(folder()).loadAll();
    ASSERT_EQ(stored.size(), 8u);
    // The digits that begin the names fix the order, so indexes 0 to 5 are the six broken files.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(stored[i].load.isUnreadable()) << stored[i].fileName;
    }
    EXPECT_EQ(stored[6].load, AppCalendarLoad::newer(3));
    EXPECT_EQ(stored[7].load, AppCalendarLoad::loaded(calendar("good")));
    EXPECT_EQ(snapshot(), before) << "loading changes no file";
}

TEST_F(AppCalendarStoreTest, MissingFolderLoadsNothingAndFirstSaveCreatesIt) {
    const AppCalendarStore store(folder());
    EXPECT_TRUE(store.loadAll().empty());
    // Without a file name the store takes the calendar's id and adds .json.
    const auto saved = store.save(calendar("home"), std::nullopt, std::nullopt);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, "home.json");
    EXPECT_EQ(read(folder() / "home.json"), *calendar("home").encoded());

    // A given name wins over the id, and the file saved before stays. Both files then hold the id
    // home, and both still load.
    const auto renamed = store.save(calendar("home", "Work"), "work.json", std::nullopt);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(*renamed, "work.json");
    EXPECT_EQ(read(folder() / "work.json"), *calendar("home", "Work").encoded());
    EXPECT_EQ(read(folder() / "home.json"), *calendar("home").encoded());
    EXPECT_EQ(store.loadAll().size(), 2u);
}

TEST_F(AppCalendarStoreTest, UpgradeBackupIsMadeOnceAndOnlyOfAnExistingFile) {
    const AppCalendarStore store(folder());
    const std::string old = *calendar("home", "Old").encoded();
    write(folder() / "home.json", old);
    // The last argument is the version the calendar was upgraded from; it names the backup
    // home.json.v1.bak, which receives the file as it stood before this save.
    ASSERT_TRUE(store.save(calendar("home", "First"), "home.json", 1));
    EXPECT_EQ(read(folder() / "home.json.v1.bak"), old);
    EXPECT_EQ(read(folder() / "home.json"), *calendar("home", "First").encoded());

    // A second upgrade save must not copy again, or the backup would hold First and the content
    // from before the upgrade would be lost.
    ASSERT_TRUE(store.save(calendar("home", "Second"), "home.json", 1));
    EXPECT_EQ(read(folder() / "home.json.v1.bak"), old);
    EXPECT_EQ(read(folder() / "home.json"), *calendar("home", "Second").encoded());

    ASSERT_TRUE(store.save(calendar("fresh"), std::nullopt, 1));
    EXPECT_FALSE(fs::exists(folder() / "fresh.json.v1.bak"));
}

TEST_F(AppCalendarStoreTest, FailedEncodingLeavesTheFileAsItWas) {
    const AppCalendarStore store(folder());
    const std::string previous = *calendar("home").encoded();
    write(folder() / "home.json", previous);
    AppCalendar broken = calendar("home");
    // JSON has no way to write NaN, so encoding fails before there is anything to put into the
    // file.
    broken.extras.insert_or_assign("bad", JSONValue(std::nan("")));
    const auto saved = store.save(broken, std::nullopt, std::nullopt);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), AppCalendarStore::SaveError::unknownWriteFailure);
    EXPECT_EQ(read(folder() / "home.json"), previous);
    EXPECT_EQ(fs::directory_iterator(folder())->path().filename(), "home.json");
}

// Whatever is written must load again: a file that reads as unreadable would hide the
// calendar and, being unreadable, could never be saved over.
TEST_F(AppCalendarStoreTest, CalendarsThatWouldNotReadBackAreNotWritten) {
    const AppCalendarStore store(folder());
    const std::string previous = *calendar("home").encoded();
    write(folder() / "home.json", previous);
    AppCalendar oversized = calendar("home");
    // The blob alone is as long as byteLimit, so with the rest of the calendar around it the text
    // exceeds the limit.
    oversized.extras.insert_or_assign("blob", std::string(AppCalendar::byteLimit, 'x'));
    AppCalendar badID = calendar("home");
    badID.id = "home page";
    for (const AppCalendar& refused : {oversized, badID, calendar("")}) {
        const auto saved = store.save(refused, "home.json", std::nullopt);
        ASSERT_FALSE(saved) << refused.id;
        EXPECT_EQ(saved.error(), AppCalendarStore::SaveError::notReadableBack) << refused.id;
    }
    // Here the name would be derived from the empty id as .json, which is a loadable name, so it
    // is the id that must stop the save.
    EXPECT_FALSE(store.save(calendar(""), std::nullopt, std::nullopt));
    EXPECT_EQ(read(folder() / "home.json"), previous);
    EXPECT_EQ(store.loadAll().size(), 1u);
}

TEST_F(AppCalendarStoreTest, NamesOutsideTheFolderAreRefused) {
    write(root_ / "outside.json", "keep me");
    write(folder() / "home.json", "previous");
    // The saves below pass an upgrade version, so the comparison with this snapshot would also
    // reveal a backup made before the name was refused.
    const auto before = snapshot();
    const AppCalendarStore store(folder());
    for (const char* name :
         {"../outside.json", "../../escape.json", "sub/home.json", "", ".", "..", "/tmp/x.json"}) {
        const auto saved = store.save(calendar("home"), std::string(name), 1);
        ASSERT_FALSE(saved) << name;
        EXPECT_EQ(saved.error(), AppCalendarStore::SaveError::invalidFileName) << name;
    }
    // Names derived from an id are held to the same rule. These ids are not valid in a calendar
    // either, yet the error is invalidFileName, so the name is checked before the content.
    for (const char* id : {"../outside", "sub/x"}) {
        const auto saved = store.save(calendar(id), std::nullopt, 1);
        ASSERT_FALSE(saved) << id;
        EXPECT_EQ(saved.error(), AppCalendarStore::SaveError::invalidFileName) << id;
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AppCalendarStoreTest, LinksAtTheNameAreReplacedNotFollowed) {
    const std::string outside = *calendar("home", "Outside").encoded();
    write(root_ / "outside.json", outside);
    fs::create_directories(folder());
    // A save that wrote through this link would change outside.json, and a backup copied through
    // the dangling link below would create nowhere.bak. Neither may happen.
    fs::create_symlink(root_ / "outside.json", folder() / "home.json");
    fs::create_symlink(root_ / "nowhere.bak", folder() / "home.json.v1.bak");
    const AppCalendarStore store(folder());
    ASSERT_TRUE(store.save(calendar("home"), std::nullopt, 1));
    EXPECT_EQ(read(root_ / "outside.json"), outside);
    EXPECT_EQ(read(folder() / "home.json.v1.bak"), "<missing>") << "the link is left as it is";
    EXPECT_FALSE(fs::exists(root_ / "nowhere.bak"));
    EXPECT_FALSE(fs::is_symlink(folder() / "home.json"));
}

TEST_F(AppCalendarStoreTest, NewerAndUnreadableFilesAreNeverReplaced) {
    fs::create_directories(folder() / "folder.json" / "inner");
    write(folder() / "newer.json", R"({"format": "daybrook.calendar", "version": 2, "id": "x"})");
    write(folder() / "broken.json", "{\"format\": ");
    write(folder() / "empty.json", "");
    const auto before = snapshot();
    const AppCalendarStore store(folder());
    for (const char* name : {"folder.json", "newer.json", "broken.json", "empty.json"}) {
        // Both forms are tried because an upgrade save also handles a backup, and it must not get
        // past the protection that way.
        for (const std::optional<int64_t> upgradedFrom :
             {std::optional<int64_t>(), std::optional<int64_t>(1)}) {
            const auto saved = store.save(calendar("home"), std::string(name), upgradedFrom);
            ASSERT_FALSE(saved) << name;
            EXPECT_EQ(saved.error(), AppCalendarStore::SaveError::protectedFile) << name;
        }
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(AppCalendarStoreTest, EveryNameThatLoadsCanBeSavedBack) {
    const AppCalendarStore store(folder());
    // The names are unusual but legal on POSIX systems: two dots inside a name do not lead to the
    // parent folder, and a backslash is an ordinary character. The last has 250 + 5 = 255 bytes,
    // the usual maximum, so a temporary name made by lengthening it would not fit.
    for (const std::string& name : std::vector<std::string>{"team..2025.json", "back\\slash.json",
                                                            std::string(250, 'n') + ".json"}) {
        write(folder() / name, *calendar("home").encoded());
        const auto stored = store.loadAll();
        ASSERT_EQ(stored.size(), 1u) << name;
        AppCalendar loaded = stored.front().load.asLoaded()->calendar;
        loaded.rename("E1", "Holiday");
        const auto saved = store.save(loaded, name, std::nullopt);
        ASSERT_TRUE(saved) << name;
        EXPECT_EQ(*saved, name);
        EXPECT_EQ(read(folder() / name), *loaded.encoded()) << name;
        // Each round expects a single file in the folder.
        fs::remove(folder() / name);
    }
}

TEST_F(AppCalendarStoreTest, SavingKeepsAPrivateFilePrivateAndClearsOldLeftovers) {
    write(folder() / "home.json", *calendar("home").encoded());
    // If a save puts a new file in place of the old one, that file gets default permissions unless
    // the old ones are carried over.
    ASSERT_EQ(::chmod((folder() / "home.json").c_str(), 0600), 0);
    write(folder() / ".daybrook-0123456789abcdef.tmp", "half a calendar");
    // The leftover is dated back five minutes so that it does not look like the temporary file of
    // a save still under way.
    fs::last_write_time(folder() / ".daybrook-0123456789abcdef.tmp",
                        fs::file_time_type::clock::now() - std::chrono::minutes(5));
    const AppCalendarStore store(folder());
    ASSERT_TRUE(store.save(calendar("home", "Mine"), std::nullopt, std::nullopt));
    EXPECT_EQ(fs::status(folder() / "home.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1)
        << "the leftover is gone and the save left none";
}

TEST_F(AppCalendarStoreTest, FileSystemFailuresAreReported) {
    // A plain file where a parent folder is needed makes creating the folder fail, whatever rights
    // the test runs with.
    write(root_ / "file", "");
    const auto blocked = AppCalendarStore(root_ / "file" / "Calendars")
                             .save(calendar("home"), std::nullopt, std::nullopt);
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error(), AppCalendarStore::SaveError::folderNotCreated);

    // No file can be made in /proc, not even by root.
    const auto unwritable = AppCalendarStore("/proc/self").save(calendar("home"), std::nullopt, 1);
    ASSERT_FALSE(unwritable);
    EXPECT_EQ(unwritable.error(), AppCalendarStore::SaveError::writeFailed);

    // The backup's name is longer than a file name may be.
    const std::string longName = std::string(245, 'n') + ".json";
    write(folder() / longName, *calendar("home").encoded());
    const auto noBackup = AppCalendarStore(folder()).save(calendar("home", "New"), longName, 1);
    // The name has 250 bytes and .v1.bak adds 7, which exceeds 255. The backup has to succeed
    // before the calendar is replaced, so the old content is still there afterwards.
    ASSERT_FALSE(noBackup);
    EXPECT_EQ(noBackup.error(), AppCalendarStore::SaveError::backupNotCopied);
    EXPECT_EQ(read(folder() / longName), *calendar("home").encoded());
}

}  // namespace
}  // namespace daybrook
