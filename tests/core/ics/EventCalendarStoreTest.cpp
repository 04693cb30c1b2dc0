/*
 * Runs EventCalendarStore on real files in a temporary folder that belongs to one test alone. Most
 * tests put raw bytes on disk with write(), call loadAll(), save() or deleteFile(), and then look
 * at the folder again, so both the returned value and the state of the disk are checked. The store
 * keeps to one folder: it lists the calendar files there, gives each a load verdict and turns
 * failed writes into named errors. A refused or failed call must leave the existing files as they
 * were.
 */
#include "ics/EventCalendarStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <chrono>
#include <fstream>

#include "DiskFault.h"
#include "days/FileAccess.h"
#include "days/Uuid.h"

namespace daybrook {
namespace {

namespace fs = std::filesystem;

class EventCalendarStoreTest : public testing::Test {
protected:
    // Only the paths are set here. The folder itself is not created, which the missing folder test
    // relies on; write() creates it when a test needs files.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("daybrook-store-" + makeUuidLowercase());
        folder_ = root_ / "Daybrook" / "Calendars";
    }
    // The overload with an error code does not throw, so a failed cleanup cannot turn into a test
    // failure.
    void TearDown() override {
        std::error_code error;
        fs::remove_all(root_, error);
    }

    // Binary mode keeps the CRLF line ends as given. The stream is a temporary that closes at the
    // end of the statement, so the bytes are on disk before the next call reads them.
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories(folder_);
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    fs::path root_;
    fs::path folder_;
};

// There is no X-DAYBROOK-ID line, so a loaded calendar has to get its identifier from elsewhere,
// such as the file name.
std::string calendarFile(const std::string& extra = "") {
    return "BEGIN:VCALENDAR\r\nNAME:Team\r\n" + extra + "END:VCALENDAR\r\n";
}

TEST_F(EventCalendarStoreTest, MissingFolderLoadsNothingAndFirstSaveCreatesIt) {
    const EventCalendarStore store(folder_);
    EXPECT_TRUE(store.loadAll().empty());
    const EventCalendar calendar("Work", EventColor("gold"));
    // Without a name the file is called after the calendar's identifier; with one, as below, the
    // given name wins over the identifier.
    const auto saved = store.save(calendar);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, calendar.id() + ".ics");
    EXPECT_EQ(readWholeFile(folder_ / *saved), calendar.encoded());
    const auto named = store.save(calendar, std::string("x.ics"));
    ASSERT_TRUE(named);
    EXPECT_EQ(*named, "x.ics");
    EXPECT_TRUE(fs::exists(folder_ / "x.ics"));
}

// The extension is matched without regard to case, so A.ICS counts and notes.json does not. Names
// sort by byte: "A" comes before "b", and "b.ics" before "broken.ics" because "." is lower than
// "r". A folder called sub.ics is still listed, as unreadable, and does not end the load.
TEST_F(EventCalendarStoreTest, LoadsCalendarFilesInNameOrderWithExpectedIdentifiers) {
    write("b.ics", calendarFile());
    write("A.ICS", calendarFile());
    write("notes.json", "{}");
    write("newer.ics", calendarFile("X-DAYBROOK-VERSION:3\r\n"));
    write("broken.ics", "BEGIN:VCALENDAR\r\n");
    fs::create_directories(folder_ / "sub.ics");
    const auto entries = EventCalendarStore(folder_).loadAll();
    std::vector<std::string> names;
    for (const auto& entry : entries) {
        names.push_back(entry.fileName);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"A.ICS", "b.ics", "broken.ics", "newer.ics", "sub.ics"}));
    EXPECT_EQ(entries[0].load.calendar()->id(), "A");
    EXPECT_EQ(entries[1].load.calendar()->id(), "b");
    EXPECT_EQ(entries[2].load, EventCalendarLoad::unreadable());
    EXPECT_EQ(entries[3].load, EventCalendarLoad::newer(3));
    EXPECT_EQ(entries[4].load, EventCalendarLoad::unreadable());
    EXPECT_EQ(readWholeFile(folder_ / "newer.ics"), calendarFile("X-DAYBROOK-VERSION:3\r\n"))
        << "reading changes nothing on disk";
}

TEST_F(EventCalendarStoreTest, UnreadableFileDoesNotStopTheOthers) {
    // A pipe cannot be read as a file, whoever runs the test (permissions do not stop root).
    write("open.ics", calendarFile());
    // Opening a pipe for reading normally waits until somebody writes to it, and nobody does here,
    // so loadAll() must give its verdict without such a wait. "locked.ics" sorts before "open.ics"
    // and is therefore entry 0.
    ASSERT_EQ(::mkfifo((folder_ / "locked.ics").c_str(), 0600), 0);
    const auto entries = EventCalendarStore(folder_).loadAll();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].load, EventCalendarLoad::unreadable());
    EXPECT_EQ(entries[1].load.kind(), EventCalendarLoad::Kind::ok);
}

TEST_F(EventCalendarStoreTest, DeleteRemovesOnlyThatFile) {
    write("a.ics", calendarFile());
    write("b.ics", calendarFile());
    const EventCalendarStore store(folder_);
    EXPECT_TRUE(store.deleteFile("a.ics"));
    EXPECT_FALSE(fs::exists(folder_ / "a.ics"));
    EXPECT_TRUE(fs::exists(folder_ / "b.ics"));
    // Deleting a file that is already gone is reported as an error, not taken as done.
    EXPECT_EQ(store.deleteFile("a.ics").error(), EventCalendarStoreError::removeFailed);
}

