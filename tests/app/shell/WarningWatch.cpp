/*
 * Collects the warnings Qt prints by standing in as its message handler. The handler is a plain
 * function without an object, so the list it fills, the lock and the handler to pass messages on
 * to live at file level. handle() leaves out the harmless messages, stores the others with the
 * calls that led to them, and forwards everything; take() empties the list for the caller.
 */
#include "WarningWatch.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>
#include <execinfo.h>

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

// Guards `caught`, because Qt calls the handler on whichever thread prints the message.
QMutex mutex;
QStringList caught;
QtMessageHandler forwardTo = nullptr;

bool isAllowed(const QString& text) {
    for (const Allowed& allowed : kAllowed) {
        // The patterns match anywhere unless anchored: one that starts with ^ but lacks a closing
        // $ accepts any text after the matched part.
        if (QRegularExpression(QString::fromLatin1(allowed.pattern)).match(text).hasMatch()) {
            return true;
        }
    }
    return false;
}

// The calls that printed a warning, innermost first, so that a warning seen once in many runs
// names the code that printed it (the exerciser exports its symbols for this).
QString printedFrom() {
    constexpr int kDeepest = 40;
    void* frames[kDeepest];
    const int depth = backtrace(frames, kDeepest);
    // backtrace_symbols() returns a single allocated block that holds the strings too, so only the
    // outer pointer is freed.
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, depth),
                                                               &std::free);
    if (!symbols) {
        return {};
    }
    QString lines;
    for (int index = 0; index < depth; ++index) {
        QString line = QString::fromLocal8Bit(symbols.get()[index]);
        const qsizetype open = line.indexOf(QLatin1Char('('));
        const qsizetype plus = line.indexOf(QLatin1Char('+'), open);
        // A frame looks like "app(_ZN3foo3barEv+0x1f) [0x55]", and the part between the
        // parenthesis and the plus becomes "foo::bar()". A frame without a symbol, "app(+0x1f)",
        // has nothing between them and stays as it is, as does a name that cannot be demangled.
        if (open >= 0 && plus > open + 1) {
            const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLatin1();
            int status = 0;
            const std::unique_ptr<char, decltype(&std::free)> name(
                abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
            if (status == 0 && name) {
                line = QString::fromLatin1(name.get());
            }
        }
        lines += QStringLiteral("\n    at ") + line;
    }
    return lines;
}

}  // namespace

WarningWatch::WarningWatch() {
    // The handler found here is kept twice: in the object, to be put back by the destructor, and
    // at file level, where the static handle() can reach it.
    previous_ = qInstallMessageHandler(&WarningWatch::handle);
    forwardTo = previous_;
}

WarningWatch::~WarningWatch() {
    qInstallMessageHandler(previous_);
}

QStringList WarningWatch::take() {
    QMutexLocker lock(&mutex);
    QStringList taken;
    // Swapping under the lock means a warning from another thread lands either in this batch or in
    // the next, never in both.
    taken.swap(caught);
    return taken;
}

void WarningWatch::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Critical and fatal messages count as well as warnings; only debug and info are passed over.
    if (type != QtDebugMsg && type != QtInfoMsg && !isAllowed(text)) {
        QMutexLocker lock(&mutex);
        caught.append(text + printedFrom());
    }
    // Allowed messages are forwarded too, and the lock is already released here, so the next
    // handler does not run under it.
    if (forwardTo) {
        forwardTo(type, context, text);
    } else {
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

}  // namespace daybrook::exercise
