#pragma once

#include <vector>

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>

class QQuickItem;
class QQuickWindow;

namespace daybrook::exercise {

// An item a user could point at: its part inside the window that shows, and a name that lets a
// reader find it again.
struct Target {
    QPointer<QQuickItem> item;
    QRectF shown;  // window coordinates
    QString name;
};

// Finds what a user could point at by walking the item tree of a window: visible, enabled items
// of some size that take the mouse themselves or through a pointer handler. While a popup is
// open (a menu, a dialog) it lies over the rest and most pointing goes to it.
class TargetPicker {
public:
    // Everything that takes the mouse, back to front.
    static std::vector<Target> pointables(QQuickWindow& window);
    // The pointables inside the front popup; empty when none is open.
    static std::vector<Target> inFrontPopup(QQuickWindow& window);
    // Whether the front popup is the file chooser. On a desktop that is the platform's own
    // dialog; here it is Qt's stand-in for it, whose insides are none of ours to exercise.
    static bool showsFileChooser(QQuickWindow& window);
    // The titles of the menu bar (File, Edit, View, Go).
    static std::vector<Target> menuBarTitles(QQuickWindow& window);
    // Whether the item acts only to leave the program (Quit), which would end the run.
    static bool endsTheProgram(const QQuickItem& item);
    // The nearest object name up the item's parents, with the item's own text when it has one.
    static QString nameOf(const QQuickItem& item);
};

}  // namespace daybrook::exercise
