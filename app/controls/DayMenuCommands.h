#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "days/Instant.h"

namespace daybrook {

class AppModel;

// The commands of a day's context menu, which every calendar view and the panel show: the
// menu's items as they stand when it opens, and their actions on the model.
class DayMenuCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit DayMenuCommands(QObject* parent = nullptr);

    QObject* model() const;
    void setModel(QObject* model);

    // The day menu of a day, as it stands when the menu opens: its flag item, whether it has
    // a day-off item and which, and whether it offers a range to the day.
    Q_INVOKABLE QVariantMap dayMenu(const QString& dayKey) const;
    Q_INVOKABLE void toggleFlagOn(const QString& dayKey);
    Q_INVOKABLE void editDayOffOn(const QString& dayKey);
    Q_INVOKABLE void extendRangeTo(const QString& dayKey);
    // Puts the day on the clipboard in the first of the user's copy formats.
    Q_INVOKABLE void copyDay(const QString& dayKey);

Q_SIGNALS:
    void modelChanged();

private:
    bool hasOwnDayOff(Instant date) const;
    std::optional<Instant> dateOf(const QString& dayKey) const;

    QPointer<AppModel> model_;
};

}  // namespace daybrook
