/*
 * Draws the background, number and event dots of one day cell as scene graph nodes. setDay turns
 * the cell's map into a Look; the day, colour and opacity setters ask for an update only on a real
 * change, and updatePaintNode then rebuilds the nodes from the current state. Flat areas become
 * rectangle nodes, while round shapes and text are painted into pictures. A head with month text,
 * label, flag or forecast is not drawn here, and numberRect is then empty. Opacity changes may run
 * through a timed fade.
 */
#include "month/DayCellFace.h"

#include <algorithm>
#include <cmath>

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QTimer>

namespace daybrook {

namespace {

// Replaces the colour's own alpha instead of multiplying it.
QColor withOwnAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// The fallback serves only a missing key; a value that is there but cannot be read as a number
// gives 0.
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
    // A pen is centred on its path, so moving the path in by half the border keeps the outer edge
    // on the bounds: a border of 2 moves it by 1.
    const double inset = border / 2;
    painter.setPen(QPen(color, border));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(bounds.adjusted(inset, inset, -inset, -inset));
}

}  // namespace

// Reads the map once into plain members, so that painting and measuring need no key lookups.
DayCellFace::Look DayCellFace::Look::of(const QVariantMap& cell) {
    Look look;
    const int day = cell.value(QStringLiteral("dayOfMonth")).toInt();
    // The digits follow the default locale. Day 0, as in an empty map, gives no number.
    look.number = day > 0 ? QLocale().toString(day) : QString();
    look.isToday = isSet(cell, QStringLiteral("isToday"));
    look.weekendLike = isSet(cell, QStringLiteral("weekendLike"));
    look.candidateRing = isSet(cell, QStringLiteral("candidateRing"));
    look.wideHead = isSet(cell, QStringLiteral("wideHead"));
    look.numberSize = valueOf(cell, QStringLiteral("numberSize"), 17);
    look.boxFactor = valueOf(cell, QStringLiteral("boxFactor"), 1.7);
    // Only a blank label line needs room here, since a cell with label text does not have its head
    // drawn by this item. The clamp keeps the natural height of -1 from shrinking the content.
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

DayCellFace::DayCellFace(QQuickItem* parent) : QQuickItem(parent) {
    // Qt Quick calls updatePaintNode only for items with this flag.
    setFlag(ItemHasContents);
    connect(this, &DayCellFace::lookChanged, this, [this] { update(); });
}

void DayCellFace::setDay(const QVariantMap& day) {
    // Rows may hand over the same map again; stopping here saves a rebuild of nodes and pictures.
    if (day == day_) {
        return;
    }
    day_ = day;
    look_ = Look::of(day_);
    update();
    Q_EMIT dayChanged();
}

void DayCellFace::setContentOpacity(double opacity) {
    // Compared with the target, not with the opacity on show, so repeating a value during its fade
    // does not start the fade over.
    if (opacity == targetOpacity_) {
        return;
    }
    targetOpacity_ = opacity;
    // Without fades, or while the item is still being set up, the value is shown at once. A
    // running fade is dropped first, or its next tick would overwrite the new value.
    if (!fades_ || !isComponentComplete()) {
        delete fade_;
        showContentOpacity(opacity);
        return;
    }
    // A new target in mid-fade starts from what is on show, so nothing jumps: turned around at
    // 0.6, the fade goes on from 0.6. The running timer is kept and only its clock starts again.
    fadeFrom_ = contentOpacity_;
    fadeClock_.start();
    if (!fade_) {
        constexpr int kFrameMilliseconds = 16;
        fade_ = new QTimer(this);
        fade_->setInterval(kFrameMilliseconds);
        fade_->setTimerType(Qt::PreciseTimer);
        connect(fade_, &QTimer::timeout, this, &DayCellFace::stepFade);
        fade_->start();
    }
}

void DayCellFace::stepFade() {
    constexpr double kFadeMilliseconds = 200;
    // Progress comes from elapsed time, not from counted ticks, so late ticks make the fade
    // coarser but not longer. Fading from 1 to 0.3, 100 ms give a progress of 0.5, eased to 0.75,
    // and an opacity of 1 − 0.7 × 0.75 = 0.475.
    const double progress =
        std::min(1.0, static_cast<double>(fadeClock_.elapsed()) / kFadeMilliseconds);
    const double eased = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(progress);
    showContentOpacity(fadeFrom_ + (targetOpacity_ - fadeFrom_) * eased);
    if (progress >= 1) {
        // Called by the timer itself: it goes once its notice is over.
        fade_->stop();
        fade_->deleteLater();
        // An empty fade_ tells setContentOpacity to make a new timer for the next fade.
        fade_ = nullptr;
    }
}

// Sole place where the shown opacity changes, so the repaint and the notice stay together for both
// jumps and fade steps.
void DayCellFace::showContentOpacity(double opacity) {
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

// The colour setters share this path; lookChanged is tied to update() in the constructor, so no
// setter has to ask for the repaint.
void DayCellFace::setColor(QColor& member, const QColor& color) {
    if (member != color) {
        member = color;
        Q_EMIT lookChanged();
    }
}

QFont DayCellFace::numberFont() const {
    QFont font = QGuiApplication::font();
    // Qt takes only pixel sizes above 0, hence the lower bound; a fraction is cut off.
    font.setPixelSize(std::max(1, static_cast<int>(look_.numberSize)));
    font.setWeight(look_.isToday ? QFont::DemiBold : QFont::Normal);
    return font;
}

// At least size × box on each side, as a day number's frame is everywhere.
QSizeF DayCellFace::numberBox() const {
    const QFontMetricsF metrics(numberFont());
    // Size 17 with factor 1.7 gives a side of 28.9; wider text or a taller font enlarges the box
    // instead of being cut.
    const double side = look_.numberSize * look_.boxFactor;
    return {std::max(side, metrics.horizontalAdvance(look_.number)),
            std::max(side, metrics.height())};
}

// The dot row counts even when the day has no events, so numbers stay level between days with and
// without dots.
double DayCellFace::contentHeight() const {
    return look_.topPadding + numberBox().height() + look_.labelHeight +
           (look_.showsDots ? kDotSize : 0) + look_.bottomPadding;
}

double DayCellFace::contentTop() const {
    // With 60 of height and 36.9 of content, the content starts at 11.55. Content taller than the
    // cell starts at 0 rather than above it.
    return look_.alignTop ? 0 : std::max(0.0, (height() - contentHeight()) / 2);
}

QRectF DayCellFace::numberRect() const {
    if (!look_.drawsHead) {
        return {};
    }
    const QSizeF box = numberBox();
    // A wide head starts at the left to leave room beside the number; a stacked one is centred.
    const double x = look_.wideHead ? kHeadSpacing : (width() - box.width()) / 2;
    return {QPointF(x, contentTop() + look_.topPadding), box};
}

void DayCellFace::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Moving the item needs no new nodes, because they are placed in its own coordinates.
    if (newGeometry.size() != oldGeometry.size()) {
        update();
    }
}

void DayCellFace::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The pictures are made for one pixel ratio and would look blurred or coarse at another.
    if (change == ItemDevicePixelRatioHasChanged) {
        update();
    }
}

