/*
 * Paints a weather symbol, chosen by name, as vector shapes in a square centred in a Quick item. A
 * table maps each base name to a recipe, a function that calls the painter's shape methods in
 * back-to-front order; paint() sets up the coordinates and the three colours and then runs the
 * recipe. The umbrella is the exception: it is an image that gets tinted. The setters store the
 * inputs, announce what changed and ask for a repaint, while names and colours are worked out anew
 * from those inputs at each call.
 */
#include "weather/WeatherSymbolItem.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include "weather/WeatherSymbol.h"

namespace daybrook {

namespace {

// Draws in a 24 × 24 box. Each call draws one layer in the palette style of that layer; a
// shape in front of another first clears a thin margin around itself, so the two stay apart
// as they do in the system's symbols.
class SymbolPainter {
public:
    // The painter and the palette are held by reference, so both must outlive this object. The
    // filled flag affects only what goes through shape(); lines and small details look the same in
    // both forms.
    SymbolPainter(QPainter& painter, const std::array<QColor, 3>& palette, bool filled)
        : painter_(painter), palette_(palette), filled_(filled) {}

    void cloud(const QRectF& box, int style) { shape(cloudOutline(box), style); }

    // The disc takes half the radius and the eight rays run from 0.72 of it to its end. With a
    // radius of 10 the disc ends at 5 and the rays cover 7.2 to 10, which leaves a gap between
    // them.
    void sun(QPointF centre, double radius, int style) {
        QPainterPath disc;
        disc.addEllipse(centre, radius * 0.5, radius * 0.5);
        QPainterPath rays;
        for (int i = 0; i < 8; ++i) {
            const QLineF ray = QLineF::fromPolar(radius, i * 45).translated(centre);
            rays.moveTo(ray.pointAt(0.72));
            rays.lineTo(ray.p2());
        }
        shape(disc, style);
        lines(rays, style);
    }

    // A crescent: a slightly smaller circle, moved right and up, is cut out of the full one. The y
    // axis points down, hence the negative offset.
    void moon(QPointF centre, double radius, int style) {
        QPainterPath full;
        full.addEllipse(centre, radius, radius);
        QPainterPath bite;
        bite.addEllipse(centre + QPointF(radius * 0.6, -radius * 0.45), radius * 0.85,
                        radius * 0.85);
        shape(full.subtracted(bite), style);
    }

    // Four points joined by curves that bend towards the centre, which gives a star with hollow
    // sides. It is filled even in an outlined symbol.
    void star(QPointF centre, double size, int style) {
        QPainterPath path;
        path.moveTo(centre + QPointF(0, -size));
        path.quadTo(centre, centre + QPointF(size, 0));
        path.quadTo(centre, centre + QPointF(0, size));
        path.quadTo(centre, centre + QPointF(-size, 0));
        path.quadTo(centre, centre + QPointF(0, -size));
        fillAlways(path, style);
    }

    // Slanted strokes under a cloud; `count` of them, `length` long.
    void rain(int count, double length, int style) {
        QPainterPath path;
        for (int i = 0; i < count; ++i) {
            // Spreads the strokes evenly from x = 7 to 19: three of them start at 7, 13 and 19.
            // The lower bound of 1 avoids a division by zero for a single stroke, which then
            // starts at 7.
            const double x = 7 + i * (12.0 / std::max(1, count - 1));
            path.moveTo(x, 16.5);
            path.lineTo(x - length * 0.35, 16.5 + length);
        }
        lines(path, style);
    }

    void drops(int count, double radius, double y, int style) {
        QPainterPath path;
        for (int i = 0; i < count; ++i) {
            // The dots spread over x = 7 to 17 and every second one sits 2.5 lower. Four dots at y
            // = 18 have the heights 18, 20.5, 18 and 20.5.
            path.addEllipse(QPointF(7 + i * (10.0 / std::max(1, count - 1)), y + (i % 2) * 2.5),
                            radius, radius);
        }
        fillAlways(path, style);
    }

    // Three lines through the centre, 60 degrees apart, make six arms. The start of each line is
    // its end mirrored at the centre, so the size is the length of one arm.
    void flake(QPointF centre, double size, int style) {
        QPainterPath path;
        for (int i = 0; i < 3; ++i) {
            const QLineF arm = QLineF::fromPolar(size, 90 + i * 60).translated(centre);
            path.moveTo(centre * 2 - arm.p2());
            path.lineTo(arm.p2());
        }
        lines(path, style);
    }

