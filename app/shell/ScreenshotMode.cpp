#include "shell/ScreenshotMode.h"

#include <algorithm>
#include <cstdio>

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>

namespace daybrook {
namespace {

// Long enough for the month view's settling (0.15 s, then 0.5 s) and a search's pause.
constexpr int kSettleMs = 1500;

}  // namespace

QPalette darkPalette() {
    QPalette palette;
    const QColor window(0x24, 0x24, 0x26);
    const QColor base(0x1c, 0x1c, 0x1e);
    const QColor text(0xf2, 0xf2, 0xf7);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8e, 0x8e, 0x93));
    palette.setColor(QPalette::Highlight, QColor(0x0a, 0x84, 0xff));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x48, 0x48, 0x4a));
    palette.setColor(QPalette::Mid, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::Dark, QColor(0x10, 0x10, 0x12));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x70, 0x75));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x70, 0x75));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x70, 0x75));
    return palette;
}

namespace {

// Items made by loaders and repeaters are not their visual parents' QObject children, so the
// search follows the visual tree.
QQuickItem* findItem(QQuickItem* root, const QString& objectName) {
    if (root->objectName() == objectName) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, objectName)) {
            return found;
        }
    }
    return nullptr;
}

// Scrolls the flickable around the named item so that the item's top shows, as far as the
// content allows: sections low in a panel are otherwise out of the picture.
void revealItem(QQuickWindow& window, const QString& objectName) {
    QQuickItem* item = findItem(window.contentItem(), objectName);
    for (QQuickItem* outer = item ? item->parentItem() : nullptr; outer;
         outer = outer->parentItem()) {
        auto* content = outer->property("contentItem").value<QQuickItem*>();
        if (!outer->property("contentY").isValid() || !content) {
            continue;
        }
        const double top = item->mapToItem(content, QPointF(0, 0)).y() - 8;
        const double last = outer->property("contentHeight").toDouble() - outer->height();
        outer->setProperty("contentY", std::max(0.0, std::min(top, last)));
        return;
    }
}

// Opens the month view's menu of the day, under the pointer placed on the day's cell.
void openDayMenu(QQuickWindow& window, const QString& dayKey) {
    QQuickItem* monthView = findItem(window.contentItem(), QStringLiteral("monthView"));
    QQuickItem* cell = findItem(window.contentItem(), QStringLiteral("day-") + dayKey);
    if (!monthView || !cell) {
        qWarning("Screenshot: no month view with the day %s to open the menu of",
                 qPrintable(dayKey));
        return;
    }
    QCursor::setPos(window.screen(),
                    cell->mapToGlobal(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
    QMetaObject::invokeMethod(monthView, "openDayMenu", Q_ARG(QVariant, dayKey));
}

// The main window fills itself right after its first frame: its views and its settings
// window exist from then on.
void waitUntilFilled(QObject* main) {
    if (main->property("isFilled").toBool()) {
        return;
    }
    QEventLoop loop;
    QQmlProperty(main, QStringLiteral("isFilled")).connectNotifySignal(&loop, SLOT(quit()));
    QTimer::singleShot(kSettleMs, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

void applyLooksFromEnvironment() {
    if (qEnvironmentVariableIntValue("DAYBROOK_DARK") == 1) {
        QGuiApplication::setPalette(darkPalette());
    }
    // A blinking text cursor would be caught on or off at random: two runs of one screen
    // must give the same picture.
    if (!qEnvironmentVariable("DAYBROOK_SCREENSHOT").isEmpty()) {
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
}

void scheduleScreenshotFromEnvironment(QQmlApplicationEngine& engine) {
    const QString file = qEnvironmentVariable("DAYBROOK_SCREENSHOT");
    if (file.isEmpty() || engine.rootObjects().isEmpty()) {
        return;
    }
    QObject* main = engine.rootObjects().constFirst();
    auto* window = qobject_cast<QQuickWindow*>(main);
    // A window size of its own, "760x520", as the user could make it.
    const QStringList size =
        qEnvironmentVariable("DAYBROOK_SCREENSHOT_SIZE").split(QLatin1Char('x'));
    if (window && size.size() == 2) {
        window->resize(size[0].toInt(), size[1].toInt());
    }
    waitUntilFilled(main);
    if (qEnvironmentVariable("DAYBROOK_SCREENSHOT_WINDOW") == QLatin1String("settings")) {
        auto* settings = main->property("settingsWindow").value<QObject*>();
        if (settings) {
            QMetaObject::invokeMethod(settings, "present");
            window = qobject_cast<QQuickWindow*>(settings);
        }
    }
    // A command of the menus run while the screen settles, as its shortcut would run it.
    const QString trigger = qEnvironmentVariable("DAYBROOK_SCREENSHOT_TRIGGER");
    if (!trigger.isEmpty()) {
        QTimer::singleShot(kSettleMs / 2, main, [main, trigger] {
            if (QObject* action = main->findChild<QObject*>(trigger)) {
                QMetaObject::invokeMethod(action, "trigger");
            }
        });
    }
    const QString dayMenu = qEnvironmentVariable("DAYBROOK_SCREENSHOT_DAY_MENU");
    if (!dayMenu.isEmpty()) {
        QTimer::singleShot(kSettleMs / 2, window,
                           [window, dayMenu] { openDayMenu(*window, dayMenu); });
    }
    const QString reveal = qEnvironmentVariable("DAYBROOK_SCREENSHOT_REVEAL");
    if (!reveal.isEmpty()) {
        QTimer::singleShot(kSettleMs / 2, window,
                           [window, reveal] { revealItem(*window, reveal); });
    }
    QTimer::singleShot(kSettleMs, window, [window, file] {
        const bool written = window->grabWindow().save(file);
        QCoreApplication::exit(written ? 0 : 1);
    });
}

std::unique_ptr<ViewWarningWatch> watchScreenshotRun() {
    if (qEnvironmentVariable("DAYBROOK_SCREENSHOT").isEmpty()) {
        return nullptr;
    }
    return std::make_unique<ViewWarningWatch>();
}

int screenshotRunStatus(int status, const ViewWarningWatch* watch) {
    const QStringList faults = watch ? watch->faults() : QStringList();
    if (faults.isEmpty()) {
        return status;
    }
    std::fprintf(stderr, "The views printed %d fault(s) while the screen was made:\n",
                 int(faults.size()));
    for (const QString& fault : faults) {
        std::fprintf(stderr, "  %s\n", qPrintable(fault));
    }
    return kScreenshotViewFaultStatus;
}

}  // namespace daybrook
