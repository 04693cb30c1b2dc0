/*
 * Turns one bar's value map into the item's own frame, opacity and label, and into scene-graph
 * nodes for its ground or marker. Setters store state, push text, font and colour to the label
 * through relabel, and call update when the nodes depend on the change; the scene graph then calls
 * updatePaintNode, which rebuilds them from the same fields. A filled bar gets a ground, a plain
 * one a marker. Layout is in points, while pictures and joins are fitted to device pixels.
 */
#include "month/MonthBarFace.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>

#include "controls/ColorMix.h"

namespace daybrook {

MonthBarFace::MonthBarFace(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

// The title, tint and fill are stored before setSize, since a new size leads through
// geometryChange to relabel, which reads them. A value that does not convert to a map counts as an
// empty one: no title, a blue tint, full opacity and zero size, so no nodes are made.
void MonthBarFace::setValue(const QVariant& value) {
    const QVariantMap bar = value.toMap();
    value_ = value;
    title_ = bar.value(QStringLiteral("title")).toString();
    const QColor tint(bar.value(QStringLiteral("color")).toString());
    tint_ = tint.isValid() ? tint : QColor(Qt::blue);
    filled_ = bar.value(QStringLiteral("filled")).toBool();
    setOpacity(bar.value(QStringLiteral("opacity"), 1).toDouble());
    setPosition(
        {bar.value(QStringLiteral("x")).toDouble(), bar.value(QStringLiteral("y")).toDouble()});
    setSize({bar.value(QStringLiteral("width")).toDouble(),
             bar.value(QStringLiteral("height")).toDouble()});
    relabel();
    update();
    Q_EMIT valueChanged();
    Q_EMIT titleChanged();
}

void MonthBarFace::setFontSize(double size) {
    if (size != fontSize_) {
        fontSize_ = size;
        relabel();
        update();
        Q_EMIT lookChanged();
    }
}

void MonthBarFace::setTight(bool tight) {
    if (tight != tight_) {
        tight_ = tight;
        relabel();
        update();
        Q_EMIT lookChanged();
    }
}

void MonthBarFace::setPrimaryText(const QColor& color) {
    if (color != primaryText_) {
        primaryText_ = color;
        // No update here: the ground and marker take their colour from the tint alone, and the
        // label shows its new colour by itself.
        relabel();
        Q_EMIT lookChanged();
    }
}

void MonthBarFace::setUntitledText(const QString& text) {
    if (text != untitledText_) {
        untitledText_ = text;
        relabel();
        Q_EMIT lookChanged();
        Q_EMIT titleChanged();
    }
}

void MonthBarFace::setLabel(QQuickItem* label) {
    if (label == label_) {
        return;
    }
    label_ = label;
    if (label_ != nullptr) {
        // As a child, the label is placed in the bar's own coordinates, which relabel relies on,
        // and fades with the bar's opacity.
        label_->setParentItem(this);
    }
    relabel();
    Q_EMIT labelChanged();
}

QString MonthBarFace::title() const {
    return title_.isEmpty() ? untitledText_ : title_;
}

QColor MonthBarFace::groundColor() const {
    return filled_ ? withAlpha(tint_, 0.22) : QColor(Qt::transparent);
}

QColor MonthBarFace::textColor() const {
    return filled_ ? tinted(primaryText_, withAlpha(tint_, 0.35)) : primaryText_;
}

double MonthBarFace::leading() const {
    if (filled_) {
        return tight_ ? 2 : 4;
    }
    return tight_ ? 0 : 2;
}

// At font size 11, a plain bar 18 high that is not tight has a marker 6.05 square at x 2 and y
// 5.975, and its label starts at 11.05. When tight, the marker is a strip 2 wide and 11 high at x
// 0, and the label starts at 4.
QRectF MonthBarFace::markerRect() const {
    if (filled_) {
        return {};
    }
    const double markerHeight = tight_ ? fontSize_ : fontSize_ * 0.55;
    return {leading(), (height() - markerHeight) / 2, markerWidth(), markerHeight};
}

double MonthBarFace::labelX() const {
    return filled_ ? leading() : leading() + markerWidth() + (tight_ ? 2 : 3);
}

void MonthBarFace::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        relabel();
        update();
    }
}

// Sets what the label shows directly: the bar changes only when its value or the look does.
void MonthBarFace::relabel() {
    if (label_ == nullptr) {
        return;
    }
    const double x = labelX();
    label_->setPosition({x, 0});
    // Two points stay free at the right; the clamp prevents a negative width when the bar is
    // narrower than the label's start.
    label_->setSize({std::max(0.0, width() - x - 2), height()});
    label_->setProperty("text", title());
    label_->setProperty("color", textColor());
    // Starts from the label's current font so that its family and other traits survive. The size
    // is cut to whole pixels, 11.7 becoming 11.
    QFont font = label_->property("font").value<QFont>();
    font.setPixelSize(static_cast<int>(fontSize_));
    font.setWeight(filled_ ? QFont::DemiBold : QFont::Normal);
    label_->setProperty("font", font);
}

