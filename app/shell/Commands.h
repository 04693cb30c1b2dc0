#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "days/Instant.h"
#include "days/ViewMode.h"

namespace daybrook {

class AppModel;

// The menu commands of the main window and the toolbar's twins of them: one object gives every
// title that changes, every enabled state and every check, and runs every action on the model.
// It keeps no state of its own; `changed` fires whenever anything it reports may differ.
class Commands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)

    Q_PROPERTY(QString flagTitle READ flagTitle NOTIFY changed)
    Q_PROPERTY(QString dayOffTitle READ dayOffTitle NOTIFY changed)
    Q_PROPERTY(bool canEditDaysOff READ canEditDaysOff NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    Q_PROPERTY(bool timelineEnabled READ timelineEnabled NOTIFY changed)
    Q_PROPERTY(bool rowHeightEnabled READ rowHeightEnabled NOTIFY changed)
    Q_PROPERTY(bool adjacentMonthsEnabled READ adjacentMonthsEnabled NOTIFY changed)
    Q_PROPERTY(bool calendarDisplayEnabled READ calendarDisplayEnabled NOTIFY changed)
    Q_PROPERTY(bool viewOptionsEnabled READ viewOptionsEnabled NOTIFY changed)

    Q_PROPERTY(QVariantList modes READ modes CONSTANT)
    Q_PROPERTY(QVariantList dayLayouts READ dayLayouts CONSTANT)
    Q_PROPERTY(QVariantList weekLayouts READ weekLayouts CONSTANT)
    Q_PROPERTY(QVariantList rowHeights READ rowHeights CONSTANT)
    Q_PROPERTY(QVariantList adjacentMonthStyles READ adjacentMonthStyles CONSTANT)

public:
    explicit Commands(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);

    QString flagTitle() const;
    QString dayOffTitle() const;
    bool canEditDaysOff() const;
    bool canGoBack() const;
    bool canGoForward() const;
    bool timelineEnabled() const;
    bool rowHeightEnabled() const;
    bool adjacentMonthsEnabled() const;
    bool calendarDisplayEnabled() const;
    bool viewOptionsEnabled() const;

    // The view modes in the order of the menu and the toolbar (the list first), each with
    // its title and its Ctrl+digit shortcut, the digit being the mode's place in ViewMode.
    static QVariantList modes();
    static QVariantList dayLayouts();
    static QVariantList weekLayouts();
    // "Smallest" … "Largest", the value being the level 0 … 4.
    static QVariantList rowHeights();
    static QVariantList adjacentMonthStyles();
    static QString shortcutOf(ViewMode mode);

    Q_INVOKABLE void newEvent();
    Q_INVOKABLE void importCalendar();
    Q_INVOKABLE void openCalendars();
    Q_INVOKABLE void openCalendarSets();
    Q_INVOKABLE void openDaysOff();
    // Checks the clipboard's plain text like a pasted message; nothing without text.
    Q_INVOKABLE void pasteAndCheckDates();
    Q_INVOKABLE void toggleFlag();
    Q_INVOKABLE void editDayOff();
    // Turning the checked mode on again changes nothing.
    Q_INVOKABLE void chooseMode(const QString& mode);
    Q_INVOKABLE void today();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    Q_INVOKABLE void forward();
    Q_INVOKABLE void find();
    Q_INVOKABLE void goToSchedulingField();
    // Whether quitting now would lose an event being written, and so asks first.
    Q_INVOKABLE bool quitAsks() const;

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    bool focusDayFlagged() const;
    bool hasOwnDayOff(Instant date) const;

    QPointer<AppModel> model_;
};

}  // namespace daybrook
