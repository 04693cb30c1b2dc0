#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWindow;

namespace daybrook {

// Where a secondary window opens: centred over the window it belongs to, and wholly on the
// screen's available area, however near an edge that window stands.
class WindowPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WindowPlacement(QObject* parent = nullptr);

    // The top-left corner of a frame of `size` centred over `owner`, moved inside `available`
    // (a frame larger than the area keeps its top-left corner on the area).
    static QPoint centredOver(const QRect& owner, const QSize& size, const QRect& available);

    // Moves the window there over its owner, on the owner's screen, frame included.
    Q_INVOKABLE void placeOver(QWindow* window, QWindow* owner) const;
};

}  // namespace daybrook
