#include "WarningWatch.h"

#include <cstdio>

#include <QMutex>
#include <QRegularExpression>

namespace daybrook::exercise {

namespace {

struct Allowed {
    const char* pattern;
    const char* reason;
};

// Warnings that say nothing about our views, each with its reason.
const Allowed kAllowed[] = {
    {"^This plugin does not support (propagateSizeHints|raise|requestActivate)",
     "the offscreen platform has no window manager to ask"},
    {"^  OpenType support missing for \".*\", script \\d+$",
     "Qt's text shaping, for each font on the machine that cannot shape a script the window "
     "shows (the language search names languages in their own scripts), a fallback font that "
     "has no family name among them: the text still shows, in the fonts there are"},
    {"^QFileSystemWatcher::removePath: path is empty$",
     "Qt's own file dialog: its folder list lets go of an empty folder when its breadcrumb bar "
     "goes to the root"},
};

QMutex mutex;
QStringList caught;
QtMessageHandler forwardTo = nullptr;

bool isAllowed(const QString& text) {
    for (const Allowed& allowed : kAllowed) {
        if (QRegularExpression(QString::fromLatin1(allowed.pattern)).match(text).hasMatch()) {
            return true;
        }
    }
    return false;
}

}  // namespace

WarningWatch::WarningWatch() {
    previous_ = qInstallMessageHandler(&WarningWatch::handle);
    forwardTo = previous_;
}

WarningWatch::~WarningWatch() {
    qInstallMessageHandler(previous_);
}

QStringList WarningWatch::take() {
    QMutexLocker lock(&mutex);
    QStringList taken;
    taken.swap(caught);
    return taken;
}

void WarningWatch::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg && !isAllowed(text)) {
        QMutexLocker lock(&mutex);
        caught.append(text);
    }
    if (forwardTo) {
        forwardTo(type, context, text);
    } else {
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

}  // namespace daybrook::exercise
