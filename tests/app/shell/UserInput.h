#pragma once

#include <QKeySequence>
#include <QPoint>
#include <QString>

class QQuickWindow;

namespace daybrook::exercise {

// The events a user's hands make, sent the way the platform sends them: mouse presses, moves
// and releases, wheel turns and touchpad scrolls, keys, and text from an input method or the
// clipboard. Each gesture ends with the buttons up.
class UserInput {
public:
    void click(QQuickWindow& window, QPoint at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = {});
    void doubleClick(QQuickWindow& window, QPoint at);
    // Press, move in steps to the end, release.
    void drag(QQuickWindow& window, QPoint from, QPoint to, int steps);
    // Notches of a mouse wheel: angle deltas alone, no scroll phase.
    void wheelNotches(QQuickWindow& window, QPoint at, int notches, bool horizontal);
    // A touchpad scroll: pixel deltas with begin, update and end phases, and a momentum tail.
    void touchpadScroll(QQuickWindow& window, QPoint at, QPoint pixels, int steps);
    void key(QQuickWindow& window, const QKeySequence& keys);
    // Key by key; for text of the Latin-1 range.
    void typeKeys(QQuickWindow& window, const QString& text);
    // Commits the text into the focused field as an input method does; false when nothing
    // focused takes input-method text.
    bool compose(const QString& text);
    // Puts the text on the clipboard and presses the paste key.
    void paste(QQuickWindow& window, const QString& text);

private:
    void sendWheel(QQuickWindow& window, QPoint at, QPoint pixels, QPoint angle,
                   Qt::ScrollPhase phase);

    // Wheel events carry their own time: gestures are told apart by the pauses between them.
    quint64 wheelTime_ = 1000;
};

}  // namespace daybrook::exercise