// The nodes are made anew on each change: a cell changes when its day or the look does,
// rarely, and has at most six nodes.
QSGNode* DayCellFace::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/) {
    // The root is kept between calls and only its children are replaced.
    QSGNode* root = oldNode != nullptr ? oldNode : new QSGNode;
    while (QSGNode* child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }
    // An item without area keeps an empty root, so nothing of its earlier look remains.
    if (width() > 0 && height() > 0) {
        // Later siblings are drawn over earlier ones, so the grounds must be added before the
        // number and dots.
        addGrounds(*root);
        addContent(*root);
    }
    return root;
}

// These areas ignore contentOpacity_, so a dimmed day still shows its selection, range and tint at
// full strength.
void DayCellFace::addGrounds(QSGNode& root) const {
    const QRectF bounds(0, 0, width(), height());
    if (look_.selectionFill > 0) {
        const double inset = look_.selectionInset;
        addPicture(root, bounds.adjusted(inset, inset, -inset, -inset),
                   [this](QPainter& painter) { paintSelection(painter); });
    }
    if (look_.inRange) {
        // The band is inset only at top and bottom; it reaches both sides so that neighbouring
        // days join into one strip.
        addFill(root, bounds.adjusted(0, look_.rangeInset, 0, -look_.rangeInset),
                withOwnAlpha(accent_, 0.12));
    }
    if (look_.weekdayTint > 0) {
        addFill(root, bounds, withOwnAlpha(accent_, look_.weekdayTint));
    }
}

void DayCellFace::addContent(QSGNode& root) const {
    if (look_.shade > 0) {
        // The shade fades along with the head, so its alpha is multiplied by the opacity.
        addFill(root, QRectF(0, 0, width(), height()),
                withOwnAlpha(text_, look_.shade * contentOpacity_));
    }
    // At opacity 0 the picture would be empty, so none is made.
    if (look_.drawsHead && !look_.number.isEmpty() && contentOpacity_ > 0) {
        addPicture(root, headBounds(), [this](QPainter& painter) { paintHead(painter); });
    }
}

void DayCellFace::addFill(QSGNode& root, QRectF area, const QColor& color) const {
    if (area.isEmpty() || color.alpha() == 0) {
        return;
    }
    QSGRectangleNode* node = window()->createRectangleNode();
    node->setRect(area);
    node->setColor(color);
    // The root owns appended nodes, so they go with it unless updatePaintNode deletes them
    // earlier.
    root.appendChildNode(node);
}

