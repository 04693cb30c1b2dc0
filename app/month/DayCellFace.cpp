#include "month/DayCellFace.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>

namespace daybrook {

namespace {

QColor withOwnAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

double valueOf(const QVariantMap& cell, const QString& key, double fallback) {
    const auto found = cell.constFind(key);
    return found == cell.constEnd() ? fallback : found->toDouble();
}

bool isSet(const QVariantMap& cell, const QString& key) {
    return cell.value(key).toBool();
}

QString textOf(const QVariantMap& cell, const QString& key) {
    return cell.value(key).toString();
}

// A circle whose border lies inside its bounds, as a Rectangle draws it.
void drawInnerRing(QPainter& painter, QRectF bounds, double border, const QColor& color) {
    const double inset = border / 2;
    painter.setPen(QPen(color, border));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(bounds.adjusted(inset, inset, -inset, -inset));
}

}  // namespace

DayCellFace::Look DayCellFace::Look::of(const QVariantMap& cell) {
    Look look;
    const int day = cell.value(QStringLiteral("dayOfMonth")).toInt();
    look.number = day > 0 ? QLocale().toString(day) : QString();
    look.isToday = isSet(cell, QStringLiteral("isToday"));
    look.weekendLike = isSet(cell, QStringLiteral("weekendLike"));
    look.candidateRing = isSet(cell, QStringLiteral("candidateRing"));
    look.wideHead = isSet(cell, QStringLiteral("wideHead"));
    look.numberSize = valueOf(cell, QStringLiteral("numberSize"), 17);
    look.boxFactor = valueOf(cell, QStringLiteral("boxFactor"), 1.7);
    if (!look.wideHead && isSet(cell, QStringLiteral("labelBlank"))) {
        look.labelHeight = std::max(0.0, valueOf(cell, QStringLiteral("labelHeight"), 0));
    }
    look.showsDots = isSet(cell, QStringLiteral("showsDots"));
    look.dotColors = cell.value(QStringLiteral("dotColors")).toStringList();
    look.alignTop = isSet(cell, QStringLiteral("alignTop"));
    look.topPadding = valueOf(cell, QStringLiteral("topPadding"), 0);
    look.bottomPadding = valueOf(cell, QStringLiteral("bottomPadding"), 0);
    look.shade = valueOf(cell, QStringLiteral("shade"), 0);
    look.weekdayTint = valueOf(cell, QStringLiteral("weekdayTint"), 0);
    look.inRange = isSet(cell, QStringLiteral("inRange"));
    look.rangeInset = valueOf(cell, QStringLiteral("rangeInset"), 0);
    look.selectionFill = valueOf(cell, QStringLiteral("selectionFill"), 0);
    look.selectionInset = valueOf(cell, QStringLiteral("selectionInset"), 0);
    // A cell not yet given its day has nothing to draw, and no head to make either.
    look.drawsHead =
        look.number.isEmpty() || (textOf(cell, QStringLiteral("monthStartText")).isEmpty() &&
                                  textOf(cell, QStringLiteral("monthName")).isEmpty() &&
                                  textOf(cell, QStringLiteral("label")).isEmpty() &&
                                  !isSet(cell, QStringLiteral("showsFlag")) &&
                                  textOf(cell, QStringLiteral("forecast")).isEmpty());
    return look;
}

DayCellFace::DayCellFace(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &DayCellFace::lookChanged, this, [this] { update(); });
}

void DayCellFace::setDay(const QVariantMap& day) {
    if (day == day_) {
        return;
    }
    day_ = day;
    look_ = Look::of(day_);
    update();
    Q_EMIT dayChanged();
}

void DayCellFace::setContentOpacity(double opacity) {
    if (opacity == contentOpacity_) {
        return;
    }
    contentOpacity_ = opacity;
    update();
    Q_EMIT contentOpacityChanged();
}

void DayCellFace::setAccent(const QColor& color) {
    setColor(accent_, color);
}

void DayCellFace::setText(const QColor& color) {
    setColor(text_, color);
}

