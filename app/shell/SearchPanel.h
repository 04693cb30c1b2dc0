#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>

#include "ics/Occurrence.h"
#include "text/DateScanner.h"

namespace daybrook {

class AppModel;

// What one search run is for: the trimmed text (its first characters when long), the event data it
// searched and whether events were concealed. Any change of it searches again.
struct SearchKey {
    QString query;
    // Raised by every reload of the event window, so an event renamed or deleted elsewhere is
    // searched again even when the number of days with events stays the same.
    int revision = 0;
    bool concealed = false;
    bool operator==(const SearchKey&) const = default;
};

// The search of the scheduling column: one text read as a date ("Go to Date") and searched in
// the events around today ("Upcoming Events", "Past Events"). The text lives in the model's
// searchText; the search waits for a pause in typing, and the last results stay until the
// next run has completed.
class SearchPanel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SearchPanelModel)
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    Q_PROPERTY(QVariantList readings READ readingRows NOTIFY queryChanged)
    Q_PROPERTY(QVariantList upcoming READ upcomingRows NOTIFY resultsChanged)
    Q_PROPERTY(QVariantList past READ pastRows NOTIFY resultsChanged)
    // "No Results" or "Events Are Hidden" once the search for the current text completed with
    // nothing to show; empty otherwise.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY resultsChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY resultsChanged)
    // The UTF-16 units the field holds, and the note shown when only the text's first part is
    // searched.
    Q_PROPERTY(int fieldLengthLimit READ fieldLengthLimit CONSTANT)
    Q_PROPERTY(QString readLimitNote READ readLimitNote NOTIFY readLimitNoteChanged)

public:
    static constexpr int kSearchDelayMs = 180;
    static constexpr int kFocusDelayMs = 550;
    static constexpr int kLimit = 80;

    explicit SearchPanel(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);

    SearchKey key() const;
    QString query() const { return key().query; }
    const std::vector<DateCandidate>& readings() const { return readings_; }
    const std::vector<Occurrence>& upcoming() const { return upcoming_; }
    const std::vector<Occurrence>& past() const { return past_; }
    QVariantList readingRows() const;
    QVariantList upcomingRows() const;
    QVariantList pastRows() const;
    QVariantList rows(const std::vector<Occurrence>& occurrences) const;
    QString emptyText() const;
    static int fieldLengthLimit();
    QString readLimitNote() const;
    bool searching() const { return searchTimer_.isActive(); }

    // Return in the field: to the first reading, the text kept; nothing without readings.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void acceptReading(int index);
    Q_INVOKABLE void openUpcoming(int index);
    Q_INVOKABLE void openPast(int index);
    // Runs the waiting search now (tests, and benchmarks of a whole run).
    void searchNow();

Q_SIGNALS:
    void modelChanged();
    void queryChanged();
    void resultsChanged();
    void readLimitNoteChanged();
    // The field should take the focus: the panel opened with no text.
    void focusRequested();

private:
    void keyMayHaveChanged();
    void readDates();
    void requestFocus();

    QPointer<AppModel> model_;
    SearchKey lastKey_;
    std::vector<DateCandidate> readings_;
    std::vector<Occurrence> upcoming_;
    std::vector<Occurrence> past_;
    // The query of the last completed (or cleared) search.
    QString searched_;
    QTimer searchTimer_;
    QTimer focusTimer_;
};

}  // namespace daybrook
