/*
 * Walks a window's item tree and gathers the items a pointer could reach, each with its showing
 * rectangle and a readable name. One recursive walk serves both the whole window and the front
 * popup; just the starting item differs. Rectangles are taken at the time of the call, so targets
 * go stale once the scene moves.
 */
#include "TargetPicker.h"

#include <algorithm>

#include <QQuickItem>
#include <QQuickWindow>

namespace daybrook::exercise {

namespace {

// Compared after clipping: a 40-wide item with 1.5 left in view is dropped.
constexpr double kSmallest = 2.0;

bool hasPointerHandler(const QQuickItem& item) {
    // Handlers are QObject children, not visual ones, so childItems() would miss them.
    for (const QObject* child : item.children()) {
        if (child->inherits("QQuickPointerHandler")) {
            return true;
        }
    }
    return false;
}

bool takesTheMouse(const QQuickItem& item) {
    return item.acceptedMouseButtons() != Qt::NoButton || hasPointerHandler(item);
}

// The part of the item that shows in the window: cut by the window and every clipping parent.
QRectF shownRect(const QQuickItem& item, const QQuickWindow& window) {
    QRectF shown = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    shown &= QRectF(0, 0, window.width(), window.height());
    for (const QQuickItem* outer = item.parentItem(); outer && !shown.isEmpty();
         outer = outer->parentItem()) {
        // An outer item cuts its descendants only when it clips; otherwise they may show beyond
        // its bounds.
        if (outer->clip()) {
            shown &= outer->mapRectToScene(QRectF(0, 0, outer->width(), outer->height()));
        }
    }
    return shown;
}

bool isSeen(const QQuickItem& item) {
    // Visibility and enabling already include the parents' state, but opacity is the item's own.
    // The walks make up for that by not descending below an item that fails here.
    return item.isVisible() && item.isEnabled() && item.opacity() > 0.01;
}

void collect(QQuickItem& item, const QQuickWindow& window, std::vector<Target>& into) {
    if (!isSeen(item)) {
        return;
    }
    if (takesTheMouse(item) && !TargetPicker::endsTheProgram(item)) {
        const QRectF shown = shownRect(item, window);
        if (shown.width() >= kSmallest && shown.height() >= kSmallest) {
            into.push_back({&item, shown, TargetPicker::nameOf(item)});
        }
    }
    // Children are visited even when the item itself was not taken, since they can take the mouse
    // or lie outside its bounds.
    for (QQuickItem* child : item.childItems()) {
        collect(*child, window, into);
    }
}

QQuickItem* overlayOf(QQuickWindow& window) {
    for (QQuickItem* child : window.contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay")) {
            return child;
        }
    }
    return nullptr;
}

// Unlike collect(), this asks neither for a size nor for mouse handling, so a target's rectangle
// may be empty.
void collectOfClass(QQuickItem& item, const char* className, const QQuickWindow& window,
                    std::vector<Target>& into) {
    if (!isSeen(item)) {
        return;
    }
    if (item.inherits(className)) {
        into.push_back({&item, shownRect(item, window), TargetPicker::nameOf(item)});
    }
    for (QQuickItem* child : item.childItems()) {
        collectOfClass(*child, className, window, into);
    }
}

}  // namespace

std::vector<Target> TargetPicker::pointables(QQuickWindow& window) {
    std::vector<Target> targets;
    collect(*window.contentItem(), window, targets);
    return targets;
}

std::vector<Target> TargetPicker::inFrontPopup(QQuickWindow& window) {
    QQuickItem* overlay = overlayOf(window);
    if (!overlay) {
        return {};
    }
    // Popups stack in the overlay in the order they opened; the last shown one is in front.
    const QList<QQuickItem*> popups = overlay->childItems();
    // Hidden popups are skipped. The first one seen from the end settles the answer, even if
    // nothing in it can be pointed at.
    for (auto popup = popups.rbegin(); popup != popups.rend(); ++popup) {
        if ((*popup)->inherits("QQuickPopupItem") && isSeen(**popup)) {
            std::vector<Target> targets;
            collect(**popup, window, targets);
            return targets;
        }
    }
    return {};
}

bool TargetPicker::showsFileChooser(QQuickWindow& window) {
    const std::vector<Target> targets = inFrontPopup(window);
    // Relies on nameOf() ending a name with its nearest named ancestor, so one item directly under
    // that name is enough.
    return std::any_of(targets.begin(), targets.end(), [](const Target& target) {
        return target.name.contains(QLatin1String(" in fileDialog"));
    });
}

std::vector<Target> TargetPicker::menuBarTitles(QQuickWindow& window) {
    std::vector<Target> titles;
    collectOfClass(*window.contentItem(), "QQuickMenuBarItem", window, titles);
    return titles;
}

bool TargetPicker::endsTheProgram(const QQuickItem& item) {
    if (!item.inherits("QQuickMenuItem")) {
        return false;
    }
    const auto* action = item.property("action").value<QObject*>();
    // The action's name is enough whatever text the item shows; the text covers items without such
    // an action.
    return (action && action->objectName() == QLatin1String("quit")) ||
           item.property("text").toString() == QLatin1String("Quit");
}

QString TargetPicker::nameOf(const QQuickItem& item) {
    // QML types carry a generated suffix: "MenuItem_QMLTYPE_12" becomes "MenuItem".
    QString name = QString::fromLatin1(item.metaObject()->className()).section(QLatin1Char('_'), 0, 0);
    const QString text = item.property("text").toString().left(30);
    if (!text.isEmpty()) {
        name += QStringLiteral(" \"%1\"").arg(text);
    }
    // Starts at the item itself, so its own object name wins over a parent's.
    for (const QQuickItem* named = &item; named; named = named->parentItem()) {
        if (!named->objectName().isEmpty()) {
            return name + QStringLiteral(" in ") + named->objectName();
        }
    }
    return name;
}

}  // namespace daybrook::exercise
