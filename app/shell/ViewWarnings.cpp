#include "shell/ViewWarnings.h"

#include <mutex>
#include <vector>

#include <QLatin1StringView>
#include <QRegularExpression>

namespace daybrook {
namespace {

// What the engine and Qt Quick print when a view goes wrong. The first line catches every
// warning the engine reports at a place in a view (a script error, a failed assignment, a
// binding loop, a layout or anchor misuse, an image it cannot open); the others catch those
// printed without a place (or with none but a component's made up one, as a popup's), an
// item's own complaint (a keyboard focus it cannot give up), and a connection made or dropped
// on an object that is gone.
const QRegularExpression& faultPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("\\.qml:\\d+"
                       "|\\b(TypeError|ReferenceError|RangeError|SyntaxError|URIError)\\b"
                       "|Cannot read property|Unable to assign|Cannot assign|Binding loop detected"
                       "|is not a function|of (undefined|null)\\b|Value is undefined"
                       "|managed by a layout|anchor loop|Cannot anchor|polish loop"
                       "|index out range|DelegateModel|(^|: )QML [A-Z]\\w*: |Cannot open"
                       "|QQmlComponent|Component is not ready|Could not set initial property"
                       "|^QQuickItem:|QQuickItem::|QQuickWindow::|^QObject::(dis)?connect: "));
    return pattern;
}

// A script's own console.warn and console.error, and the engine's and Qt Quick's logging
// categories: a view speaks there only when something went wrong.
bool isViewCategory(const char* category) {
    const QLatin1StringView name(category ? category : "");
    return name == QLatin1StringView("qml") || name == QLatin1StringView("js") ||
           name.startsWith(QLatin1StringView("qt.qml")) ||
           name.startsWith(QLatin1StringView("qt.quick"));
}

struct AllowedWarning {
    const char* text;
    const char* reason;
};

// Warnings Qt prints whatever the views do, each with the reason it cannot be avoided.
const std::vector<AllowedWarning>& allowedWarnings() {
    static const std::vector<AllowedWarning> allowed = {};
    return allowed;
}

std::mutex& watchMutex() {
    static std::mutex mutex;
    return mutex;
}

struct WatchState {
    QtMessageHandler previous = nullptr;
    QStringList faults;
    bool installed = false;
};

WatchState& watchState() {
    static WatchState state;
    return state;
}

}  // namespace

bool ViewWarnings::isFault(QtMsgType type, const char* category, const QString& message) {
    if (type != QtWarningMsg && type != QtCriticalMsg) {
        return false;
    }
    if (!allowance(message).isEmpty()) {
        return false;
    }
    return isViewCategory(category) || message.contains(faultPattern());
}

QString ViewWarnings::allowance(const QString& message) {
    for (const AllowedWarning& allowed : allowedWarnings()) {
        if (message == QLatin1StringView(allowed.text)) {
            return QString::fromLatin1(allowed.reason);
        }
    }
    return {};
}

ViewWarningWatch::ViewWarningWatch() {
    const std::lock_guard lock(watchMutex());
    Q_ASSERT(!watchState().installed);
    watchState() = WatchState{qInstallMessageHandler(&ViewWarningWatch::handle), {}, true};
}

ViewWarningWatch::~ViewWarningWatch() {
    const std::lock_guard lock(watchMutex());
    qInstallMessageHandler(watchState().previous);
    watchState() = WatchState{};
}

QStringList ViewWarningWatch::faults() const {
    const std::lock_guard lock(watchMutex());
    return watchState().faults;
}

void ViewWarningWatch::handle(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(watchMutex());
        if (ViewWarnings::isFault(type, context.category, message)) {
            watchState().faults.append(message);
        }
        previous = watchState().previous;
    }
    if (previous) {
        previous(type, context, message);
    }
}

}  // namespace daybrook
