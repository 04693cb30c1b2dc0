/*
 * Paints a small month as one item, with its 42 day cells in a grid, instead of using an item per
 * day. The cell model supplies each day's key and marks; cellAt and cellRect translate between
 * positions and cells for hit testing, painting and accessibility alike. Since the days are no
 * items, two accessible interfaces stand in for them: one for the month, which lists the cells
 * that have a key, and one per day, which calls back into the item. Pressing a day that way ends
 * in the dayPressed signal. Measures and colours share one signal, lookChanged, which asks for a
 * repaint.
 */
#include "year/MiniMonthDays.h"

#include <array>
#include <cmath>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>

#include "year/YearPageModel.h"

namespace daybrook {

namespace {

// Six rows of seven days; the cell arithmetic below rests on this being a multiple of 7.
constexpr int kCells = 42;

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

// A circle whose border lies inside its bounds, as a Rectangle draws it.
void drawRing(QPainter& painter, QRectF bounds, double border, const QColor& color,
              const QColor& fill) {
    // A pen is centred on its path, so the path moves in by half the border: bounds of 20 with a
    // border of 2 give an ellipse of 18 whose outer edge measures 20.
    const double inset = border / 2;
    painter.setPen(QPen(color, border));
    painter.setBrush(fill.alpha() > 0 ? QBrush(fill) : Qt::NoBrush);
    painter.drawEllipse(bounds.adjusted(inset, inset, -inset, -inset));
}

// Goes from item to scene to screen, which needs a window; an item without one gives an empty
// rectangle.
QRect onScreen(const QQuickItem* item, QRectF rect) {
    if (item == nullptr || item->window() == nullptr) {
        return {};
    }
    const QRectF inScene = item->mapRectToScene(rect);
    return QRect(item->window()->mapToGlobal(inScene.topLeft().toPoint()), inScene.size().toSize());
}

// One day of a small month for assistive technology: a button named by its full date.
class MiniMonthDayAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MiniMonthDayAccessible(MiniMonthDays* days, int cell) : days_(days), cell_(cell) {}

