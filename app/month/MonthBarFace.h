#pragma once

#include <functional>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>

class QPainter;
class QSGNode;

namespace daybrook {

// One event bar of a month row drawn by one item: tinted and bold when filled, a small colour
// marker before plain text otherwise. A month shows hundreds of bars, and a row makes all of
// its bars again when their count changes, so the bar reads its value once and sets its frame
// and its label's text, place, font and colour itself rather than through a few dozen
// bindings. The label is a plain text item that elides; the ground and the marker are
// scene-graph nodes, with only the rounded ends and the marker painted into small pictures:
// a picture of the whole bar would cost more than the items it replaces.
class MonthBarFace : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // A bar of the row model: {id, x, y, width, height, opacity, title, color, filled}.
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY lookChanged)
    Q_PROPERTY(bool tight READ tight WRITE setTight NOTIFY lookChanged)
    Q_PROPERTY(QColor primaryText READ primaryText WRITE setPrimaryText NOTIFY lookChanged)
    // The title shown for an event without one.
    Q_PROPERTY(QString untitledText READ untitledText WRITE setUntitledText NOTIFY lookChanged)
    // The text item that shows the title; the face places and colours it.
    Q_PROPERTY(QQuickItem* label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QColor tint READ tint NOTIFY valueChanged)
    Q_PROPERTY(bool filled READ filled NOTIFY valueChanged)

public:
    explicit MonthBarFace(QQuickItem* parent = nullptr);

    QVariant value() const { return value_; }
    void setValue(const QVariant& value);
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    bool tight() const { return tight_; }
    void setTight(bool tight);
    QColor primaryText() const { return primaryText_; }
    void setPrimaryText(const QColor& color);
    QString untitledText() const { return untitledText_; }
    void setUntitledText(const QString& text);
    QQuickItem* label() const { return label_; }
    void setLabel(QQuickItem* label);

    QString title() const;
    bool filled() const { return filled_; }
    QColor tint() const { return tint_; }
    // The ground's colour; transparent for a plain bar.
    QColor groundColor() const;
    QColor textColor() const;
    double radius() const { return tight_ ? 3 : 4; }
    // Where the marker is drawn, in the item; empty for a filled bar.
    QRectF markerRect() const;
    // Where the label starts, in the item.
    double labelX() const;

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

Q_SIGNALS:
    void valueChanged();
    void lookChanged();
    void labelChanged();
    void titleChanged();

private:
    double markerWidth() const { return tight_ ? 2 : fontSize_ * 0.55; }
    double leading() const;
    void relabel();
    void addGround(QSGNode& root) const;
    void addMarker(QSGNode& root) const;
    // A picture of `size` points, painted in points, placed at `at`; `source` the part of it
    // shown, in points, when not the whole.
    void addPicture(QSGNode& root, QSizeF size, QRectF at, QRectF source,
                    const std::function<void(QPainter&)>& paint) const;

    QVariant value_;
    QString title_;
    QColor tint_ = Qt::blue;
    bool filled_ = false;
    double fontSize_ = 11;
    bool tight_ = false;
    QColor primaryText_;
    QString untitledText_;
    QPointer<QQuickItem> label_;
};

}  // namespace daybrook
