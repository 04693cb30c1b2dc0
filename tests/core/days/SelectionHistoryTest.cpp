/*
 * Drives a browser-like history of days: a list of entries and an index that goBack and goForward
 * move along it. A visit drops whatever lies ahead of the index and appends the day, and the limit
 * then trims the oldest entries. The tests read entries, index and current day to see that they
 * stay in step.
 */
#include "days/SelectionHistory.h"

#include <gtest/gtest.h>

namespace daybrook {
namespace {

const DayKey A{2024, 1, 1}, B{2024, 1, 2}, C{2024, 1, 3}, D{2024, 1, 4};

TEST(SelectionHistory, BackForwardAndBranching) {
    SelectionHistory history(A, 100);
    history.visit(B);
    history.visit(C);
    EXPECT_EQ(history.goBack(), B);
    EXPECT_EQ(history.goBack(), A);
    EXPECT_FALSE(history.canGoBack());
    // At the oldest entry the step gives no day and leaves the index alone, so the next goForward
    // still yields B.
    EXPECT_FALSE(history.goBack());
    EXPECT_EQ(history.goForward(), B);
    history.visit(D);
    EXPECT_FALSE(history.canGoForward());
    EXPECT_EQ(history.entries(), (std::vector<DayKey>{A, B, D}));
}

TEST(SelectionHistory, RevisitingCurrentDayChangesNothing) {
    SelectionHistory history(A, 100);
    history.visit(B);
    history.visit(C);
    history.goBack();
    const SelectionHistory before = history;
    history.visit(B);
    EXPECT_EQ(history, before);
    EXPECT_TRUE(history.canGoForward());
    // A visit is compared with the current entry alone, so A may stand in the list twice.
    history.visit(A);
    EXPECT_EQ(history.entries(), (std::vector<DayKey>{A, B, A}));
}

TEST(SelectionHistory, KeepsToItsLimit) {
    struct Case {
        int64_t limit;
        // A limit of 1 still keeps 2 entries, enough for one step back.
        int visits;
        std::size_t kept;
    } cases[] = {{1, 5, 2}, {2, 5, 2}, {3, 5, 3}, {100, 150, 100}};
    for (const Case& c : cases) {
        SelectionHistory history(A, c.limit);
        for (int i = 1; i <= c.visits; ++i) {
            history.visit(A.adding(i));
        }
        EXPECT_EQ(history.entries().size(), c.kept) << c.limit;
        EXPECT_EQ(history.current(), A.adding(c.visits));
        EXPECT_EQ(history.index(), static_cast<int64_t>(c.kept) - 1);
    }
    SelectionHistory three(A, 3);
    three.visit(B);
    three.visit(C);
    three.visit(D);
    EXPECT_EQ(three.entries(), (std::vector<DayKey>{B, C, D}));
    EXPECT_EQ(three.index(), 2);
}

}  // namespace
}  // namespace daybrook
