#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace daybrook {

// Tells the messages that show a fault of the views from the rest: a script error in a binding
// or a handler, a value a property cannot take, a binding loop, a misused layout, anchor or
// model, a file a view cannot open. The engine only prints these and carries on, so a view
// that throws still looks fine: the tests fail on them and the screenshot mode reports them.
class ViewWarnings {
public:
    // Whether a message of the type and logging category shows a fault of the views. Warnings
    // Qt prints whatever the views do are allowed by their exact text (see allowance()).
    static bool isFault(QtMsgType type, const char* category, const QString& message);
    // Why a warning that looks like a fault is allowed, or empty when it is not.
    static QString allowance(const QString& message);
};

// Counts the view faults printed while it is installed and keeps their text; every message
// still reaches the handler that was there before. One at a time, on the GUI thread's
// messages and any other thread's alike.
class ViewWarningWatch {
public:
    ViewWarningWatch();
    ~ViewWarningWatch();
    ViewWarningWatch(const ViewWarningWatch&) = delete;
    ViewWarningWatch& operator=(const ViewWarningWatch&) = delete;

    QStringList faults() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);
};

}  // namespace daybrook
