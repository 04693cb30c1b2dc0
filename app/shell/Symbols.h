#pragma once

#include <QQuickImageProvider>
#include <QString>

namespace daybrook {

// How a symbol named by the views is drawn here: a freedesktop icon of the Adwaita theme, or
// one of the program's own images where the theme has none.
struct SymbolIcon {
    QString themeName;
    QString resource;
};

// The one place that turns a symbol name into an icon. Unknown names give nothing.
SymbolIcon symbolIcon(const QString& symbol);

// Draws "image://symbol/<name>" for the views, at the size they ask for.
class SymbolImageProvider : public QQuickImageProvider {
public:
    SymbolImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// Makes the theme icons findable (also under the offscreen platform) and registers the
// symbol images with the engine.
void prepareIconTheme();

}  // namespace daybrook
