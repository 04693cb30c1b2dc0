#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

namespace daybrook {

// The choices of the calendar settings that are a list, each a map of its stored value and
// its title: the settings window and the settings page show the same ones.
class SettingOptions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList weekStarts READ weekStarts CONSTANT)

public:
    explicit SettingOptions(QObject* parent = nullptr);

    static QVariantList weekStarts();
};

}  // namespace daybrook
