/*
 * Renders shortcuts, given as portable text or standard keys, in the platform's native form.
 */
#include "controls/ShortcutText.h"

#include <QKeySequence>

namespace daybrook {

ShortcutText::ShortcutText(QObject* parent) : QObject(parent) {}

QString ShortcutText::of(const QVariant& shortcut) {
    QKeySequence sequence;
    // Strings are tested first, since a QString variant also reports that it can convert to int.
    if (shortcut.typeId() == QMetaType::QString) {
        sequence = QKeySequence::fromString(shortcut.toString(), QKeySequence::PortableText);
    } else if (shortcut.canConvert<int>()) {
        const QList<QKeySequence> bindings =
            QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(shortcut.toInt()));
        if (!bindings.isEmpty()) {
            sequence = bindings.first();
        }
    }
    return sequence.toString(QKeySequence::NativeText);
}

}  // namespace daybrook
