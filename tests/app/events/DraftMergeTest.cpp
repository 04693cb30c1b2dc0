/*
 * Checks the three-way merge of an event draft: the draft as opened, the user's version, and the
 * version now stored. DraftMerge::of compares them part by part and yields a merged draft with a
 * list of the parts in conflict; resolved then settles those parts for one side and leaves the
 * others alone. Fixed rows cover each part and outcome, two tests cover the times and mixed edits,
 * and a random test holds the same rules over many combinations. Drafts are made by giving a
 * common base numbered variants of its parts.
 */
#include <random>

#include <QtTest>

#include "TestRegistration.h"
#include "events/DraftMerge.h"

Q_DECLARE_METATYPE(daybrook::DraftPart)

using namespace daybrook;

namespace {

// Instants count milliseconds, so this is one hour.
constexpr Instant kMergeHour = 3600000;

// The base for every test. Location, notes, colour and repetition all start out filled, so that
// emptying one of them is a change.
EventDraft openedDraft() {
    EventDraft draft;
    draft.calendarID = "app:home";
    draft.title = "Review";
    draft.start = 1750000000000;
    draft.end = draft.start + kMergeHour;
    draft.location = "Room 1";
    draft.notes = "Agenda";
    draft.color = EventColor::palette().front();
    draft.repeatSetting = RepeatSetting::rule(
        RepeatSpec(RepeatSpec::Unit::week, 1, {}, {}, {}, RepeatSpec::End::afterCount(5), 2));
    return draft;
}

// The draft with one part given another value; `variant` picks which of several.
EventDraft changedPart(EventDraft draft, DraftPart part, int variant) {
    const std::string text = "changed " + std::to_string(variant);
    // Without a default, a part that has no case here returns the draft unchanged, and tests that
    // expect a change of it would fail.
    switch (part) {
        case DraftPart::calendar:
            draft.calendarID = "app:other" + std::to_string(variant);
            break;
        case DraftPart::title:
            draft.title = text;
            break;
        case DraftPart::time:
            // The shift is relative to the draft passed in, while the other parts are set
            // outright. Variant 1 moves the event an hour later; variant 6 moves it six hours and
            // makes it all-day. The length stays the same.
            draft.start += variant * kMergeHour;
            draft.end += variant * kMergeHour;
            draft.isAllDay = variant % 2 == 0;
            break;
        case DraftPart::location:
            // Multiples of 3 empty this part, as they do the notes, colour and repetition;
            // variants 3, 6 and 9 therefore all give the same value.
            draft.location = variant % 3 == 0 ? std::string() : text;
            break;
        case DraftPart::notes:
            draft.notes = variant % 3 == 0 ? std::string() : text;
            break;
        case DraftPart::color:
            // The remainder keeps the index within a palette of any size. The base holds index 0,
            // so variant 1 picks a neighbouring colour.
            draft.color =
                variant % 3 == 0
                    ? std::nullopt
                    : std::optional<EventColor>(EventColor::palette().at(
                          static_cast<std::size_t>(variant) % EventColor::palette().size()));
            break;
        case DraftPart::repeat:
            draft.repeatSetting =
                variant % 3 == 0
                    ? RepeatSetting::none()
                    : RepeatSetting::rule(RepeatSpec(RepeatSpec::Unit::day, variant, {}, {}, {},
                                                     RepeatSpec::End::never(), 2));
            break;
    }
    return draft;
}

// Uses the merge's own comparison, so the tests and the merge agree on when two values are the
// same.
bool samePartIn(DraftPart part, const EventDraft& a, const EventDraft& b) {
    return DraftMerge::samePart(part, a, b);
}

}  // namespace

class DraftMergeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each part on its own: who changed it decides, and only a change to different values on
    // both sides asks.
    void eachPartMergesOnItsOwn_data() {
        QTest::addColumn<DraftPart>("part");
        QTest::addColumn<int>("mine");        // 0: untouched, else the variant the user chose
        QTest::addColumn<int>("theirs");      // 0: unchanged, else the other program's variant
        QTest::addColumn<QString>("result");  // "base", "mine", "theirs" or "conflict"
        const std::pair<DraftPart, const char*> parts[] = {
            {DraftPart::calendar, "calendar"}, {DraftPart::title, "title"},
            {DraftPart::time, "time"},         {DraftPart::location, "location"},
            {DraftPart::notes, "notes"},       {DraftPart::color, "color"},
            {DraftPart::repeat, "repeat"}};
        for (const auto& [part, name] : parts) {
            // The names are captured by initialisers because C++17 doesn't let a lambda capture
            // structured bindings directly.
            const auto row = [&, part = part, name = name](const char* what) {
                // A pointer, since a plain return would copy the row and the values streamed into
                // it would miss the table. newRow copies the name, so the temporary text may go.
                return &QTest::newRow(qPrintable(QString("%1: %2").arg(name, what)));
            };
            *row("nobody changed it") << part << 0 << 0 << "base";
            *row("only elsewhere") << part << 0 << 1 << "theirs";
            *row("only mine") << part << 1 << 0 << "mine";
            *row("both to the same value") << part << 1 << 1 << "mine";
            *row("both, to different values") << part << 1 << 3 << "conflict";
        }
        // Emptied on one side: an empty value is a change like any other.
        QTest::newRow("location emptied elsewhere") << DraftPart::location << 0 << 3 << "theirs";
        // Variant 3 is the empty text and variant 1 is not, so the two sides disagree.
        QTest::newRow("location emptied by me, changed elsewhere")
            << DraftPart::location << 3 << 1 << "conflict";
        QTest::newRow("repetition ended elsewhere") << DraftPart::repeat << 0 << 3 << "theirs";
    }

    void eachPartMergesOnItsOwn() {
        QFETCH(DraftPart, part);
        QFETCH(int, mine);
        QFETCH(int, theirs);
        QFETCH(QString, result);
        const EventDraft base = openedDraft();
        const EventDraft myDraft = mine == 0 ? base : changedPart(base, part, mine);
        const EventDraft theirDraft = theirs == 0 ? base : changedPart(base, part, theirs);
        const DraftMerge merge = DraftMerge::of(base, myDraft, theirDraft);

        QCOMPARE(merge.conflicts.empty(), result != "conflict");
        // In a conflict the merged draft holds the user's value until an answer is given, so that
        // case falls to myDraft together with "mine".
        const EventDraft expected = result == "theirs" ? theirDraft
                                    : result == "base" ? base
                                                       : myDraft;
        QVERIFY(merge.merged == expected);
        // Every other part stays as it was.
        for (const DraftPart other : DraftMerge::kParts) {
            if (other != part) {
                QVERIFY(samePartIn(other, merge.merged, base));
            }
        }
        // Answering for the user changes nothing where there is no conflict: a part changed only
        // elsewhere keeps the stored value.
        QVERIFY(merge.resolved(true, theirDraft) == (result == "theirs" ? theirDraft : myDraft));
        if (result == "conflict") {
            QCOMPARE(merge.conflicts, std::vector<DraftPart>{part});
            // The whole draft equals theirs only because no other part differs between the two
            // sides.
            QVERIFY(merge.resolved(false, theirDraft) == theirDraft);
        }
    }

    // A start from one side and an end from the other would be nobody's event: the times are
    // one part.
    void theTimesAreOnePart() {
        const EventDraft base = openedDraft();
        EventDraft mine = base;
        // Mine moves only the end and theirs only the start. Merged field by field, the one-hour
        // event would last three hours, which neither side chose.
        mine.end += kMergeHour;
        EventDraft theirs = base;
        theirs.start -= kMergeHour;
        const DraftMerge merge = DraftMerge::of(base, mine, theirs);
        QCOMPARE(merge.conflicts, std::vector<DraftPart>{DraftPart::time});
        const EventDraft kept = merge.resolved(false, theirs);
        QCOMPARE(kept.start, theirs.start);
        QCOMPARE(kept.end, theirs.end);
    }

    // Keep Theirs settles only the parts both changed: the user's other changes are saved.
    void keepingTheirsKeepsMyOtherChanges() {
        const EventDraft base = openedDraft();
        // The title is changed on both sides, the notes only here and the location only in theirs,
        // so one merge holds all three cases.
        const EventDraft mine =
            changedPart(changedPart(base, DraftPart::title, 1), DraftPart::notes, 1);
        const EventDraft theirs =
            changedPart(changedPart(base, DraftPart::title, 2), DraftPart::location, 2);
        const DraftMerge merge = DraftMerge::of(base, mine, theirs);
        QCOMPARE(merge.conflicts, std::vector<DraftPart>{DraftPart::title});
        const EventDraft kept = merge.resolved(false, theirs);
        QCOMPARE(kept.title, theirs.title);
        QCOMPARE(kept.notes, mine.notes);
        QCOMPARE(kept.location, theirs.location);
        const EventDraft mineKept = merge.resolved(true, theirs);
        QCOMPARE(mineKept.title, mine.title);
        QCOMPARE(mineKept.location, theirs.location);
    }

    // Over random edits on both sides: a part the user did not touch keeps the value stored
    // now; a part only the user changed keeps the user's; exactly the parts both changed to
    // different values ask, and each answer takes its side's value for them.
    void untouchedPartsKeepTheStoredValue() {
        // A new seed for each run; it is printed with the round on failure, so putting it here
        // again repeats the same drafts.
        const unsigned seed = std::random_device()();
        std::mt19937 random(seed);
        // Kept by the caller's full expression: a pointer into a text made here would dangle.
        const auto message = [&](int round) {
            return QString("seed %1, round %2").arg(seed).arg(round).toLocal8Bit();
        };
        for (int round = 0; round < 4000; ++round) {
            EventDraft base = openedDraft();
            // The base itself varies, with variants 1 to 5, so a part may already be empty before
            // either side edits it.
            for (const DraftPart part : DraftMerge::kParts) {
                if (random() % 2) {
                    base = changedPart(base, part, static_cast<int>(random() % 5) + 1);
                }
            }
            EventDraft mine = base;
            EventDraft theirs = base;
            for (const DraftPart part : DraftMerge::kParts) {
                // Each side changes a part one time in three, with variants 6 to 9. Both may land
                // on the same value: 6 and 9 each empty the location, which is no conflict.
                if (random() % 3 == 0) {
                    mine = changedPart(mine, part, static_cast<int>(random() % 4) + 6);
                }
                if (random() % 3 == 0) {
                    theirs = changedPart(theirs, part, static_cast<int>(random() % 4) + 6);
                }
            }
            const DraftMerge merge = DraftMerge::of(base, mine, theirs);
            for (const DraftPart part : DraftMerge::kParts) {
                // Measured from the values, not from whether changedPart ran: an edit with variant
                // 6 on a location already emptied by variant 3 leaves it untouched.
                const bool touched = !samePartIn(part, base, mine);
                const bool elsewhere = !samePartIn(part, base, theirs);
                const bool conflict = touched && elsewhere && !samePartIn(part, mine, theirs);
                const bool asked = std::find(merge.conflicts.begin(), merge.conflicts.end(),
                                             part) != merge.conflicts.end();
                QVERIFY2(asked == conflict, message(round).constData());
                QVERIFY2(samePartIn(part, merge.resolved(false, theirs),
                                    touched && !conflict ? mine : theirs),
                         message(round).constData());
                QVERIFY2(samePartIn(part, merge.resolved(true, theirs), touched ? mine : theirs),
                         message(round).constData());
            }
        }
    }
};

DAYBROOK_GUILESS_TEST(DraftMergeTest)
#include "DraftMergeTest.moc"
