/*
 * Declares the object that QML gives its parts to and reads the range section from, along with the
 * two free functions that do the counting and the length test. Part properties are written from
 * QML and notified by partsChanged; the computed ones are read-only and notified by changed. The
 * parts are not owned: they are held in QPointers, which turn null when a part is destroyed. The
 * private helpers build on each other, from hasParts() to range() to span().
 */
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "model/Selection.h"
#include "panel/DaySectionModel.h"

namespace daybrook {

// Pointers need no more than these declarations here, while the Q_MOC_INCLUDE lines give the full
// types to the code moc generates. Selection is included instead, because its nested DateRange
// cannot be declared ahead.
class CopyTexts;
class DayContext;
class DaysOff;
class DayTexts;
class Navigation;

// Ranges longer than this, counting both ends, are too long to flag.
inline constexpr int64_t kMaxFlaggedRangeDays = 366;

// The counts of a range of days: "Days", "Counting both ends" and "Weekdays only".
std::vector<FactLine> rangeFacts(const DayTexts& texts, const DaySpan& span);
// Takes the span in either direction; the limit itself, 366 days with both ends counted, still
// passes.
bool canFlagRange(const DaySpan& span);

// The selected range as its section counts it, with its actions; empty while there is none.
class RangeSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DaysOff.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff WRITE setDaysOff NOTIFY partsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY partsChanged)
    Q_PROPERTY(daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY partsChanged)
    // Only followed: a new focused day may bring a new range.
    Q_PROPERTY(
        daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY partsChanged)
    Q_PROPERTY(daybrook::Selection* selection READ selection WRITE setSelection NOTIFY partsChanged)
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY changed)
    Q_PROPERTY(QString startKey READ startKey NOTIFY changed)
    Q_PROPERTY(QString endKey READ endKey NOTIFY changed)
    // "Dec 15 → Dec 19".
    Q_PROPERTY(QString endsText READ endsText NOTIFY changed)
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    Q_PROPERTY(QString holidayExcludedText READ holidayExcludedText NOTIFY changed)
    Q_PROPERTY(QString holidayIncompleteText READ holidayIncompleteText NOTIFY changed)
    Q_PROPERTY(bool canFlag READ canFlag NOTIFY changed)
    Q_PROPERTY(QString copyText READ copyText NOTIFY changed)

public:
    explicit RangeSectionModel(QObject* parent = nullptr);

    DayContext* days() const { return days_; }
    // Null is a valid argument and detaches the part, after which the range reads as absent.
    void setDays(DayContext* days);
    DaysOff* daysOff() const { return daysOff_; }
    void setDaysOff(DaysOff* daysOff);
    DayTexts* texts() const { return texts_; }
    void setTexts(DayTexts* texts);
    CopyTexts* copyTexts() const { return copyTexts_; }
    void setCopyTexts(CopyTexts* copyTexts);
    Navigation* navigation() const { return navigation_; }
    // The one part whose absence does not empty the section.
    void setNavigation(Navigation* navigation);
    Selection* selection() const { return selection_; }
    void setSelection(Selection* selection);
    bool hasRange() const;
    QString startKey() const;
    QString endKey() const;
    QString endsText() const;
    QVariantList facts() const;
    QString holidayExcludedText() const;
    QString holidayIncompleteText() const;
    bool canFlag() const;
    QString copyText() const;

    // The invokables return nothing and do nothing without a selection; their effect shows through
    // the signals of the selection.
    Q_INVOKABLE void clearRange();
    Q_INVOKABLE void flagAllDays();
    Q_INVOKABLE void flagWeekdaysOnly();
    Q_INVOKABLE void removeFlags();

Q_SIGNALS:
    // For the part properties alone; partChanged() emits it together with changed.
    void partsChanged();
    void changed();

private:
    // The parts every text of the section reads.
    bool hasParts() const;
    // Empty both when nothing is selected and when a required part is missing; callers cannot tell
    // the two apart.
    std::optional<Selection::DateRange> range() const;
    // The counts between the two ends of range(), and empty whenever that is.
    std::optional<DaySpan> span() const;
    // To be called by a setter after its pointer has been replaced, since listeners read the parts
    // back at once.
    void partChanged();

    // A new part that the texts read must also be added to hasParts(), or the getters could use it
    // while it is null.
    QPointer<DayContext> days_;
    QPointer<DaysOff> daysOff_;
    QPointer<DayTexts> texts_;
    QPointer<CopyTexts> copyTexts_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
};

}  // namespace daybrook
