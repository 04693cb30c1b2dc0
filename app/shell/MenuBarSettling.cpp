/*
 * Sends a menu bar the two keys that bring it to rest, each as a press and a release delivered
 * before the call returns.
 */
#include "shell/MenuBarSettling.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

namespace daybrook {
namespace {

void sendKey(QQuickItem& item, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&item, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&item, &release);
}

}  // namespace

MenuBarSettling::MenuBarSettling(QObject* parent) : QObject(parent) {}

void MenuBarSettling::settle(QQuickItem* menuBar) {
    if (!menuBar) {
        return;
    }
    // Up goes first, since Escape then leaves a bar with no menu open.
    sendKey(*menuBar, Qt::Key_Up);
    sendKey(*menuBar, Qt::Key_Escape);
}

}  // namespace daybrook
