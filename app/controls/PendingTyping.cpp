/*
 * Ends the typing in a window's focused item by emitting that item's own editingFinished signal,
 * found by name.
 */
#include "controls/PendingTyping.h"

#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>

namespace daybrook {

PendingTyping::PendingTyping(QObject* parent) : QObject(parent) {}

void PendingTyping::finish(QQuickItem* anyItemOfWindow) {
    QQuickWindow* window = anyItemOfWindow ? anyItemOfWindow->window() : nullptr;
    QQuickItem* focused = window ? window->activeFocusItem() : nullptr;
    if (!focused) {
        return;
    }
    const QMetaObject* type = focused->metaObject();
    const int signal = type->indexOfSignal("editingFinished()");
    if (signal >= 0) {
        // The direct call emits the signal before finish returns. Items without such a signal are
        // left alone.
        type->method(signal).invoke(focused, Qt::DirectConnection);
    }
}

}  // namespace daybrook
