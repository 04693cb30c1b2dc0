#pragma once

#include <QColor>

namespace daybrook {

// `color` with its alpha replaced by `alpha`.
inline QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// `tint` laid over `base` with the tint's own alpha, as a QML colour tint is.
inline QColor tinted(const QColor& base, const QColor& tint) {
    const double alpha = tint.alphaF();
    const double rest = 1 - alpha;
    QColor result;
    result.setRgbF(static_cast<float>(tint.redF() * alpha + base.redF() * rest),
                   static_cast<float>(tint.greenF() * alpha + base.greenF() * rest),
                   static_cast<float>(tint.blueF() * alpha + base.blueF() * rest),
                   static_cast<float>(alpha + rest * base.alphaF()));
    return result;
}

}  // namespace daybrook
