/*
 * Reads the day of the month from a day key and writes it for the default locale: "2025-06-18"
 * gives 18.
 */
#include "model/ShellText.h"

#include <QLocale>

#include "days/DayKey.h"

namespace daybrook {

ShellText::ShellText(QObject* parent) : QObject(parent) {}

QString ShellText::dayNumber(const QString& dayKey) {
    const std::optional<DayKey> day = DayKey::parse(dayKey.toStdString());
    return day ? QLocale().toString(static_cast<int>(day->day())) : QString();
}

}  // namespace daybrook
