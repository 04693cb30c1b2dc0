/*
 * Checks the groundwork other code rests on: zone lookups and transitions, calendar arithmetic,
 * strict text parsing, UUID texts, and reading and replacing whole files. Instants are
 * milliseconds since 1970 in UTC, so the calendar tests can compare them directly or read them
 * back as components. The file tests work on the real disk in folders with a random name under the
 * temporary directory, which keeps parallel runs apart. Later ones share a fixture that creates
 * the folder, ages files and lists what is left.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <gtest/gtest.h>

#include "DiskFault.h"
#include "days/Calendar.h"
#include "days/FileAccess.h"
#include "days/Unicode.h"
#include "days/Uuid.h"

namespace daybrook {
namespace {

TEST(Zone, UnknownIdentifiersGiveNothing) {
    EXPECT_FALSE(Zone::named("Mars/Olympus"));
    EXPECT_FALSE(Zone::named(""));
    // ICU uses this identifier itself for a zone it can't recognise, so it has to be refused
    // although ICU knows the name.
    EXPECT_FALSE(Zone::named("Etc/Unknown"));
    const auto kolkata = Zone::named("Asia/Kolkata");
    ASSERT_TRUE(kolkata);
    EXPECT_EQ(kolkata->identifier(), "Asia/Kolkata");
    // India is 5 hours 30 minutes ahead: 5.5 * 3600 = 19800.
    EXPECT_EQ(kolkata->offsetSeconds(0), 19800);
}

TEST(Zone, TransitionsAroundBerlinSummerTime) {
    const Zone berlin = *Zone::named("Europe/Berlin");
    const Instant january2024 = 1704067200000.0;
    const auto next = berlin.nextTransition(january2024);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, 1711846800000.0);  // 2024-03-31T01:00Z
    EXPECT_EQ(berlin.offsetSeconds(*next), 7200);
    // The new offset holds from the transition instant itself; one millisecond earlier the old one
    // still applies.
    EXPECT_EQ(berlin.offsetSeconds(*next - 1), 3600);
    EXPECT_FALSE(Zone::gmt().nextTransition(january2024));
}

TEST(Calendar, AddingMonthsPinsToMonthEnd) {
    const Calendar calendar(*Zone::named("Asia/Tokyo"));
    const Instant january31 = *calendar.date(2024, 1, 31);
    // January 31 plus one month would be February 31, which is pinned to the 29th because 2024 is
    // a leap year.
    EXPECT_EQ(calendar.components(*calendar.adding(Calendar::Unit::month, 1, january31)).day, 29);
    // ICU takes 32-bit amounts. Cut to 32 bits, 2^40 would become 0 and return the date unchanged,
    // so an amount that doesn't fit has to give nothing.
    EXPECT_FALSE(calendar.adding(Calendar::Unit::day, 1LL << 40, january31));
    // Shows that the starting year is itself valid, so the failure below comes from the addition.
    ASSERT_TRUE(calendar.date(5700000, 1, 1));
    EXPECT_FALSE(calendar.adding(Calendar::Unit::year, 9999, *calendar.date(5700000, 1, 1)))
        << "ICU pins at its limit instead of failing";
}

TEST(Calendar, AddingDaysAcrossASkippedCalendarDay) {
    // Pacific/Apia went from 2011-12-29 straight to 2011-12-31.
    const Calendar apia(*Zone::named("Pacific/Apia"));
    const Instant december29 = *apia.date(2011, 12, 29, 10);
    // Amounts count calendar dates, the missing one included. From the 29th, +1 aims at the 30th
    // and lands on the 31st, +2 is the 31st as well, +3 is January 1, and a week is 29 + 7 = 36,
    // or January 5.
    struct Case {
        Calendar::Unit unit;
        int64_t value;
        int64_t month, day;
    } cases[] = {
        {Calendar::Unit::day, 1, 12, 31},  {Calendar::Unit::day, 2, 12, 31},
        {Calendar::Unit::day, 3, 1, 1},    {Calendar::Unit::weekOfYear, 1, 1, 5},
        {Calendar::Unit::day, -1, 12, 28},
    };
    for (const Case& c : cases) {
        const auto added = apia.adding(c.unit, c.value, december29);
        ASSERT_TRUE(added) << c.value;
        const Calendar::Components parts = apia.components(*added);
        EXPECT_EQ(parts.month, c.month) << c.value;
        EXPECT_EQ(parts.day, c.day) << c.value;
    }
    const Instant december31 = *apia.date(2011, 12, 31, 10);
    // Two dates back from the 31st is the 29th, although just 24 hours lie between the two
    // instants.
    EXPECT_EQ(apia.components(*apia.adding(Calendar::Unit::day, -2, december31)).day, 29);
}

// On a day whose clocks skip an hour, minutes elapsed since midnight run ahead of the wall
// clock; a time inside the gap takes the gap's end.
TEST(Calendar, WallClockTimesOnDaysOfZoneChanges) {
    const Calendar newYork(*Zone::named("America/New_York"));
    const Instant march9 = *newYork.date(2025, 3, 9, 12);
    const Instant november2 = *newYork.date(2025, 11, 2, 12);
    // The instant supplies the date and the minute count the time. On March 9 midnight is 05:00Z,
    // so adding 21:30 as 1290 elapsed minutes would give 02:30Z, an hour late; the wall clock
    // reading gives 01:30Z.
    const struct {
        Instant day;
        int64_t minuteOfDay;
        const char* expected;  // UTC
    } cases[] = {
        {march9, 21 * 60 + 30, "2025-03-10T01:30Z"},  // 21:30 EDT
        {march9, 60 + 59, "2025-03-09T06:59Z"},       // 01:59 EST
        {march9, 2 * 60, "2025-03-09T07:00Z"},        // skipped: 03:00 EDT
        {march9, 2 * 60 + 30, "2025-03-09T07:00Z"},   // skipped: 03:00 EDT
        {march9, 3 * 60, "2025-03-09T07:00Z"},       {march9, 0, "2025-03-09T05:00Z"},
        {november2, 60 + 30, "2025-11-02T05:30Z"},  // repeated: the first, in EDT
        {november2, 23 * 60, "2025-11-03T04:00Z"},
    };
    // A calendar built without a zone reads in UTC, which lets the result be compared with the
    // expected UTC text.
    const Calendar utc;
    for (const auto& c : cases) {
        const std::optional<Instant> found = newYork.atWallClock(c.day, c.minuteOfDay);
        ASSERT_TRUE(found) << c.expected;
        const Calendar::Components parts = utc.components(*found);
        char text[32];
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lldZ",
                      static_cast<long long>(parts.year), static_cast<long long>(parts.month),
                      static_cast<long long>(parts.day), static_cast<long long>(parts.hour),
                      static_cast<long long>(parts.minute));
        EXPECT_STREQ(text, c.expected) << c.minuteOfDay;
    }
    // Lord Howe moves its clocks by half an hour at 02:00.
    const Calendar lordHowe(*Zone::named("Australia/Lord_Howe"));
    const Instant october5 = *lordHowe.date(2025, 10, 5, 12);
    // 02:15 lies in the gap from 02:00 to 02:30, so it takes the gap's end. A fixed one-hour shift
    // would fail here.
    EXPECT_EQ(*lordHowe.atWallClock(october5, 2 * 60 + 15), *lordHowe.date(2025, 10, 5, 2, 30));
    // A day's minutes run from 0 to 1439. Both values just outside are refused rather than rolled
    // into a neighbouring day.
    EXPECT_FALSE(newYork.atWallClock(march9, -1));
    EXPECT_FALSE(newYork.atWallClock(march9, 24 * 60));
}

TEST(Calendar, LenientConstructionRollsOver) {
    const Calendar calendar;
    // Month 13 becomes January of the next year, and day 0 becomes the last day of the month
    // before.
    EXPECT_EQ(*calendar.date(2024, 13, 1), *calendar.date(2025, 1, 1));
    EXPECT_EQ(*calendar.date(2024, 3, 0), *calendar.date(2024, 2, 29));
    // Rolling over has a limit: a year that doesn't fit ICU's 32-bit fields gives nothing.
    EXPECT_FALSE(calendar.date(1LL << 40, 1, 1));
}

TEST(Calendar, WeekStartAndWeekendFollowSettingsAndLocale) {
    // Weekdays count from Sunday as 1 to Saturday as 7, so 2 starts the week on Monday. For
    // Thursday March 7 that is March 4; with Sunday first it is March 3.
    Calendar calendar(Zone::gmt(), "en_US", 2);
    const Instant thursday = *calendar.date(2024, 3, 7, 15);
    EXPECT_EQ(calendar.weekday(calendar.startOfWeek(thursday)), 2);
    calendar.setFirstWeekday(1);
    EXPECT_EQ(calendar.components(calendar.startOfWeek(thursday)).day, 3);
    EXPECT_TRUE(calendar.isWeekendWeekday(1));
    EXPECT_TRUE(calendar.isWeekendWeekday(7));
    EXPECT_FALSE(calendar.isWeekendWeekday(6));
    // Egypt's weekend is Friday and Saturday, so 6 is in it and Sunday isn't. The answer follows
    // the locale's region, not the first weekday.
    const Calendar egypt(Zone::gmt(), "ar_EG");
    EXPECT_TRUE(egypt.isWeekendWeekday(6));
    EXPECT_FALSE(egypt.isWeekendWeekday(1));
    EXPECT_EQ(Calendar::localeFirstWeekday("en_US"), 1);
    EXPECT_EQ(Calendar::localeFirstWeekday("de_DE"), 2);
}

TEST(Calendar, CopiesAreIndependent) {
    Calendar original(*Zone::named("Asia/Tokyo"));
    Calendar copy = original;
    // If both objects shared one underlying calendar, this call would move the original to GMT as
    // well. Instant 0 is 09:00 in Tokyo and 00:00 in GMT, so the hours tell them apart.
    copy.setZone(Zone::gmt());
    EXPECT_EQ(original.components(0).hour, 9);
    EXPECT_EQ(copy.components(0).hour, 0);
}

TEST(Unicode, StrictAsciiIntegers) {
    long long value = 0;
    // A leading plus and leading zeros are accepted, while a minus sign is refused below.
    EXPECT_TRUE(parseAsciiInteger(std::string_view("+0042"), value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(parseAsciiInteger(std::string_view("9223372036854775807"), value));
    // The long number is one above the largest 64-bit value, so overflow is refused instead of
    // wrapping. The last text is an Arabic-Indic one: a digit in Unicode, but not in ASCII.
    for (std::string_view text : {"", "+", "-1", " 1", "1 ", "9223372036854775808", "١"}) {
        EXPECT_FALSE(parseAsciiInteger(text, value)) << text;
    }
}

TEST(Unicode, TextHelpers) {
    // The ideographic space and the no-break space count as blanks at the ends; a line feed
    // doesn't, and inner spaces stay.
    EXPECT_EQ(trimmedBlanks("\t\u3000 a b\u00A0 "), "a b");
    EXPECT_EQ(trimmedBlanks("\na\n"), "\na\n");
    // Five code points make three graphemes: e with its combining accent, the two regional
    // indicators of the flag, and a.
    EXPECT_EQ(graphemeCount("e\u0301🇯🇵a"), 3u);
    EXPECT_EQ(composedNFC("e\u0301"), "é");
    // 0xC3 opens a two-byte sequence, so on its own it is cut off.
    EXPECT_FALSE(isValidUtf8("\xC3"));
    EXPECT_TRUE(isValidUtf8("日本"));
    // Converting doesn't fail on a bad byte but puts U+FFFD in its place; callers that must refuse
    // such text need isValidUtf8 first.
    EXPECT_EQ(toUtf8(toUnicode("\xFF")), "\uFFFD");
    // The ß becomes SS, so uppercasing can change the number of letters.
    EXPECT_EQ(uppercased("straße"), "STRASSE");
}

TEST(Uuid, VersionFourTexts) {
    const std::string upper = makeUuidUppercase();
    const std::string lower = makeUuidLowercase();
    ASSERT_EQ(upper.size(), 36u);
    // Index 14 is the version digit. Index 19 carries the variant, whose top bits 10 leave just 8,
    // 9, A or B.
    EXPECT_EQ(upper[14], '4');
    EXPECT_NE(std::string("89AB").find(upper[19]), std::string::npos);
    EXPECT_EQ(upper.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(lower.find_first_of("ABCDEF"), std::string::npos);
    EXPECT_NE(makeUuidLowercase(), lower);
}

TEST(FileAccess, AtomicWriteReplacesWholeFile) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("daybrook-" + makeUuidLowercase());
    // Neither folder exists yet, so the first write also has to create the parents.
    const auto file = folder / "nested" / "a.json";
    ASSERT_TRUE(writeFileAtomically(file, "first"));
    ASSERT_TRUE(writeFileAtomically(file, "second"));
    EXPECT_EQ(readWholeFile(file), "second");
    // A single entry after two writes shows that no temporary file stayed beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(readWholeFile(folder)) << "a folder is not a file";
    EXPECT_FALSE(readWholeFile(folder / "missing"));
    // "second" has six bytes. A file over the limit gives nothing at all, not its first three
    // bytes.
    EXPECT_FALSE(readWholeFile(file, 3)) << "larger than allowed";
    // The parent here is a regular file, so the folder for the target can't be created and the
    // write reports failure.
    EXPECT_FALSE(writeFileAtomically(file / "below-a-file", "x"));
    std::filesystem::remove_all(folder);
}

TEST(FileAccess, ReadingAPipeGivesNothingWithoutWaitingForAWriter) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("daybrook-" + makeUuidLowercase());
    std::filesystem::create_directories(folder);
    const auto pipe = folder / "a.json";
    // A plain blocking open of a pipe for reading waits until someone opens it for writing. Nobody
    // does here, so a reader that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(readWholeFile(pipe));
    // The check has to apply to what the link leads to: the link isn't a pipe, but opening it
    // would open one.
    std::filesystem::create_symlink(pipe, folder / "link.json");
    EXPECT_FALSE(readWholeFile(folder / "link.json"));
    std::filesystem::remove_all(folder);
}

TEST(FileAccess, PlainFileNames) {
    // Anything that stays inside the folder is a name: only a way out is refused.
    for (const char* name : {"a.json", "work-days_2.ics", ".hidden", "team..2025.ics",
                             "back\\slash.ics", "..\\x", "x..", "..."}) {
        EXPECT_TRUE(isPlainFileName(name)) << name;
    }
    for (const char* name : {"", ".", "..", "a/b", "../x", "/x"}) {
        EXPECT_FALSE(isPlainFileName(name)) << name;
    }
    // The length is given so that the view includes the NUL. A system call taking a C string would
    // stop there and see just "a".
    EXPECT_FALSE(isPlainFileName(std::string_view("a\0b", 3)));
}

// Gives each test an empty folder of its own and removes it with its contents afterwards, also
// when an assertion ends the test early.
class FileAccessFolder : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("daybrook-" + makeUuidLowercase());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Creates a file that looks `age` old. The time is set after the write, since writing would
    // bring it back to the present.
    void make(const std::string& name, std::chrono::seconds age) {
        const auto path = folder_ / name;
        ASSERT_TRUE(writeFileAtomically(path, "x"));
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::directory_iterator(folder_)) {
            found.push_back(item.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted to compare with a
        // fixed list.
        std::sort(found.begin(), found.end());
        return found;
    }

    static mode_t modeOf(const std::filesystem::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        // Drops the file type bits and keeps the permissions along with setuid, setgid and sticky.
        return status.st_mode & 07777;
    }

    std::filesystem::path folder_;
};

TEST_F(FileAccessFolder, ReplacementKeepsThePermissionsOfTheFileItReplaces) {
    const auto file = folder_ / "a.ics";
    // The mode is set with chmod, which ignores the umask. 0660 is the telling case: under a umask
    // of 022, a replacement created in the usual way and not adjusted would lose group write.
    for (const mode_t mode : {0600, 0640, 0604, 0660}) {
        ASSERT_TRUE(writeFileAtomically(file, "old"));
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(writeFileAtomically(file, "new"));
        EXPECT_EQ(modeOf(file), mode) << std::oct << mode;
        EXPECT_EQ(readWholeFile(file), "new");
    }
    // The umask can be read just by setting it, so it is swapped for a moment and put back at
    // once. With 022 the new file below gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(writeFileAtomically(folder_ / "new.ics", "x"));
    EXPECT_EQ(modeOf(folder_ / "new.ics"), 0666 & ~mask) << "a new file gets the usual mode";
}

// A write the system refuses keeps the old file whole, leaves no temporary file behind and
// names the cause the system gave.
TEST_F(FileAccessFolder, ARefusedWriteKeepsTheFileAndNamesTheCause) {
    struct Case {
        int errorNumber;
        WriteFailure cause;
    };
    const std::vector<Case> cases{
        {ENOSPC, WriteFailure::diskFull},     {EDQUOT, WriteFailure::diskFull},
        {EACCES, WriteFailure::noPermission}, {EPERM, WriteFailure::noPermission},
        {EROFS, WriteFailure::readOnly},      {EIO, WriteFailure::other},
    };
    const auto file = folder_ / "work.ics";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    for (const Case& refused : cases) {
        // The fault lasts for one pass of the loop. It must be gone before the write after the
        // loop, which has to succeed.
        const faults::DiskFault fault(refused.errorNumber);
        const WriteResult written = writeFileAtomically(file, "new");
        ASSERT_FALSE(written) << refused.errorNumber;
        EXPECT_EQ(written.error(), refused.cause) << refused.errorNumber;
        // errno still holds the refusal's number, so removing the temporary file must not leave
        // another value in it. It is checked before the reads below, which could change it.
        EXPECT_EQ(errno, refused.errorNumber);
        EXPECT_EQ(readWholeFile(file), "old");
        EXPECT_EQ(names(), std::vector<std::string>{"work.ics"}) << "no temporary file is left";
    }
    EXPECT_TRUE(writeFileAtomically(file, "new")) << "the disk works again";
}

// The real refusal, where the process is not allowed everything.
TEST_F(FileAccessFolder, AFolderWithoutWritePermissionIsNamed) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write any folder";
    }
    const auto file = folder_ / "work.ics";
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    // 0500 still allows listing and opening, so the old file stays readable, but no new entry can
    // be created. The mode is restored before the assertions, because otherwise a failed one would
    // leave TearDown a folder it can't empty.
    ASSERT_EQ(::chmod(folder_.c_str(), 0500), 0);
    const WriteResult written = writeFileAtomically(file, "new");
    ::chmod(folder_.c_str(), 0700);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), WriteFailure::noPermission);
    EXPECT_EQ(readWholeFile(file), "old");
}

TEST_F(FileAccessFolder, TemporaryNamesAreShortWhateverTheTarget) {
    // 255 bytes is the usual limit for one file name, so a temporary name formed by adding to the
    // target's name would be too long.
    const std::string longest(255, 'n');
    ASSERT_TRUE(writeFileAtomically(folder_ / longest, "x"));
    EXPECT_EQ(readWholeFile(folder_ / longest), "x");
    EXPECT_EQ(names(), std::vector<std::string>{longest}) << "no temporary file is left";
}

TEST_F(FileAccessFolder, OnlyOldLeftoversOfTheOwnPatternAreRemoved) {
    using std::chrono::seconds;
    // The other recognised pattern: the target's name, then .tmp- and a UUID. A name with that
    // ending but no valid UUID is kept.
    const std::string legacy = "a.ics.tmp-0b1c2d3e-4f50-4a6b-8c7d-9e0f1a2b3c4d";
    make(".daybrook-0123456789abcdef.tmp", seconds(120));
    make(legacy, seconds(3600));
    make(".daybrook-fedcba9876543210.tmp", seconds(5));  // a write still under way
    make(".daybrook-notreallyhex!!.tmp", seconds(120));
    make("a.ics.tmp-not-a-uuid", seconds(120));
    make("a.ics", seconds(120));
    const auto outside = folder_ / "outside";
    make("outside", seconds(120));
    // The link's name fits the pattern and its target is old enough, yet the link stays: matching
    // the name isn't sufficient, the entry itself must qualify.
    std::filesystem::create_symlink(outside, folder_ / ".daybrook-00000000000000aa.tmp");
    removeLeftoverTemporaries(folder_);
    EXPECT_EQ(names(),
              (std::vector<std::string>{
                  ".daybrook-00000000000000aa.tmp", ".daybrook-fedcba9876543210.tmp",
                  ".daybrook-notreallyhex!!.tmp", "a.ics", "a.ics.tmp-not-a-uuid", "outside"}));
    EXPECT_EQ(readWholeFile(outside), "x") << "a link's target is never touched";
}

TEST_F(FileAccessFolder, FilesOverTheLimitAreRefusedBeforeReading) {
    // Sparse: the size says it all, and reading it would take far more time than the test.
    const auto huge = folder_ / "huge.ics";
    make("huge.ics", std::chrono::seconds(0));
    // Extends the file to one byte over the limit without writing that much data.
    std::filesystem::resize_file(huge, kLargestReadableFile + 1);
    EXPECT_FALSE(readWholeFile(huge));
    EXPECT_FALSE(readWholeFile(huge, 1000));
}

}  // namespace
}  // namespace daybrook
