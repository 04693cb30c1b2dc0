/*
 * Computes where a secondary window goes and moves it there. The centred corner is worked out for
 * the whole frame, then limited to the available area of the owner's screen, or of the window's
 * own screen when there is no owner.
 */
#include "shell/WindowPlacement.h"

#include <algorithm>

#include <QMargins>
#include <QScreen>
#include <QWindow>

namespace daybrook {

WindowPlacement::WindowPlacement(QObject* parent) : QObject(parent) {}

QPoint WindowPlacement::centredOver(const QRect& owner, const QSize& size,
                                    const QRect& available) {
    const QPoint centred(owner.x() + (owner.width() - size.width()) / 2,
                         owner.y() + (owner.height() - size.height()) / 2);
    // right() is the last column inside, hence the + 1. On columns 0 to 1919, a 600 wide frame
    // centred at 1700 moves to 1320. The outer max wins when the frame is too wide.
    const int x = std::max(available.left(),
                           std::min(centred.x(), available.right() + 1 - size.width()));
    const int y = std::max(available.top(),
                           std::min(centred.y(), available.bottom() + 1 - size.height()));
    return {x, y};
}

void WindowPlacement::placeOver(QWindow* window, QWindow* owner) const {
    if (window == nullptr) {
        return;
    }
    QScreen* screen = owner != nullptr ? owner->screen() : window->screen();
    if (screen == nullptr) {
        return;
    }
    // Frame margins are known once a window has been shown; before that the frame is the
    // window itself.
    const QMargins frame = window->frameMargins();
    const QSize frameSize = window->size().grownBy(frame);
    const QRect ownerFrame = owner != nullptr ? owner->frameGeometry() : screen->availableGeometry();
    const QPoint corner = centredOver(ownerFrame, frameSize, screen->availableGeometry());
    window->setScreen(screen);
    window->setFramePosition(corner);
}

}  // namespace daybrook
