#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

namespace daybrook {

// Draws a weather symbol in its colours. The desktop's weather icons are single-colour, so
// each symbol of the tint table is drawn here from its layers (cloud, sun or moon, rain, snow
// or hail, bolt, haze), each layer in its palette style, filled where the symbol has a filled
// form. A name outside the table draws nothing, though its palette is still given.
//
// With a `monochrome` colour every layer takes that colour instead; "umbrella", which is no
// weather, is drawn that way from the program's own image.
class WeatherSymbolItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(QColor monochrome READ monochrome WRITE setMonochrome NOTIFY monochromeChanged)
    Q_PROPERTY(QString name READ name NOTIFY symbolChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor tertiaryColor READ tertiaryColor NOTIFY paletteChanged)
    Q_PROPERTY(bool drawn READ drawn NOTIFY symbolChanged)

public:
    explicit WeatherSymbolItem(QQuickItem* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    bool dark() const { return dark_; }
    void setDark(bool dark);
    const QColor& monochrome() const { return monochrome_; }
    void setMonochrome(const QColor& color);

    // The symbol to draw, with ".fill" where the filled form exists.
    QString name() const;
    QColor primaryColor() const { return palette(0); }
    QColor secondaryColor() const { return palette(1); }
    QColor tertiaryColor() const { return palette(2); }
    bool drawn() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void symbolChanged();
    void darkChanged();
    void monochromeChanged();
    void paletteChanged();

private:
    QColor palette(int style) const;

    QString symbol_;
    bool dark_ = false;
    QColor monochrome_;
};

}  // namespace daybrook
