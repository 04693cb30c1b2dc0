#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace daybrook {

class Navigation;
class SchedulingPanel;
class Selection;
Q_MOC_INCLUDE("model/Navigation.h")
Q_MOC_INCLUDE("model/SchedulingPanel.h")
Q_MOC_INCLUDE("model/Selection.h")

// What a click on any view of a single day does, shared by every such view and by their
// accessible press action.
class DayGestureActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A plain click: toggles the day as a duplicate target while those are picked; otherwise
    // ends any range and selects the day, recording it in the history. The view stays where
    // it is.
    Q_INVOKABLE static void click(daybrook::SchedulingPanel* panel, daybrook::Selection* selection,
                                  daybrook::Navigation* navigation, const QString& dayKey);
    // A shift-click stretches the range to the day.
    Q_INVOKABLE static void shiftClick(daybrook::Selection* selection, const QString& dayKey);
};

}  // namespace daybrook