    // The outline is given in a unit box, then scaled and moved so that the box's top left corner
    // lies at the given point. At (8, 13.5) with scale 9 the tip reaches y = 22.5.
    void bolt(const QPointF& at, double scale, int style) {
        QPolygonF outline(
            {{0.55, 0}, {0, 0.55}, {0.4, 0.55}, {0.2, 1}, {0.9, 0.4}, {0.5, 0.4}, {0.75, 0}});
        for (QPointF& point : outline) {
            point = at + point * scale;
        }
        QPainterPath path;
        path.addPolygon(outline);
        path.closeSubpath();
        fillAlways(path, style);
    }

    void bars(const std::vector<QLineF>& segments, int style) {
        QPainterPath path;
        for (const QLineF& segment : segments) {
            path.moveTo(segment.p1());
            path.lineTo(segment.p2());
        }
        lines(path, style);
    }

    // Three lines, 4 apart: the first curls upwards at its end, the second downwards, and the
    // third is short and straight. The curls stretch the drawing from about 5 above the given top
    // to 9 below it.
    void wind(double top, int style) {
        QPainterPath path;
        path.moveTo(3, top);
        path.lineTo(16, top);
        path.cubicTo(20, top, 20, top - 5, 16.5, top - 4.5);
        path.moveTo(3, top + 4);
        path.lineTo(19, top + 4);
        path.cubicTo(23, top + 4, 23, top + 9, 19.5, top + 8.5);
        path.moveTo(3, top + 8);
        path.lineTo(11, top + 8);
        lines(path, style);
    }

    // A ring with two arms; the second arm is the first turned by half a circle about (12, 12), so
    // a change to one needs the mirrored change in the other.
    void swirl(int style) {
        QPainterPath path;
        path.addEllipse(QPointF(12, 12), 3, 3);
        path.moveTo(12, 9);
        path.cubicTo(12, 3, 17, 2, 20, 3);
        path.moveTo(12, 15);
        path.cubicTo(12, 21, 7, 22, 4, 21);
        lines(path, style);
    }

    void thermometer(int style) {
        QPainterPath tube;
        tube.addRoundedRect(QRectF(4, 2, 5, 14), 2.5, 2.5);
        QPainterPath bulb;
        bulb.addEllipse(QPointF(6.5, 18), 3.5, 3.5);
        // Tube and bulb overlap between y = 14.5 and 16. They are joined into one path first,
        // since an outlined drawing would otherwise show both borders inside the overlap.
        shape(tube.united(bulb), style);
    }

    // Clears a margin around a shape that is to be drawn in front of what is already there.
    void clearAround(const QPainterPath& path) {
        QPainterPathStroker stroker;
        // The stroke is centred on the outline, so half of its width, 1.7, lies outside the shape.
        // An outlined shape covers 0.85 of that with its own line, and the rest stays as the gap.
        stroker.setWidth(kStroke * 2);
        painter_.save();
        // Clear makes the pixels transparent whatever the brush, so the black below never shows.
        // The mode must be restored afterwards, or the next shape would erase instead of paint.
        painter_.setCompositionMode(QPainter::CompositionMode_Clear);
        painter_.fillPath(stroker.createStroke(path).united(path), Qt::black);
        painter_.restore();
    }

    // Joins a rounded bar in the lower 55 percent of the box with two circles. Their radii come
    // from the width alone, so a flat box is exceeded at the top: for a box at y = 3, 20 wide and
    // 12 high, the large circle is centred at y = 8.04 with radius 6 and reaches up to 2.04.
    static QPainterPath cloudOutline(const QRectF& box) {
        const double x = box.x(), y = box.y(), w = box.width(), h = box.height();
        QPainterPath base;
        base.addRoundedRect(QRectF(x, y + 0.45 * h, w, 0.55 * h), 0.275 * h, 0.275 * h);
        QPainterPath puff;
        puff.addEllipse(QPointF(x + 0.58 * w, y + 0.42 * h), 0.3 * w, 0.3 * w);
        QPainterPath smallPuff;
        smallPuff.addEllipse(QPointF(x + 0.3 * w, y + 0.58 * h), 0.2 * w, 0.2 * w);
        return base.united(puff).united(smallPuff);
    }

private:
    // Measured in units of the 24 box, so lines grow with the item: at a side of 48 the stroke is
    // 3.4 wide.
    static constexpr double kStroke = 1.7;