// Paints in item coordinates into a picture of just the area, on whole device pixels, so
// each pixel comes out as it would in a picture of the whole cell.
void DayCellFace::addPicture(QSGNode& root, QRectF area,
                             const std::function<void(QPainter&)>& paint) const {
    const double ratio = window()->effectiveDevicePixelRatio();
    // Rounding outwards leaves a spare pixel on each side for smoothed edges. At a ratio of 1.5,
    // an area from 10 to 30 covers pixels 15 to 44, and the picture takes 14 to 45, as QRect
    // includes both corner points.
    const QRect drawn(QPoint(static_cast<int>(std::floor(area.left() * ratio)) - 1,
                             static_cast<int>(std::floor(area.top() * ratio)) - 1),
                      QPoint(static_cast<int>(std::ceil(area.right() * ratio)),
                             static_cast<int>(std::ceil(area.bottom() * ratio))));
    // Nothing outside the cell, as in a picture of the whole cell: a small cell's circle
    // is cut at its edge.
    const QRect cellPixels(0, 0, static_cast<int>(std::ceil(width() * ratio)),
                           static_cast<int>(std::ceil(height() * ratio)));
    const QRect pixels = drawn.intersected(cellPixels);
    if (pixels.isEmpty()) {
        return;
    }
    QImage picture(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is made into a texture.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(ratio, ratio);
        // After the scaling, shifts count in item units, so the pixel offset is divided by the
        // ratio.
        painter.translate(-pixels.left() / ratio, -pixels.top() / ratio);
        paint(painter);
    }
    QSGImageNode* node = window()->createImageNode();
    node->setTexture(window()->createTextureFromImage(picture));
    // The node deletes its texture with itself; otherwise each rebuild would leave one behind.
    node->setOwnsTexture(true);
    // Picture and screen pixels match one to one, so smoothing between them would only blur the
    // text.
    node->setFiltering(QSGTexture::Nearest);
    node->setRect(QRectF(pixels.left() / ratio, pixels.top() / ratio, pixels.width() / ratio,
                         pixels.height() / ratio));
    root.appendChildNode(node);
}

QRectF DayCellFace::dotsRect(double top) const {
    // No colours means no row; the width formula below needs at least one dot, as it counts one
    // gap fewer than dots.
    if (!look_.showsDots || look_.dotColors.isEmpty()) {
        return {};
    }
    const auto count = static_cast<double>(look_.dotColors.size());
    const double rowWidth = count * kDotSize + (count - 1) * kDotSpacing;
    return {(width() - rowWidth) / 2, top + kDotTopPadding, rowWidth, kDotSize};
}

// Has to cover all that paintHead draws, since anything outside is cut off. Both therefore place
// the dots below the number by the same sum.
QRectF DayCellFace::headBounds() const {
    const QRectF frame = numberRect();
    const QRectF dots = dotsRect(frame.bottom() + look_.labelHeight);
    return dots.isEmpty() ? frame : frame.united(dots);
}

void DayCellFace::paintSelection(QPainter& painter) const {
    const double inset = look_.selectionInset;
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOwnAlpha(accent_, look_.selectionFill));
    // The same inset rectangle as the picture area in addGrounds; the two must change together or
    // the fill is cut.
    painter.drawRoundedRect(QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset),
                            kFillRadius, kFillRadius);
}

void DayCellFace::paintHead(QPainter& painter) const {
    // Set before any drawing, so circle, number, ring and dots all fade alike.
    painter.setOpacity(contentOpacity_);
    const QRectF frame = numberRect();
    paintNumber(painter, frame);
    paintDots(painter, frame.bottom() + look_.labelHeight);
}

void DayCellFace::paintNumber(QPainter& painter, QRectF frame) const {
    if (look_.isToday) {
        // The frame can be wider than tall, so the shorter side keeps the circle round and centred
        // behind the number.
        const double side = std::min(frame.width(), frame.height());
        const QRectF circle(frame.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent_);
        painter.drawEllipse(circle);
    }
    painter.setFont(numberFont());
    // Today's colour wins over the weekend colour, because the number then stands on the accent
    // circle.
    painter.setPen(look_.isToday ? textOnAccent_ : look_.weekendLike ? weekendText_ : text_);
    painter.drawText(frame, Qt::AlignCenter, look_.number);
    if (look_.candidateRing) {
        drawInnerRing(painter, frame, kRingBorder, accent_);
    }
}

void DayCellFace::paintDots(QPainter& painter, double top) const {
    const QRectF row = dotsRect(top);
    if (row.isEmpty()) {
        return;
    }
    double x = row.left();
    painter.setPen(Qt::NoPen);
    for (const QString& color : look_.dotColors) {
        // QColor reads both forms that eventDotColors delivers, "#rrggbb" and the name "blue".
        painter.setBrush(QColor(color));
        painter.drawEllipse(QRectF(x, row.top(), kDotSize, kDotSize));
        x += kDotSize + kDotSpacing;
    }
}

}  // namespace daybrook
