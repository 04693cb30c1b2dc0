#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>

#include <QtQml/qqmlextensionplugin.h>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include "OpenedMainWindow.h"
#include "StartUpData.h"
#include "WindowTiming.h"
#include "days/ZoneList.h"
#include "model/AppModel.h"
#include "model/CopyTexts.h"
#include "model/DayTexts.h"
#include "model/Navigation.h"
#include "model/Places.h"
#include "model/Preferences.h"
#include "model/SchedulingPanel.h"
#include "model/Selection.h"
#include "shell/DaybrookApp.h"
#include "shell/ViewModules.h"

DAYBROOK_IMPORT_VIEW_MODULES()

// A long paste into the main window's scheduling field or its search field, as the user
// gives it: Ctrl+V into the focused field, then Ctrl+A and Delete, 25 times. Measured: the
// longest time the window does not answer from the paste until its reading is drawn, and the
// resident memory before the first paste against after each paste is cleared.

using namespace daybrook;
using bench::FrameSwap;
using bench::milliseconds;
using bench::residentKibibytes;
using bench::thisThreadClock;
using bench::threadMilliseconds;
using bench::waitForFrame;
using bench::waitUntil;

namespace {

constexpr int kPastes = 25;

// One line of about 100 KB naming 2,184 dates, a weekday beside each.
QString lineOfDates() {
    const char* const weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    QString line;
    for (int index = 0; index < 2184; ++index) {
        line += QStringLiteral("Could we meet on %1/%2 (%3), or after that? ")
                    .arg(1 + index % 12)
                    .arg(1 + index % 28)
                    .arg(weekdays[index % 7]);
    }
    while (line.size() < 100000) {
        line += QLatin1Char(' ');
    }
    return line;
}

// 100,000 parentheses and no date.
QString parentheses() {
    return QStringLiteral("()").repeated(50000);
}

// Turns the event loop for the given time, noting the longest turn.
double longestTurnWithin(int spanMilliseconds) {
    QElapsedTimer span;
    span.start();
    QElapsedTimer turn;
    turn.start();
    double longest = 0;
    while (span.elapsed() < spanMilliseconds) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        longest = std::max(longest, milliseconds(turn));
        turn.restart();
    }
    return longest;
}

void press(QQuickWindow& window, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QGuiApplication::sendEvent(&window, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QGuiApplication::sendEvent(&window, &up);
}

// The main window over empty folders, its scheduling field focused.
class PastingWindow {
public:
    bool open() {
        if (!window_.open(folder_.filePath("defaults.ini"), folder_.filePath("data"),
                          folder_.filePath("device"))) {
            return false;
        }
        window_.window().requestActivate();
        return focus(QStringLiteral("inputText"));
    }

    // Shows the field of that name (the scheduling field or the search's) and focuses it.
    bool focus(const QString& fieldName) {
        fieldName_ = fieldName;
        if (fieldName == QStringLiteral("searchField")) {
            window_.model().panel()->beginSearch();
        } else {
            window_.model().panel()->showDay();
            window_.model().panel()->focusInput();
        }
        QQuickItem* field = nullptr;
        const bool shown = waitUntil([this, &field] {
            window_.window().update();
            field = window_.window().findChild<QQuickItem*>(fieldName_);
            return field && field->isVisible();
        });
        if (!shown) {
            return false;
        }
        field->forceActiveFocus();
        return waitUntil([field] { return field->hasActiveFocus(); });
    }

    struct Pause {
        // From the paste until the frame with its reading is drawn, on the clock and in the
        // GUI thread's processor time.
        double untilDrawn = 0;
        double guiThread = 0;
        // The longest turn of the event loop in the second after.
        double longestTurnAfter = 0;
    };

    std::optional<Pause> paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QElapsedTimer timer;
        timer.start();
        const double threadAtPaste = threadMilliseconds(thisThreadClock());
        press(window_.window(), Qt::Key_V, Qt::ControlModifier);
        if (fieldText().isEmpty()) {
            return std::nullopt;
        }
        const std::optional<FrameSwap> drawn = waitForFrame(window_.window(), timer);
        if (!drawn) {
            return std::nullopt;
        }
        Pause pause{drawn->at, drawn->guiThreadAt - threadAtPaste, 0};
        pause.longestTurnAfter = longestTurnWithin(1000);
        return pause;
    }

    bool clear() {
        press(window_.window(), Qt::Key_A, Qt::ControlModifier);
        press(window_.window(), Qt::Key_Delete, Qt::NoModifier);
        longestTurnWithin(500);
        return fieldText().isEmpty();
    }

private:
    QString fieldText() const {
        const QObject* field = window_.window().findChild<QObject*>(fieldName_);
        return field ? field->property("text").toString() : QString();
    }

    QString fieldName_;
    QTemporaryDir folder_;
    bench::OpenedMainWindow window_;
};

// One window for every benchmark, as the views' types register once per process; main()
// makes it, so that it goes before the application does. A short message is pasted and
// cleared first, so that the figures leave out what the first check of any message loads
// once (the result views' types).
PastingWindow* sharedWindow = nullptr;

PastingWindow* openedWindow() {
    static const bool opened = sharedWindow && sharedWindow->open() &&
                               sharedWindow->paste(QStringLiteral("Lunch on 6/20 (Fri)?")) &&
                               sharedWindow->clear();
    return opened ? sharedWindow : nullptr;
}

void pasteBenchmark(benchmark::State& state, const QString& text, const QString& fieldName) {
    PastingWindow* window = openedWindow();
    if (!window || !window->focus(fieldName)) {
        state.SkipWithError("the main window or its field did not open");
        return;
    }
    longestTurnWithin(500);
    const long before = residentKibibytes();
    long afterFirst = 0;
    long afterLast = 0;
    double longestPause = 0;
    double guiThread = 0;
    for (auto _ : state) {
        const auto pause = window->paste(text);
        if (!pause || !window->clear()) {
            state.SkipWithError("the paste was not read or not cleared");
            return;
        }
        state.SetIterationTime(pause->untilDrawn / 1e3);
        longestPause = std::max({longestPause, pause->untilDrawn, pause->longestTurnAfter});
        guiThread += pause->guiThread;
        afterLast = residentKibibytes();
        if (afterFirst == 0) {
            afterFirst = afterLast;
        }
    }
    state.counters["longest_pause_ms"] = longestPause;
    state.counters["gui_thread_cpu_ms"] = guiThread / static_cast<double>(state.iterations());
    state.counters["resident_before_MiB"] = static_cast<double>(before) / 1024;
    state.counters["resident_cleared_first_MiB"] = static_cast<double>(afterFirst) / 1024;
    state.counters["resident_cleared_last_MiB"] = static_cast<double>(afterLast) / 1024;
}

void BM_PasteALineOfTwoThousandDates(benchmark::State& state) {
    pasteBenchmark(state, lineOfDates(), QStringLiteral("inputText"));
}
BENCHMARK(BM_PasteALineOfTwoThousandDates)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPastes);

void BM_PasteAHundredThousandParentheses(benchmark::State& state) {
    pasteBenchmark(state, parentheses(), QStringLiteral("inputText"));
}
BENCHMARK(BM_PasteAHundredThousandParentheses)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPastes);

void BM_PasteALineOfTwoThousandDatesIntoTheSearch(benchmark::State& state) {
    pasteBenchmark(state, lineOfDates(), QStringLiteral("searchField"));
}
BENCHMARK(BM_PasteALineOfTwoThousandDatesIntoTheSearch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPastes);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    PastingWindow window;
    sharedWindow = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedWindow = nullptr;
    return 0;
}
