/*
 * Paints an event box from a map of values. setBox() applies the map's frame to the item at once,
 * while the colour, title and time are looked up by key when they are needed. The colour and text
 * setters send lookChanged, which the constructor ties to a repaint. paint() draws from back to
 * front: tint, bar, title, then the time, whose place depends on the title's height.
 */
#include "day/TimedEventBoxFace.h"

#include <algorithm>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include "controls/ColorMix.h"

namespace daybrook {

namespace {

// Starts from the application's font to keep its family. Sizes are in pixels, to match the fixed
// text offsets of the box.
QFont fontOf(int pixelSize, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

TimedEventBoxFace::TimedEventBoxFace(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // update() only schedules a repaint, so several changes before the next frame cost one
    // painting.
    connect(this, &TimedEventBoxFace::lookChanged, this, [this] { update(); });
}

void TimedEventBoxFace::setBox(const QVariant& value) {
    const QVariantMap box = value.toMap();
    // A rebuilt grid can hand over an equal box again; stopping here saves the repaint.
    if (box == box_) {
        return;
    }
    box_ = box;
    setPosition(
        {box_.value(QStringLiteral("x")).toDouble(), box_.value(QStringLiteral("y")).toDouble()});
    setSize({box_.value(QStringLiteral("width")).toDouble(),
             box_.value(QStringLiteral("height")).toDouble()});
    // A new title or colour may come with the same frame, and then setPosition() and setSize()
    // alone would not repaint the item.
    update();
    Q_EMIT boxChanged();
}

void TimedEventBoxFace::setFallbackColor(const QColor& color) {
    if (color != fallbackColor_) {
        fallbackColor_ = color;
        Q_EMIT lookChanged();
    }
}

void TimedEventBoxFace::setPrimaryText(const QColor& color) {
    if (color != primaryText_) {
        primaryText_ = color;
        Q_EMIT lookChanged();
    }
}

void TimedEventBoxFace::setUntitledText(const QString& text) {
    if (text != untitledText_) {
        untitledText_ = text;
        Q_EMIT lookChanged();
    }
}

QColor TimedEventBoxFace::eventColor() const {
    const QString color = box_.value(QStringLiteral("color")).toString();
    return color.isEmpty() ? fallbackColor_ : QColor(color);
}

QColor TimedEventBoxFace::textColor() const {
    return tinted(primaryText_, withAlpha(eventColor(), 0.4));
}

QString TimedEventBoxFace::title() const {
    const QString title = box_.value(QStringLiteral("title")).toString();
    return title.isEmpty() ? untitledText_ : title;
}

int TimedEventBoxFace::titleLines() const {
    // A missing key gives 1, and a zero or unreadable value is raised to 1.
    return std::max(1, box_.value(QStringLiteral("titleLines"), 1).toInt());
}

bool TimedEventBoxFace::showsTime() const {
    return box_.value(QStringLiteral("showsTime")).toBool();
}

void TimedEventBoxFace::paint(QPainter* painter) {
    const QRectF bounds(0, 0, width(), height());
    const QColor color = eventColor();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(color, 0.2));
    painter->drawRoundedRect(bounds, kRadius, kRadius);
    // The bar is the leading edge of a rounded bar wider than itself.
    painter->save();
    painter->setClipRect(QRectF(0, 0, kBarWidth, height()));
    painter->setBrush(color);
    // Drawn 10 wide and clipped to 3, so its left corners follow the box's. A bar only 3 wide
    // could not hold a radius of 5. restore() then lifts the clip, which would otherwise hide the
    // texts that start at 6.
    painter->drawRoundedRect(QRectF(0, 0, 2 * kRadius, height()), kRadius, kRadius);
    painter->restore();
    const double titleHeight = paintTitle(*painter);
    if (showsTime()) {
        // Below the lines really drawn: a title 15 high puts the time at 2 + 15 + 1 = 18.
        paintTime(*painter, kTextTop + titleHeight + kLineSpacing);
    }
}

double TimedEventBoxFace::paintTitle(QPainter& painter) const {
    QTextLayout layout(title(), fontOf(kTitleSize, QFont::DemiBold));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // A box 46 wide gives lines of 38, from 6 to 44. A box only 4 wide would give -4, hence the
    // limit.
    const double lineWidth = std::max(0.0, width() - kTextRightInset);
    double height = 0;
    layout.beginLayout();
    for (int line = 0; line < titleLines(); ++line) {
        QTextLine made = layout.createLine();
        // The text has run out before the allowed lines, so the height counts just the lines made.
        if (!made.isValid()) {
            break;
        }
        made.setLineWidth(lineWidth);
        made.setPosition(QPointF(0, height));
        height += made.height();
    }
    layout.endLayout();
    painter.setPen(textColor());
    layout.draw(&painter, QPointF(kTextX, kTextTop));
    return height;
}

void TimedEventBoxFace::paintTime(QPainter& painter, double top) const {
    QTextLayout layout(box_.value(QStringLiteral("timeText")).toString(),
                       fontOf(kTimeSize, QFont::Normal));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(std::max(0.0, width() - kTextRightInset));
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    painter.setPen(withAlpha(textColor(), 0.62));
    layout.draw(&painter, QPointF(kTextX, top));
}

}  // namespace daybrook
