#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace daybrook {

// Small texts the shared day views draw from a day key.
class ShellText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ShellText(QObject* parent = nullptr);

    // The day of the month of the key in the user's number format; "" for a malformed key.
    Q_INVOKABLE static QString dayNumber(const QString& dayKey);
};

}  // namespace daybrook