    // The style indexes the palette without a check and must be 0, 1 or 2. Round caps also
    // lengthen each open line by half the stroke at both ends.
    QPen pen(int style) const {
        return QPen(palette_[static_cast<std::size_t>(style)], kStroke, Qt::SolidLine, Qt::RoundCap,
                    Qt::RoundJoin);
    }

    // For closed bodies only. An open path belongs in lines(), because filling it would paint the
    // area between its ends.
    void shape(const QPainterPath& path, int style) {
        if (filled_) {
            fillAlways(path, style);
        } else {
            painter_.strokePath(path, pen(style));
        }
    }

    void fillAlways(const QPainterPath& path, int style) {
        painter_.fillPath(path, palette_[static_cast<std::size_t>(style)]);
    }

    void lines(const QPainterPath& path, int style) { painter_.strokePath(path, pen(style)); }

    QPainter& painter_;
    const std::array<QColor, 3>& palette_;
    bool filled_;
};

using Recipe = std::function<void(SymbolPainter&)>;

// The high cloud's box ends at y = 15 and so leaves room for what falls from it, such as rain
// strokes that begin at 16.5. The lone cloud sits nearer the middle.
const QRectF kHighCloud(2, 3, 20, 12);
const QRectF kLoneCloud(2, 5, 20, 14);

// A cloud in front of something drawn behind it.
void frontCloud(SymbolPainter& draw, const QRectF& box) {
    // The margin has to be cleared before the cloud is drawn, because clearing also removes
    // everything inside the outline.
    draw.clearAround(SymbolPainter::cloudOutline(box));
    draw.cloud(box, 0);
}

// What each base name of the tint table is drawn from. Layer numbers are palette styles:
// the tint table lists each symbol's layers in this order.
const std::map<QString, Recipe>& recipes() {
    // The keys match those of the tint table, and a new symbol needs an entry in both. Without a
    // recipe nothing is painted; without a tint row the recipe is drawn as an outline in the three
    // default tints. Calls inside a recipe run from back to front.
    static const std::map<QString, Recipe> table{
        {"sun.max",
         [](SymbolPainter& d) {
             d.sun({12, 12}, 10, 0);
         }},
        {"moon",
         [](SymbolPainter& d) {
             d.moon({11, 13}, 8, 0);
         }},
        {"moon.stars",
         [](SymbolPainter& d) {
             d.moon({10, 14}, 7.5, 0);
             d.star({18.5, 5}, 3, 0);
             d.star({20, 12}, 2, 0);
         }},
        {"cloud", [](SymbolPainter& d) { d.cloud(kLoneCloud, 0); }},
        {"cloud.fog",
         [](SymbolPainter& d) {
             d.cloud(kHighCloud, 0);
             d.bars({{4, 18.5, 20, 18.5}, {7, 22, 17, 22}}, 0);
         }},
        {"smoke",
         [](SymbolPainter& d) {
             // Both clouds share style 0, so where they overlap they merge into one filled shape.
             d.cloud(QRectF(8, 2, 14, 9), 0);
             d.cloud(QRectF(2, 9, 16, 11), 0);
         }},
        {"wind", [](SymbolPainter& d) { d.wind(8, 0); }},
        {"tornado",
         [](SymbolPainter& d) {
             d.bars(
                 {{2, 4, 22, 4}, {4, 8, 20, 8}, {7, 12, 19, 12}, {9, 16, 17, 16}, {11, 20, 15, 20}},
                 0);
         }},
        {"hurricane", [](SymbolPainter& d) { d.swirl(0); }},
        {"tropicalstorm", [](SymbolPainter& d) { d.swirl(0); }},
        {"cloud.sun",
         [](SymbolPainter& d) {
             // The style number follows the tint table and not the drawing order: the sun is
             // painted first, as it lies behind, but is the second layer and takes style 1.
             d.sun({15.5, 8}, 7, 1);
             frontCloud(d, QRectF(1, 9, 17, 12));
         }},
        {"cloud.moon",
         [](SymbolPainter& d) {
             d.moon({15, 7.5}, 5.5, 1);
             frontCloud(d, QRectF(1, 9, 17, 12));
         }},
        {"cloud.rain",
         [](SymbolPainter& d) {
             d.cloud(kHighCloud, 0);
             d.rain(3, 4.5, 1);
         }},
        {"cloud.drizzle",
         [](SymbolPainter& d) {
             d.cloud(kHighCloud, 0);
             d.drops(4, 1.1, 18, 1);
         }},
        {"cloud.heavyrain",
         [](SymbolPainter& d) {
             d.cloud(kHighCloud, 0);
             d.rain(4, 6, 1);
         }},
        {"cloud.sleet",
         [](SymbolPainter& d) {
             d.cloud(kHighCloud, 0);
             d.rain(2, 4, 1);
             d.drops(2, 1.2, 21, 1);
         }},
        {"cloud.bolt.rain",
         [](SymbolPainter& d) {
             d.cloud(kHighCloud, 0);
             // Two strokes start at x = 7 and 19 and leave the middle free for the bolt, which
             // spans 9 to 16.2. Both use style 1, as this symbol has just two tints.
             d.rain(2, 4.5, 1);
             d.bolt({9, 14}, 8, 1);
         }},
        {"cloud.hail",
         [](SymbolPainter& d) {
             d.cloud(kHighCloud, 0);
             d.drops(3, 1.6, 18.5, 1);
         }},
        {"cloud.snow",
         [](SymbolPainter& d) {
             d.cloud(kHighCloud, 0);
             d.flake({7, 19}, 2.5, 1);
             d.flake({17, 19}, 2.5, 1);
             d.flake({12, 21.5}, 2, 1);
         }},
        {"cloud.bolt",
         [](SymbolPainter& d) {
             d.cloud(kHighCloud, 0);
             d.bolt({8, 13.5}, 9, 1);
         }},
        {"cloud.sun.rain",
         [](SymbolPainter& d) {
             d.sun({16, 6.5}, 6, 1);
             frontCloud(d, QRectF(1, 6, 17, 10));
             // Rain must follow the cloud. The cloud's box ends at y = 16 and the cleared margin
             // reaches 17.7, which would cut off strokes that begin at 16.5.
             d.rain(3, 4.5, 2);
         }},
        {"cloud.moon.rain",
         [](SymbolPainter& d) {
             d.moon({16, 6}, 4.5, 1);
             frontCloud(d, QRectF(1, 6, 17, 10));
             d.rain(3, 4.5, 2);
         }},
        {"cloud.sun.bolt",
         [](SymbolPainter& d) {
             d.sun({16, 6.5}, 6, 1);
             frontCloud(d, QRectF(1, 6, 17, 10));
             // The bolt starts at y = 14, inside the cloud, and is drawn last so that it lies on
             // top.
             d.bolt({8, 14}, 8, 2);
         }},
        {"cloud.moon.bolt",
         [](SymbolPainter& d) {
             d.moon({16, 6}, 4.5, 1);
             frontCloud(d, QRectF(1, 6, 17, 10));
             d.bolt({8, 14}, 8, 2);
         }},
        {"sun.haze",
         [](SymbolPainter& d) {
             // Here the haze is the first layer and the sun the second, the reverse of the cloud
             // symbols. The sun's lowest ray ends at y = 15, above the upper bar at 17.
             d.bars({{2, 17, 22, 17}, {5, 20.5, 19, 20.5}}, 0);
             d.sun({12, 8}, 7, 1);
         }},
        {"sun.dust",
         [](SymbolPainter& d) {
             d.drops(4, 1, 18, 0);
             d.sun({12, 8}, 7, 1);
         }},
        {"sun.horizon",
         [](SymbolPainter& d) {
             d.bars({{2, 19, 22, 19}}, 0);
             d.sun({12, 14}, 8, 1);
         }},
        {"sun.snow",
         [](SymbolPainter& d) {
             d.flake({7, 19}, 3, 0);
             d.flake({17, 19}, 3, 0);
             d.sun({12, 8}, 7, 1);
         }},
        {"snowflake",
         [](SymbolPainter& d) {
             d.flake({12, 12}, 10, 0);
         }},
        {"wind.snow",
         [](SymbolPainter& d) {
             // Wind and flake are one layer in the tint table, hence the shared style.
             d.wind(6, 0);
             d.flake({17, 19}, 3.5, 0);
         }},
        {"thermometer.sun",
         [](SymbolPainter& d) {
             // The thermometer keeps to the left, up to x = 10, so that the sun beside it starts
             // clear of it at x = 11.
             d.thermometer(0);
             d.sun({17, 9}, 6, 1);
         }},
        {"thermometer.snowflake",
         [](SymbolPainter& d) {
             d.thermometer(0);
             d.flake({17, 10}, 5, 1);
         }},
    };
    return table;
}

// A single-colour image, drawn in the given colour, centred in a box of the given size.
void paintTinted(QPainter& painter, const QString& resource, const QColor& color,
                 const QSizeF& box) {
    // Rounds up to whole pixels, so a box 23.2 wide gets a picture of 24. An item without an area
    // stops here, before an empty image would be made.
    const int side = static_cast<int>(std::ceil(std::min(box.width(), box.height())));
    if (side <= 0) {
        return;
    }
    QImageReader reader(resource);
    // The size is set before reading, so that a vector picture is rendered at the size it is shown
    // in and not enlarged afterwards.
    reader.setScaledSize(QSize(side, side));
    QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tint(&image);
    // SourceIn keeps the picture's transparency and replaces its colour, so only the shape of the
    // picture matters. This needs an image format with an alpha channel, which the conversion
    // above provides.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    // Painting on the image has to be finished before the image itself is drawn.
    tint.end();
    painter.drawImage(QPointF((box.width() - side) / 2, (box.height() - side) / 2), image);
}

const QString kUmbrella = QStringLiteral("umbrella");

}  // namespace

WeatherSymbolItem::WeatherSymbolItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

// An unchanged value returns early, which spares bindings and the painter needless work. The
// palette is announced as well because it is derived from the symbol; update() only schedules the
// repaint.
void WeatherSymbolItem::setSymbol(const QString& symbol) {
    if (symbol == symbol_) {
        return;
    }
    symbol_ = symbol;
    Q_EMIT symbolChanged();
    Q_EMIT paletteChanged();
    update();
}

// A valid colour replaces all three styles; an invalid one, such as a default QColor, brings the
// symbol's own tints back.
void WeatherSymbolItem::setMonochrome(const QColor& color) {
    if (color == monochrome_) {
        return;
    }
    monochrome_ = color;
    Q_EMIT monochromeChanged();
    Q_EMIT paletteChanged();
    update();
}

void WeatherSymbolItem::setDark(bool dark) {
    if (dark == dark_) {
        return;
    }
    dark_ = dark;
    Q_EMIT darkChanged();
    Q_EMIT paletteChanged();
    update();
}

QString WeatherSymbolItem::name() const {
    return WeatherSymbol(symbol_).name;
}

// The umbrella is compared by its full name, while recipes are found by base name: "cloud.fill"
// counts as drawn, "umbrella.fill" does not. The conditions match those in paint() and must change
// together with them.
bool WeatherSymbolItem::drawn() const {
    return recipes().count(WeatherSymbol::baseName(symbol_)) > 0 || symbol_ == kUmbrella;
}

// The style must be 0, 1 or 2, since it indexes an array of three unchecked. With a monochrome
// colour the layers differ only by shape and by the margin cleared around a front cloud.
QColor WeatherSymbolItem::palette(int style) const {
    if (monochrome_.isValid()) {
        return monochrome_;
    }
    return WeatherSymbol(symbol_).palette(dark_)[static_cast<std::size_t>(style)];
}

void WeatherSymbolItem::paint(QPainter* painter) {
    if (symbol_ == kUmbrella) {
        paintTinted(*painter, QStringLiteral(":/qt/qml/Daybrook/images/umbrella.svg"), palette(0),
                    size());
        return;
    }
    const WeatherSymbol symbol(symbol_);
    const auto recipe = recipes().find(WeatherSymbol::baseName(symbol_));
    if (recipe == recipes().end()) {
        return;
    }
    const double side = std::min(width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    // The shift is in item units and therefore comes before the scaling. An item of 40 by 24 has a
    // side of 24 and a shift of 8 to the right; after that, recipes can draw from 0 to 24.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    painter->scale(side / 24, side / 24);
    // A named local on purpose: the symbol painter keeps a reference to it until the recipe has
    // run.
    const std::array<QColor, 3> colours{palette(0), palette(1), palette(2)};
    // The ending of the looked-up name chooses the form, so a symbol whose row has no filled form
    // is drawn in lines even if the forecast's name ended in ".fill".
    SymbolPainter draw(*painter, colours, symbol.name.endsWith(QLatin1String(".fill")));
    recipe->second(draw);
}

}  // namespace daybrook