void DayCellFace::setWeekendText(const QColor& color) {
    setColor(weekendText_, color);
}

void DayCellFace::setTextOnAccent(const QColor& color) {
    setColor(textOnAccent_, color);
}

void DayCellFace::setColor(QColor& member, const QColor& color) {
    if (member != color) {
        member = color;
        Q_EMIT lookChanged();
    }
}

QFont DayCellFace::numberFont() const {
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, static_cast<int>(look_.numberSize)));
    font.setWeight(look_.isToday ? QFont::DemiBold : QFont::Normal);
    return font;
}

// At least size × box on each side, as a day number's frame is everywhere.
QSizeF DayCellFace::numberBox() const {
    const QFontMetricsF metrics(numberFont());
    const double side = look_.numberSize * look_.boxFactor;
    return {std::max(side, metrics.horizontalAdvance(look_.number)),
            std::max(side, metrics.height())};
}

double DayCellFace::contentHeight() const {
    return look_.topPadding + numberBox().height() + look_.labelHeight +
           (look_.showsDots ? kDotSize : 0) + look_.bottomPadding;
}

double DayCellFace::contentTop() const {
    return look_.alignTop ? 0 : std::max(0.0, (height() - contentHeight()) / 2);
}

QRectF DayCellFace::numberRect() const {
    if (!look_.drawsHead) {
        return {};
    }
    const QSizeF box = numberBox();
    const double x = look_.wideHead ? kHeadSpacing : (width() - box.width()) / 2;
    return {QPointF(x, contentTop() + look_.topPadding), box};
}

void DayCellFace::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintGrounds(*painter);
    painter->setOpacity(contentOpacity_);
    if (look_.shade > 0) {
        painter->fillRect(QRectF(0, 0, width(), height()), withOwnAlpha(text_, look_.shade));
    }
    if (look_.drawsHead) {
        const QRectF frame = numberRect();
        paintNumber(*painter, frame);
        paintDots(*painter, frame.bottom() + look_.labelHeight);
    }
}

void DayCellFace::paintGrounds(QPainter& painter) const {
    const QRectF bounds(0, 0, width(), height());
    painter.setPen(Qt::NoPen);
    if (look_.selectionFill > 0) {
        const double inset = look_.selectionInset;
        painter.setBrush(withOwnAlpha(accent_, look_.selectionFill));
        painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), kFillRadius,
                                kFillRadius);
    }
    if (look_.inRange) {
        painter.fillRect(bounds.adjusted(0, look_.rangeInset, 0, -look_.rangeInset),
                         withOwnAlpha(accent_, 0.12));
    }
    if (look_.weekdayTint > 0) {
        painter.fillRect(bounds, withOwnAlpha(accent_, look_.weekdayTint));
    }
}

void DayCellFace::paintNumber(QPainter& painter, QRectF frame) const {
    if (look_.isToday) {
        const double side = std::min(frame.width(), frame.height());
        const QRectF circle(frame.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent_);
        painter.drawEllipse(circle);
    }
    painter.setFont(numberFont());
    painter.setPen(look_.isToday ? textOnAccent_ : look_.weekendLike ? weekendText_ : text_);
    painter.drawText(frame, Qt::AlignCenter, look_.number);
    if (look_.candidateRing) {
        drawInnerRing(painter, frame, kRingBorder, accent_);
    }
}

void DayCellFace::paintDots(QPainter& painter, double top) const {
    if (!look_.showsDots || look_.dotColors.isEmpty()) {
        return;
    }
    const auto count = static_cast<double>(look_.dotColors.size());
    double x = (width() - (count * kDotSize + (count - 1) * kDotSpacing)) / 2;
    painter.setPen(Qt::NoPen);
    for (const QString& color : look_.dotColors) {
        painter.setBrush(QColor(color));
        painter.drawEllipse(QRectF(x, top + kDotTopPadding, kDotSize, kDotSize));
        x += kDotSize + kDotSpacing;
    }
}

}  // namespace daybrook
