#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace daybrook {

class AppModel;
Q_MOC_INCLUDE("model/AppModel.h")

// What a click on any view of a single day does, shared by every such view and by their
// accessible press action.
class DayGestures : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DayGestureActions)
    QML_SINGLETON

public:
    using QObject::QObject;

    // A plain click: toggles the day as a duplicate target while those are picked; otherwise
    // ends any range and selects the day, recording it in the history. The view stays where
    // it is.
    Q_INVOKABLE static void click(daybrook::AppModel* model, const QString& dayKey);
    // A shift-click stretches the range to the day.
    Q_INVOKABLE static void shiftClick(daybrook::AppModel* model, const QString& dayKey);
};

}  // namespace daybrook
