#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

namespace daybrook {

// A whole number a user typed into a number field.
class TypedNumber : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit TypedNumber(QObject* parent = nullptr);

    // The number the text holds when it lies in from … to: digits of any script, with spaces
    // around them. Anything else is no number.
    static std::optional<int> parse(const QString& text, int from, int to);
    // parse for a view: the number, or undefined.
    Q_INVOKABLE static QVariant read(const QString& text, int from, int to);
};

}  // namespace daybrook
