#pragma once

#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace daybrook {

class DayContext;
class DayTextFormats;
class DayTexts;
class DaysOff;
class Navigation;
class Preferences;
class Selection;

// The tear-off page of the focused day: which page moves and how far it has turned, the tap
// zones of the whole area and the frozen turns a demonstration stages. The view animates
// `turn` and reports when an animation has run its course.
//
// A forward turn lifts the page of the day that is left over its top edge, showing the new
// day beneath; a backward turn brings the earlier day's page down from over the top onto the
// page that was shown. A turn that starts while another runs takes over at once, and the
// earlier one's end then finds the state changed and leaves it alone.
class DayPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/DayContext.h")
    Q_MOC_INCLUDE("model/DayTexts.h")
    Q_MOC_INCLUDE("model/DaysOff.h")
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_MOC_INCLUDE("model/Preferences.h")
    Q_MOC_INCLUDE("model/Selection.h")
    Q_PROPERTY(daybrook::DayContext* days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(
        daybrook::Selection* selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(daybrook::DaysOff* daysOff READ daysOff WRITE setDaysOff NOTIFY daysOffChanged)
    Q_PROPERTY(daybrook::DayTexts* texts READ texts WRITE setTexts NOTIFY textsChanged)
    // Where the demonstration's staged turns are read from.
    Q_PROPERTY(daybrook::Preferences* preferences READ preferences WRITE setPreferences NOTIFY
                   preferencesChanged)
    // Day keys; empty for none.
    Q_PROPERTY(QString turning READ turning NOTIFY turnStateChanged)
    Q_PROPERTY(QString underneath READ underneath NOTIFY turnStateChanged)
    // 0: the moving page lies flat on the pad; 1: turned fully over the top.
    Q_PROPERTY(double turn READ turn WRITE setTurn NOTIFY turnChanged)
    // The measured width of the whole area; clicks do nothing until it is known.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    // The day the resting card shows: the page a backward turn settles on, else the focus.
    Q_PROPERTY(QString restingDay READ restingDay NOTIFY restingDayChanged)
    // What is printed on the resting and on the moving page: {weekday, number, monthYear,
    // label (absent without one), week, dayOfYear, isToday, isFlagged}.
    Q_PROPERTY(QVariantMap restingFace READ restingFace NOTIFY facesChanged)
    Q_PROPERTY(QVariantMap turningFace READ turningFace NOTIFY facesChanged)

public:
    static constexpr double kTurnSeconds = 0.5;

    explicit DayPageState(QObject* parent = nullptr);
    ~DayPageState() override;

    DayContext* days() const;
    void setDays(DayContext* days);
    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    Selection* selection() const;
    void setSelection(Selection* selection);
    DaysOff* daysOff() const;
    void setDaysOff(DaysOff* daysOff);
    DayTexts* texts() const;
    void setTexts(DayTexts* texts);
    Preferences* preferences() const;
    void setPreferences(Preferences* preferences);
    const QString& turning() const { return turning_; }
    const QString& underneath() const { return underneath_; }
    double turn() const { return turn_; }
    void setTurn(double turn);
    double width() const { return width_; }
    void setWidth(double width);
    QString restingDay() const;
    const QVariantMap& restingFace() const { return restingFace_; }
    const QVariantMap& turningFace() const { return turningFace_; }

    // -1, 0 or 1 for a click at x in the whole area: the outer thirds step a day back or
    // forward (their bounds do not), nothing before the area is measured.
    static int tapStep(double x, double width);
    // Steps the focus by the click's zone; gives the step taken.
    Q_INVOKABLE int tap(double x);

    // The focus moved between two days (keys): sets the starting state of the turn at once
    // and asks the view, through turnRequested, to animate `turn` to its end on the next
    // pass of the event loop. Nothing moves for the same day or while motion is reduced.
    Q_INVOKABLE void focusChanged(const QString& oldDay, const QString& newDay, bool reduceMotion);
    // An animation that turnRequested asked for has ended; clears the moving page only when
    // no later turn has taken over.
    Q_INVOKABLE void finishTurn(const QString& turningDay, const QString& underneathDay);

    // A demonstration value as a number: a decimal number and nothing else, no blanks.
    static std::optional<double> stagingValue(const std::optional<QString>& text);
    // Freezes a turn the demonstration keys ask for: "demoPageTurn" a forward turn of the
    // day before at that progress, "demoPagePlace" a backward turn of the focus onto the
    // day after, that far down.
    void stage(std::optional<double> pageTurn, std::optional<double> pagePlace);
    // Reads both keys from the model's preferences; the view calls it on coming on screen.
    Q_INVOKABLE void stageFromDefaults();

Q_SIGNALS:
    void daysChanged();
    void navigationChanged();
    void selectionChanged();
    void daysOffChanged();
    void textsChanged();
    void preferencesChanged();
    void turnStateChanged();
    void turnChanged();
    void widthChanged();
    void restingDayChanged();
    void facesChanged();
    // Animate `turn` to `target`, easing in for a forward turn and out for a backward one,
    // then call finishTurn with the two keys.
    void turnRequested(double target, bool forward, const QString& turningDay,
                       const QString& underneathDay);

private:
    // A page's face reads the day, its flag and its day-off names.
    bool hasPageParts() const;
    void setTurnState(const QString& turning, const QString& underneath);
    void refreshFaces();
    QVariantMap face(const QString& dayKey) const;
    std::optional<QString> neighbour(const QString& dayKey, int days) const;

    QPointer<DayContext> days_;
    QPointer<Navigation> navigation_;
    QPointer<Selection> selection_;
    QPointer<DaysOff> daysOff_;
    QPointer<DayTexts> texts_;
    QPointer<Preferences> preferences_;
    std::unique_ptr<DayTextFormats> formats_;
    QString turning_;
    QString underneath_;
    double turn_ = 0;
    double width_ = 0;
    QString restingDay_;
    QVariantMap restingFace_;
    QVariantMap turningFace_;
};

}  // namespace daybrook
