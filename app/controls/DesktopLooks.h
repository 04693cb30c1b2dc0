#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace daybrook {

// What the desktop says about how the views should look and move, beyond the palette.
class DesktopLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion CONSTANT)
    Q_PROPERTY(double bodyPointSize READ bodyPointSize CONSTANT)

public:
    explicit DesktopLooks(QObject* parent = nullptr);

    // Qt 6.4 reads no such system setting: DAYBROOK_REDUCE_MOTION=1 asks for it.
    bool reduceMotion() const;
    // The desktop's general font size in pixels at 96 dpi, the body text of the views.
    double bodyPointSize() const;
};

}  // namespace daybrook
