#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "days/DayKey.h"

namespace daybrook {

class CopyTexts;
class DayContext;
class DayTexts;
class DaysOff;
class Navigation;
class Selection;

// The commands of a day's context menu, which every calendar view and the panel show: the
// menu's items as they stand when it opens, and their actions on the model's parts. Each
// command does nothing, and the menu reads as empty, while a part it needs is missing.
class DayMenuCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/DaysOff.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff WRITE setDaysOff NOTIFY daysOffChanged)
    Q_PROPERTY(
        daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY copyTextsChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)

public:
    explicit DayMenuCommands(QObject* parent = nullptr);

    DayContext* days() const;
    void setDays(DayContext* days);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    Selection* selection() const;
    void setSelection(Selection* selection);
    DaysOff* daysOff() const;
    void setDaysOff(DaysOff* daysOff);
    CopyTexts* copyTexts() const;
    void setCopyTexts(CopyTexts* copyTexts);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);

    // The day menu of a day, as it stands when the menu opens: its flag item, whether it has
    // a day-off item and which, and whether it offers a range to the day.
    Q_INVOKABLE QVariantMap dayMenu(const QString& dayKey) const;
    Q_INVOKABLE void toggleFlagOn(const QString& dayKey);
    Q_INVOKABLE void editDayOffOn(const QString& dayKey);
    Q_INVOKABLE void extendRangeTo(const QString& dayKey);
    // Puts the day on the clipboard in the first of the user's copy formats.
    Q_INVOKABLE void copyDay(const QString& dayKey);

Q_SIGNALS:
    void daysChanged();
    void navigationChanged();
    void selectionChanged();
    void daysOffChanged();
    void copyTextsChanged();
    void textsChanged();

private:
    bool isFlagged(const DayKey& day) const;
    bool hasOwnDayOff(const DayKey& day) const;
    bool canEditDaysOff() const;
    // A key that is no day of the calendar gives none.
    std::optional<DayKey> dateOf(const QString& dayKey) const;

    QPointer<DayContext> days_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<DaysOff> daysOff_;
    QPointer<CopyTexts> copyTexts_;
    QPointer<DayTexts> texts_;
};

}  // namespace daybrook
