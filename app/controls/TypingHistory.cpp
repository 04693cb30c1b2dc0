#include "controls/TypingHistory.h"

#include <QSignalBlocker>
#include <QTimer>

namespace daybrook {

TypingHistory::TypingHistory(QObject* parent) : QObject(parent) {}

void TypingHistory::forgetWhenEmpty(QQuickItem* field) {
    if (!field) {
        return;
    }
    // Once the field has finished the edit that emptied it, and only if it is still empty.
    QTimer::singleShot(0, field, [field] {
        if (!field->property("canUndo").toBool() || !field->property("text").toString().isEmpty()) {
            return;
        }
        // A text set from outside starts the history afresh. The field leaves and regains the
        // empty text unseen: nothing bound to it hears of the passing space.
        const QSignalBlocker quiet(field);
        field->setProperty("text", QStringLiteral(" "));
        field->setProperty("text", QString());
    });
}

}  // namespace daybrook
