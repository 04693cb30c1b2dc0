#pragma once

#include <QStringList>
#include <QtMessageHandler>

namespace daybrook::exercise {

// Catches every warning the process prints from the moment it is made: a QML error (a
// TypeError, an undefined value, a binding loop) is a fault of the action that caused it,
// never noise. Messages still reach the terminal. One watch at a time.
class WarningWatch {
public:
    WarningWatch();
    ~WarningWatch();
    WarningWatch(const WarningWatch&) = delete;
    WarningWatch& operator=(const WarningWatch&) = delete;

    // The warnings printed since the last call, the allowed ones left out.
    QStringList take();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler previous_ = nullptr;
};

}  // namespace daybrook::exercise
