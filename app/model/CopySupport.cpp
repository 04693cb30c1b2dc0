#include "model/CopySupport.h"

#include <QClipboard>
#include <QGuiApplication>

namespace daybrook {

namespace {

// Only a GUI application has a clipboard; a model run without one copies nothing.
QClipboard* applicationClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

}  // namespace

void Pasteboard::writeText(const QString& text) {
    if (QClipboard* clipboard = applicationClipboard()) {
        clipboard->setText(text, QClipboard::Clipboard);
    }
}

QString Pasteboard::readText() {
    if (const QClipboard* clipboard = applicationClipboard()) {
        return clipboard->text(QClipboard::Clipboard);
    }
    return {};
}

}  // namespace daybrook