// The nodes are made anew on each change: a bar changes when its value or the look does,
// rarely, and has at most four nodes.
QSGNode* MonthBarFace::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/) {
    QSGNode* root = oldNode != nullptr ? oldNode : new QSGNode;
    // Deleting an image node also frees the texture it owns, so rebuilding does not pile up
    // textures. The root is kept and returned even when the bar has no area.
    while (QSGNode* child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }
    if (width() > 0 && height() > 0) {
        addGround(*root);
        addMarker(*root);
    }
    return root;
}

// The rounded ends come from one picture of a bar just wider than its two corners, the
// middle is a plain rectangle. The ends meet the middle on whole pixels of the window, where
// a plain rectangle's edges fall: elsewhere a lighter seam shows between them.
void MonthBarFace::addGround(QSGNode& root) const {
    const QColor color = groundColor();
    if (color.alpha() == 0) {
        return;
    }
    const double ratio = window()->effectiveDevicePixelRatio();
    const double sceneX = mapToScene(QPointF()).x();
    const auto onPixel = [ratio, sceneX](double x, double (*round)(double)) {
        return round((sceneX + x) * ratio) / ratio - sceneX;
    };
    // With radius 4, end is 5 and the ends picture is 12 wide. At ratio 1.5 and scene x 10.3, a
    // bar 60 wide has its middle from 5.033 to 54.367. Rounding inwards widens each end by less
    // than a device pixel, which the spare point in each half of the picture covers at ratios of 1
    // and above.
    const double end = std::ceil(radius()) + 1;
    const double middleLeft = onPixel(end, std::ceil);
    const double middleRight = onPixel(width() - end, std::floor);
    const QSizeF ends(2 * (end + 1), height());
    const auto paintGround = [this, color](QPainter& painter, QSizeF size) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(QRectF(QPointF(), size), radius(), radius());
    };
    if (middleRight - middleLeft < 1) {
        addPicture(root, size(), QRectF(QPointF(), size()), QRectF(QPointF(), size()),
                   [&](QPainter& painter) { paintGround(painter, size()); });
        return;
    }
    const auto paintEnds = [&](QPainter& painter) { paintGround(painter, ends); };
    addPicture(root, ends, QRectF(0, 0, middleLeft, height()), QRectF(0, 0, middleLeft, height()),
               paintEnds);
    const double trailing = width() - middleRight;
    addPicture(root, ends, QRectF(middleRight, 0, trailing, height()),
               QRectF(ends.width() - trailing, 0, trailing, height()), paintEnds);
    QSGRectangleNode* middle = window()->createRectangleNode();
    middle->setRect(QRectF(middleLeft, 0, middleRight - middleLeft, height()));
    middle->setColor(color);
    root.appendChildNode(middle);
}

// On whole pixels of the window and its size rounded up to them, as a small rounded
// rectangle is drawn: at the marker's size, half a pixel shows.
void MonthBarFace::addMarker(QSGNode& root) const {
    const QRectF marker = markerRect();
    if (marker.isEmpty()) {
        return;
    }
    const double ratio = window()->effectiveDevicePixelRatio();
    const QPointF scene = mapToScene(QPointF());
    const QPointF topLeft(std::round((scene.x() + marker.left()) * ratio) / ratio - scene.x(),
                          std::round((scene.y() + marker.top()) * ratio) / ratio - scene.y());
    // At ratio 2, a width of 6.05 points becomes 13 pixels, or 6.5 points. Half the width as
    // corner radius turns the square marker into a circle and gives the tight strip round ends.
    const QSizeF size(std::ceil(marker.width() * ratio) / ratio,
                      std::ceil(marker.height() * ratio) / ratio);
    addPicture(root, size, QRectF(topLeft, size), QRectF(QPointF(), size),
               [this, size](QPainter& painter) {
                   const double rounding = size.width() / 2;
                   painter.setPen(Qt::NoPen);
                   painter.setBrush(tint_);
                   painter.drawRoundedRect(QRectF(QPointF(), size), rounding, rounding);
               });
}

void MonthBarFace::addPicture(QSGNode& root, QSizeF size, QRectF at, QRectF source,
                              const std::function<void(QPainter&)>& paint) const {
    const double ratio = window()->effectiveDevicePixelRatio();
    // Rounded up so that a part pixel at the edge is not cut off. A size of zero leaves no image
    // to paint on, so no node is added.
    const QSize pixels(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio)));
    if (pixels.isEmpty()) {
        return;
    }
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        paint(painter);
    }
    QSGImageNode* node = window()->createImageNode();
    // In the shared atlas: a texture of its own per picture costs far more than its pixels
    // where the window is drawn with OpenGL, and breaks the bars' draws apart.
    node->setTexture(window()->createTextureFromImage(picture, QQuickWindow::TextureCanUseAtlas));
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    node->setRect(at);
    // The node takes its source in texture pixels, while the callers give points.
    node->setSourceRect(QRectF(source.topLeft() * ratio, source.size() * ratio));
    root.appendChildNode(node);
}

}  // namespace daybrook