TEST_F(EventCalendarStoreTest, NamesOutsideTheFolderAreRefused) {
    write("inside.ics", calendarFile());
    fs::create_directories(root_ / "outside");
    std::ofstream(root_ / "outside" / "victim.ics") << "keep";
    const EventCalendarStore store(folder_);
    const EventCalendar calendar("Work", EventColor("gold"));
    for (const std::string name :
         {"../outside/victim.ics", "../../x.ics", "sub/x.ics", "..", ".", "", "/tmp/x.ics"}) {
        // The verdict is about the name, not the disk: "sub/x.ics" does not exist, yet deleting it
        // gives invalidFileName and not removeFailed.
        EXPECT_EQ(store.save(calendar, name).error(), EventCalendarStoreError::invalidFileName)
            << name;
        EXPECT_EQ(store.deleteFile(name).error(), EventCalendarStoreError::invalidFileName) << name;
    }
    EXPECT_EQ(readWholeFile(root_ / "outside" / "victim.ics"), "keep");
    EXPECT_TRUE(fs::exists(folder_ / "inside.ics"));
}

TEST_F(EventCalendarStoreTest, FailedSaveLeavesTheOldFile) {
    write("keep.ics", calendarFile());
    // A folder path that is a file cannot be created.
    const EventCalendarStore blocked(folder_ / "keep.ics" / "deeper");
    EXPECT_EQ(blocked.save(EventCalendar("x", EventColor("red"))).error(),
              EventCalendarStoreError::folderNotCreated);
    // The target name is taken by a folder, and the child keeps that folder from being empty, so a
    // file cannot simply take its place.
    fs::create_directories(folder_ / "taken.ics");
    std::ofstream(folder_ / "taken.ics" / "child") << "x";
    EXPECT_EQ(EventCalendarStore(folder_)
                  .save(EventCalendar("x", EventColor("red")), std::string("taken.ics"))
                  .error(),
              EventCalendarStoreError::writeFailed);
    EXPECT_EQ(readWholeFile(folder_ / "keep.ics"), calendarFile());
}

TEST_F(EventCalendarStoreTest, ASaveTheSystemRefusesNamesTheCause) {
    write("work.ics", calendarFile());
    const EventCalendarStore store(folder_);
    // Three causes have an error of their own. EIO stands for the rest, which fall back to
    // writeFailed.
    const std::vector<std::pair<int, EventCalendarStoreError>> cases{
        {ENOSPC, EventCalendarStoreError::diskFull},
        {EACCES, EventCalendarStoreError::noPermission},
        {EROFS, EventCalendarStoreError::readOnlyFolder},
        {EIO, EventCalendarStoreError::writeFailed},
    };
    for (const auto& [errorNumber, error] : cases) {
        // The fault object lives for one pass of the loop, so each error number is set up afresh.
        // It is still in scope when the old file is read back below.
        const faults::DiskFault fault(errorNumber);
        EXPECT_EQ(
            store.save(EventCalendar("x", EventColor("red")), std::string("work.ics")).error(),
            error)
            << errorNumber;
        EXPECT_EQ(readWholeFile(folder_ / "work.ics"), calendarFile());
    }
}

TEST_F(EventCalendarStoreTest, EveryNameThatLoadsCanBeSavedBack) {
    // Two dots inside a name are not a step to the parent folder, and a backslash is an ordinary
    // character on POSIX systems. The last name has 251 + 4 = 255 bytes, the usual limit for a
    // file name, so a temporary name made by adding a suffix to it would be too long.
    for (const std::string& name : std::vector<std::string>{"team..2025.ics", "back\\slash.ics",
                                                            std::string(251, 'n') + ".ics"}) {
        write(name, calendarFile());
        const auto entries = EventCalendarStore(folder_).loadAll();
        ASSERT_EQ(entries.size(), 1u) << name;
        EventCalendar calendar = *entries.front().load.calendar();
        calendar.setName("Renamed");
        const auto saved = EventCalendarStore(folder_).save(calendar, name);
        ASSERT_TRUE(saved) << name;
        EXPECT_EQ(*saved, name);
        EXPECT_EQ(readWholeFile(folder_ / name), calendar.encoded()) << name;
        // The next pass expects exactly one entry, so this file has to go first.
        fs::remove(folder_ / name);
    }
}

TEST_F(EventCalendarStoreTest, SavingKeepsAPrivateFilePrivateAndClearsOldLeftovers) {
    write("private.ics", calendarFile());
    ASSERT_EQ(::chmod((folder_ / "private.ics").c_str(), 0600), 0);
    const std::string leftover = "private.ics.tmp-0b1c2d3e-4f50-4a6b-8c7d-9e0f1a2b3c4d";
    write(leftover, "half a calendar");
    // The leftover is dated an hour back so that it counts as old and not as a write still under
    // way.
    fs::last_write_time(folder_ / leftover,
                        fs::file_time_type::clock::now() - std::chrono::hours(1));

    const EventCalendarStore store(folder_);
    EventCalendar calendar = *store.loadAll().front().load.calendar();
    EXPECT_FALSE(fs::exists(folder_ / leftover)) << "loading clears what a killed write left";
    calendar.setName("Mine");
    ASSERT_TRUE(store.save(calendar, std::string("private.ics")));
    struct stat status {};
    ASSERT_EQ(::stat((folder_ / "private.ics").c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions. A save that puts a new file in
    // place of the old one has to carry 0600 over, or others could read the calendar.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // One entry means that the save left no temporary file of its own behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace daybrook