    // A cell can lose its day when the model changes, and the month can be destroyed, so validity
    // is worked out on each call.
    bool isValid() const override { return days_ != nullptr && !days_->keyOf(cell_).isEmpty(); }
    // A day is painted, not a QObject of its own, so there is none to name; the month is reached
    // through parent().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return days_ ? days_->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        return days_ ? QAccessible::queryAccessibleInterface(days_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && days_ ? days_->accessibleLabel(cell_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return days_ ? onScreen(days_.data(), days_->cellRect(cell_)) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !isValid();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && days_) {
            days_->press(cell_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Guarded, so that the methods above can tell when the month is gone and return empty results.
    QPointer<MiniMonthDays> days_;
    int cell_;
};

// The days of a small month, each a child of the month for assistive technology.
class MiniMonthDaysAccessible : public QAccessibleObject {
public:
    explicit MiniMonthDaysAccessible(MiniMonthDays* days) : QAccessibleObject(days) {}
    ~MiniMonthDaysAccessible() override {
        // An id of 0 marks a day that was never asked for. The others were registered by dayAt and
        // are deleted with the month's interface.
        for (QAccessible::Id id : dayIds_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    QWindow* window() const override { return days() ? days()->window() : nullptr; }
    // The nearest enclosing item that assistive technology sees, else the window.
    QAccessibleInterface* parent() const override {
        if (days() == nullptr) {
            return nullptr;
        }
        for (QQuickItem* item = days()->parentItem(); item; item = item->parentItem()) {
            if (QAccessibleInterface* found = QAccessible::queryAccessibleInterface(item)) {
                return found;
            }
        }
        return QAccessible::queryAccessibleInterface(days()->window());
    }
    // Children are counted over the cells with a day, so a child's index is not its cell: if the
    // first day sits in cell 3, child 0 is cell 3.
    int childCount() const override { return static_cast<int>(shownCells().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int> cells = shownCells();
        if (index < 0 || index >= static_cast<int>(cells.size())) {
            return nullptr;
        }
        return dayAt(cells[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Looks only at interfaces already made and creates none; an unknown child gives -1.
        const std::vector<int> cells = shownCells();
        for (std::size_t index = 0; index < cells.size(); ++index) {
            if (dayIds_[static_cast<std::size_t>(cells[index])] != 0 &&
                QAccessible::accessibleInterface(dayIds_[static_cast<std::size_t>(cells[index])]) ==
                    child) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (days() == nullptr || days()->window() == nullptr) {
            return nullptr;
        }
        // Screen coordinates are taken to the window's scene and then into the item, the reverse
        // of onScreen. Positions off the grid and blank cells give no child.
        const QPointF inScene = days()->window()->mapFromGlobal(QPoint(x, y));
        const int cell = days()->cellAt(days()->mapFromScene(inScene));
        return cell >= 0 && !days()->keyOf(cell).isEmpty() ? dayAt(cell) : nullptr;
    }
    QString text(QAccessible::Text) const override { return QString(); }
    QRect rect() const override {
        return days() ? onScreen(days(), QRectF(0, 0, days()->width(), days()->height())) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = days() == nullptr || !days()->isVisible();
        return state;
    }

private:
    // The cast holds because the constructor accepts only a MiniMonthDays. The result is null once
    // that object is gone, hence the tests in the callers.
    MiniMonthDays* days() const { return static_cast<MiniMonthDays*>(object()); }

    std::vector<int> shownCells() const {
        std::vector<int> cells;
        for (int cell = 0; days() && cell < kCells; ++cell) {
            if (!days()->keyOf(cell).isEmpty()) {
                cells.push_back(cell);
            }
        }
        return cells;
    }

    // Made when first asked for, and kept while the month is: a reader holds on to them.
    QAccessibleInterface* dayAt(int cell) const {
        // Ids are kept by cell, not by child index, so they stay in place when another month
        // begins on a different weekday; the day's interface then reads the new key and label from
        // its cell.
        QAccessible::Id& id = dayIds_[static_cast<std::size_t>(cell)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(new MiniMonthDayAccessible(days(), cell));
        }
        return QAccessible::accessibleInterface(id);
    }

    mutable std::array<QAccessible::Id, kCells> dayIds_{};
};

// By the object rather than the class name: the first name asked is that of the QML type,
// and Qt Quick answers for any item.
QAccessibleInterface* miniMonthDaysAccessible(const QString&, QObject* object) {
    if (auto* days = qobject_cast<MiniMonthDays*>(object)) {
        return new MiniMonthDaysAccessible(days);
    }
    // Null lets Qt go on to the other factories for objects of other types.
    return nullptr;
}

}  // namespace

MiniMonthDays::MiniMonthDays(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    installAccessibleFactory();
    connect(this, &MiniMonthDays::lookChanged, this, [this] { update(); });
}

// Put first among the factories before the item's QML attachments are made (they may ask
// for its interface at once): Qt Quick's own factory answers for any item, listing no days.
void MiniMonthDays::installAccessibleFactory() {
    // Qt asks the factory installed last first, and installing one that is already in the list
    // does not move it. Removing it beforehand puts it back in first place for each new month.
    QAccessible::removeFactory(miniMonthDaysAccessible);
    QAccessible::installFactory(miniMonthDaysAccessible);
}

void MiniMonthDays::setCells(MiniMonthCells* cells) {
    if (cells_ == cells) {
        return;
    }
    if (cells_) {
        // Without this the former model would go on causing repaints.
        disconnect(cells_, nullptr, this, nullptr);
    }
    cells_ = cells;
    if (cells_) {
        connect(cells_, &QAbstractItemModel::dataChanged, this, [this] { update(); });
        connect(cells_, &QAbstractItemModel::modelReset, this, [this] { update(); });
    }
    update();
    Q_EMIT cellsChanged();
}

// Shared by the three size setters. An unchanged value returns early, so it causes neither a
// signal nor a repaint.
void MiniMonthDays::setMeasure(double& member, double size) {
    if (member == size) {
        return;
    }
    member = size;
    Q_EMIT lookChanged();
}

void MiniMonthDays::setDayWidth(double width) {
    setMeasure(dayWidth_, width);
}

void MiniMonthDays::setDayHeight(double height) {
    setMeasure(dayHeight_, height);
}

void MiniMonthDays::setNumberSize(double size) {
    setMeasure(numberSize_, size);
}

void MiniMonthDays::setLook(QColor& member, const QColor& color) {
    if (member == color) {
        return;
    }
    member = color;
    Q_EMIT lookChanged();
}

void MiniMonthDays::setAccent(const QColor& color) {
    setLook(accent_, color);
}

void MiniMonthDays::setFlag(const QColor& color) {
    setLook(flag_, color);
}

void MiniMonthDays::setText(const QColor& color) {
    setLook(text_, color);
}

void MiniMonthDays::setWeekendText(const QColor& color) {
    setLook(weekendText_, color);
}

void MiniMonthDays::setTextOnAccent(const QColor& color) {
    setLook(textOnAccent_, color);
}

// With cells of 20 by 18, the position (45, 20) is column 2, row 1, so cell 9. Sizes of zero or
// less return -1 before the division. The column must be checked as well, or a position right of
// the seventh day would land in the next row.
int MiniMonthDays::cellAt(QPointF position) const {
    if (dayWidth_ <= 0 || dayHeight_ <= 0 || position.x() < 0 || position.y() < 0) {
        return -1;
    }
    const int column = static_cast<int>(std::floor(position.x() / dayWidth_));
    const int row = static_cast<int>(std::floor(position.y() / dayHeight_));
    return column < 7 && row < kCells / 7 ? row * 7 + column : -1;
}

QString MiniMonthDays::keyAt(double x, double y) const {
    return keyOf(cellAt(QPointF(x, y)));
}

// The inverse of cellAt: cell 9 with cells of 20 by 18 starts at (40, 18).
QRectF MiniMonthDays::cellRect(int cell) const {
    if (cell < 0 || cell >= kCells) {
        return {};
    }
    return QRectF((cell % 7) * dayWidth_, (cell / 7) * dayHeight_, dayWidth_, dayHeight_);
}

QRectF MiniMonthDays::dayRect(const QString& dayKey) const {
    // An empty key is turned away, as it would match the first blank cell.
    for (int cell = 0; !dayKey.isEmpty() && cell < kCells; ++cell) {
        if (keyOf(cell) == dayKey) {
            return cellRect(cell);
        }
    }
    return {};
}

// An empty result covers three cases: no model, a cell outside the grid, which includes the -1 of
// cellAt, and a blank cell. Callers test for emptiness instead of checking the cell themselves.
QString MiniMonthDays::keyOf(int cell) const {
    if (!cells_ || cell < 0 || cell >= kCells) {
        return QString();
    }
    return cells_->days()[static_cast<std::size_t>(cell)].key;
}

QString MiniMonthDays::accessibleLabel(int cell) const {
    return cells_ ? cells_->accessibleLabel(cell) : QString();
}

void MiniMonthDays::press(int cell) {
    const QString key = keyOf(cell);
    if (!key.isEmpty()) {
        Q_EMIT dayPressed(key);
    }
}

void MiniMonthDays::paint(QPainter* painter) {
    // paintDay follows cells_ without a test of its own, so this check has to come first.
    if (!cells_) {
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    for (int cell = 0; cell < kCells; ++cell) {
        paintDay(*painter, cell);
    }
}

// Paints from back to front: the flag's ring, the focus or range tint, today's disc, the number,
// then the candidate's ring. Changing the order would hide marks, as today's disc covers the same
// box as the tints.
void MiniMonthDays::paintDay(QPainter& painter, int cell) const {
    const MiniMonthDay& day = cells_->days()[static_cast<std::size_t>(cell)];
    if (day.key.isEmpty()) {
        return;
    }
    const QPointF centre = cellRect(cell).center();
    // The marks scale with the number's size, not with the cell, so wider cells only add space
    // between them.
    const double box = numberSize_ * kBox;
    const QRectF boxRect(centre.x() - box / 2, centre.y() - box / 2, box, box);

    if (day.flagged) {
        // The lower bounds keep the ring apart from the box and visible when the numbers are very
        // small.
        const double reach = std::max(kFlagReach * numberSize_, 1.0);
        drawRing(painter, boxRect.adjusted(-reach, -reach, reach, reach),
                 std::max(kFlagBorder * numberSize_, 1.2), flag_, withAlpha(flag_, day.flagFill));
    }
    if (day.focusCircle || day.rangeSquare) {
        painter.setPen(Qt::NoPen);
        // A day that is both focused and in the range gets the focus circle alone, at the stronger
        // 0.18.
        painter.setBrush(withAlpha(accent_, day.focusCircle ? 0.18 : 0.12));
        if (day.focusCircle) {
            painter.drawEllipse(boxRect);
        } else {
            painter.drawRect(boxRect);
        }
    }
    if (day.isToday) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent_);
        painter.drawEllipse(boxRect);
    }

    // The pixel size is held to at least 1 because QFont accepts only sizes above zero; a number
    // size of 9.7 gives 9.
    QFont font = QGuiApplication::font();
    // A Text's pixel size drops the fraction of the size bound to it.
    font.setPixelSize(std::max(1, static_cast<int>(numberSize_)));
    font.setWeight(day.isToday ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(day.isToday ? textOnAccent_ : day.isWeekend ? weekendText_ : text_);
    // The rectangle grows by one box on either side, so a box of 10 gives 30 for the text. The
    // centre stays put, and a number wider than its box still has room.
    painter.drawText(boxRect.adjusted(-box, 0, box, 0), Qt::AlignCenter,
                     QLocale().toString(day.dayOfMonth));

    // Drawn last, so that the ring stays visible over today's disc.
    if (day.candidate) {
        drawRing(painter, boxRect, kCandidateBorder, accent_, Qt::transparent);
    }
}

}  // namespace daybrook
