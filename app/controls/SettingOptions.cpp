/*
 * Builds the week start choices as value and title maps, pairing the raw stored value with a
 * translated title.
 */
#include "controls/SettingOptions.h"

#include <QVariantMap>

#include "days/ViewMode.h"

namespace daybrook {
namespace {

QVariantMap option(WeekStart value, const QString& title) {
    const std::string_view raw = rawValue(value);
    // The length is passed along because a string view need not end in a null character.
    return {{QStringLiteral("value"), QString::fromUtf8(raw.data(), qsizetype(raw.size()))},
            {QStringLiteral("title"), title}};
}

}  // namespace

SettingOptions::SettingOptions(QObject* parent) : QObject(parent) {}

QVariantList SettingOptions::weekStarts() {
    return {option(WeekStart::system, tr("System Setting")),
            option(WeekStart::sunday, tr("Sunday")), option(WeekStart::monday, tr("Monday"))};
}

}  // namespace daybrook
