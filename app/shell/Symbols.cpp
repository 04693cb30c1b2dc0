/*
 * Turns the symbol names used by the views into pictures. A name is looked up in one fixed table,
 * whose entry holds either a theme icon name or the path of one of the program's own images; the
 * entry becomes a QIcon, which is painted into a transparent image of the requested size. An
 * unknown name takes the same path and ends as an empty picture. The theme icons depend on
 * process-wide settings, so prepareIconTheme() has to run before the first picture is asked for.
 */
#include "shell/Symbols.h"

#include <QHash>
#include <QIcon>
#include <QPainter>

namespace daybrook {
namespace {

// File names are appended straight to this, so the closing slash is needed.
const QString kOwnImages = QStringLiteral(":/qt/qml/Daybrook/images/");

// Built on the first lookup and constant afterwards; the static is initialised once, even if two
// threads ask together.
const QHash<QString, SymbolIcon>& symbolTable() {
    static const QHash<QString, SymbolIcon> table = [] {
        // theme and own each fill one field and leave the other empty, which is how iconOf() tells
        // the two kinds apart.
        const auto theme = [](const char* name) {
            return SymbolIcon{QString::fromLatin1(name), QString()};
        };
        const auto own = [](const char* file) {
            return SymbolIcon{QString(), kOwnImages + QString::fromLatin1(file)};
        };
        // Names may share an icon: plus and plus.circle both give list-add-symbolic. Keep each key
        // unique, since QHash keeps the last value of a repeated one. A new own() entry also needs
        // its file among the program's resources.
        return QHash<QString, SymbolIcon>{
            {"calendar", theme("x-office-calendar-symbolic")},
            {"daybrook.calendar", own("daybrook.svg")},
            {"calendar.badge.minus", own("calendar.badge.minus.svg")},
            {"calendar.badge.clock", theme("alarm-symbolic")},
            {"chevron.left", theme("go-previous-symbolic")},
            {"chevron.right", theme("go-next-symbolic")},
            {"chevron.up.chevron.down", theme("pan-down-symbolic")},
            {"rectangle.split.3x1", own("rectangle.split.3x1.svg")},
            {"magnifyingglass", theme("edit-find-symbolic")},
            {"plus", theme("list-add-symbolic")},
            {"plus.circle", theme("list-add-symbolic")},
            {"plus.square.on.square", theme("edit-copy-symbolic")},
            {"minus", theme("list-remove-symbolic")},
            {"minus.circle", theme("list-remove-symbolic")},
            {"sidebar.trailing", theme("sidebar-show-right-symbolic")},
            {"flag", own("flag.svg")},
            {"flag.fill", own("flag.fill.svg")},
            {"flag.slash", own("flag.slash.svg")},
            {"pencil", theme("document-edit-symbolic")},
            {"arrow.left.and.right", own("arrow.left.and.right.svg")},
            {"arrow.up.and.down", own("arrow.up.and.down.svg")},
            {"arrow.up.and.down.text.horizontal", own("arrow.up.and.down.text.horizontal.svg")},
            {"arrow.uturn.backward", theme("edit-undo-symbolic")},
            {"arrow.uturn.forward", theme("edit-redo-symbolic")},
            {"doc.on.doc", theme("edit-copy-symbolic")},
            {"doc.on.clipboard", theme("edit-paste-symbolic")},
            {"square.stack", own("square.stack.svg")},
            {"square.and.arrow.up", theme("document-send-symbolic")},
            {"xmark", theme("window-close-symbolic")},
            {"xmark.circle.fill", own("xmark.circle.fill.svg")},
            {"checkmark", theme("object-select-symbolic")},
            {"checkmark.circle.fill", theme("emblem-ok-symbolic")},
            {"circle", own("circle.svg")},
            {"circle.fill", own("circle.fill.svg")},
            {"repeat", theme("media-playlist-repeat-symbolic")},
            {"replace", theme("edit-find-replace-symbolic")},
            {"trash", theme("user-trash-symbolic")},
            {"info.circle", theme("dialog-information-symbolic")},
            {"info.circle.fill", theme("dialog-information-symbolic")},
            {"exclamationmark.circle", theme("dialog-error-symbolic")},
            {"exclamationmark.circle.fill", theme("dialog-error-symbolic")},
            {"exclamationmark.triangle", theme("dialog-warning-symbolic")},
            {"exclamationmark.triangle.fill", theme("dialog-warning-symbolic")},
            {"questionmark.circle.fill", theme("dialog-question-symbolic")},
            {"scope", theme("find-location-symbolic")},
            {"mappin.and.ellipse", theme("mark-location-symbolic")},
            {"sun.max", theme("weather-clear-symbolic")},
            {"sun.haze", theme("weather-fog-symbolic")},
            {"sun.dust", theme("weather-fog-symbolic")},
            {"sun.horizon", theme("weather-clear-symbolic")},
            {"sun.snow", theme("weather-snow-symbolic")},
            {"moon.fill", theme("weather-clear-night-symbolic")},
            {"moon.stars", theme("weather-clear-night-symbolic")},
            {"cloud", theme("weather-overcast-symbolic")},
            {"cloud.sun", theme("weather-few-clouds-symbolic")},
            {"cloud.moon", theme("weather-few-clouds-night-symbolic")},
            {"cloud.fog", theme("weather-fog-symbolic")},
            {"cloud.drizzle", theme("weather-showers-scattered-symbolic")},
            {"cloud.rain", theme("weather-showers-symbolic")},
            {"cloud.heavyrain", theme("weather-showers-symbolic")},
            {"cloud.sun.rain", theme("weather-showers-scattered-symbolic")},
            {"cloud.moon.rain", theme("weather-showers-scattered-symbolic")},
            {"cloud.sleet", theme("weather-snow-symbolic")},
            {"cloud.snow", theme("weather-snow-symbolic")},
            {"cloud.hail", theme("weather-snow-symbolic")},
            {"wind.snow", theme("weather-snow-symbolic")},
            {"cloud.bolt", theme("weather-storm-symbolic")},
            {"cloud.bolt.rain", theme("weather-storm-symbolic")},
            {"cloud.sun.bolt", theme("weather-storm-symbolic")},
            {"cloud.moon.bolt", theme("weather-storm-symbolic")},
            {"umbrella", theme("weather-showers-symbolic")},
            {"thermometer.sun", theme("weather-clear-symbolic")},
            {"thermometer.snowflake", theme("weather-snow-symbolic")},
        };
    }();
    return table;
}

// A theme name decides alone: when the theme lacks the icon, the resource is not tried.
QIcon iconOf(const SymbolIcon& symbol) {
    if (!symbol.themeName.isEmpty()) {
        return QIcon::fromTheme(symbol.themeName);
    }
    return QIcon(symbol.resource);
}

}  // namespace

// value() returns an entry with both fields empty for an unknown name.
SymbolIcon symbolIcon(const QString& symbol) {
    return symbolTable().value(symbol);
}

SymbolImageProvider::SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size,
                                         const QSize& requestedSize) {
    // Width and height fall back to 16 separately: a request of 24 by 0 gives 24 by 16, and an
    // unset size of -1 by -1 gives 16 by 16.
    const QSize wanted(requestedSize.width() > 0 ? requestedSize.width() : 16,
                       requestedSize.height() > 0 ? requestedSize.height() : 16);
    QImage image(wanted, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, which would show wherever the icon does not paint.
    image.fill(Qt::transparent);
    const QIcon icon = iconOf(symbolIcon(id));
    // Without an icon the image stays transparent. A null image would make Qt Quick report a
    // failed load.
    if (!icon.isNull()) {
        // The painter lives in this block so that it has finished before the image is returned.
        QPainter painter(&image);
        icon.paint(&painter, QRect(QPoint(), wanted));
    }
    if (size) {
        *size = wanted;
    }
    return image;
}

// These QIcon settings hold for the whole process. A picture already drawn is plain pixels and
// does not follow a later change.
void prepareIconTheme() {
    const QString shared = QStringLiteral("/usr/share/icons");
    // Appended, so folders already set are searched first, and checked, so a second call does not
    // add it twice.
    if (!QIcon::themeSearchPaths().contains(shared)) {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << shared);
    }
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

}  // namespace daybrook
