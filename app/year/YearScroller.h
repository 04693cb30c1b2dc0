#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QVariantList>

#include "days/YearPages.h"

namespace daybrook {

class Navigation;

// What the year scroller reads and writes of the model.
class YearSource {
public:
    virtual ~YearSource() = default;
    virtual int visibleYear() const = 0;
    virtual void setVisibleYear(int year) = 0;
};

// The year view's scroll over one page per year, 1900 to 2199. The view's Flickable only
// drives the offset; this keeps the page on screen and the visible year in step with it,
// holds the page through a resize, brings the visible year into view when asked, and decides
// where a scroll comes to rest. Its delays re-check the state before they act, so a stale
// one does nothing.
class YearScroller : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/Navigation.h")
    Q_PROPERTY(daybrook::Navigation* navigation READ navigation WRITE setNavigation NOTIFY
                   navigationChanged)
    Q_PROPERTY(double viewHeight READ viewHeight WRITE setViewHeight NOTIFY pageHeightChanged)
    Q_PROPERTY(double pageHeight READ pageHeight NOTIFY pageHeightChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY pageHeightChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(QVariantList slotPages READ slotPages NOTIFY pageChanged)
    Q_PROPERTY(int firstYear READ firstYear CONSTANT)
    Q_PROPERTY(int resizeAnchor READ resizeAnchorValue NOTIFY resizeAnchorChanged)
    Q_PROPERTY(bool userScrolled READ userScrolled NOTIFY userScrolledChanged)

public:
    static constexpr double kLeastPageHeight = 200;
    static constexpr int kResizeSettleMs = 450;
    static constexpr int kAppearSettleMs = 150;
    static constexpr int kAppearSecondSettleMs = 500;
    static constexpr int64_t kSpringPages = 5;
    static constexpr int kWheelNotch = 120;

    explicit YearScroller(QObject* parent = nullptr);
    // Over a given source, which must outlive the view.
    YearScroller(YearSource& source, YearPages pages, QObject* parent = nullptr);
    ~YearScroller() override;

    Navigation* navigation() const;
    void setNavigation(Navigation* navigation);
    const YearPages& pages() const { return pages_; }

    double viewHeight() const { return viewHeight_; }
    void setViewHeight(double height);
    double pageHeight() const;
    double contentHeight() const { return pageHeight() * static_cast<double>(pages_.count()); }
    int pageCount() const { return static_cast<int>(pages_.count()); }
    int page() const { return static_cast<int>(page_); }
    int firstYear() const { return static_cast<int>(pages_.firstYear()); }
    // The built pages, the page on screen and its neighbours, each in the slot of its index
    // modulo 3 (-1 for none), so a step to the next page rebuilds only one slot.
    QVariantList slotPages() const;
    std::optional<int64_t> resizeAnchor() const { return resizeAnchor_; }
    int resizeAnchorValue() const { return resizeAnchor_ ? static_cast<int>(*resizeAnchor_) : -1; }
    double latestPageHeight() const { return latestPageHeight_; }
    bool userScrolled() const { return userScrolled_; }

    // The Flickable's content offset, each time it changes.
    Q_INVOKABLE void setScrollOffset(double offset);
    // The user began to drag the scroll.
    Q_INVOKABLE void beginDrag();
    // The user began to move the scroll in any way (a drag, a touchpad, a wheel): the
    // corrections after the view appeared give way to it.
    Q_INVOKABLE void beginMovement();
    // A flick began at this offset and velocity (points per second, downward positive): where
    // it would rest by itself is snapped and settled to.
    Q_INVOKABLE void flick(double offset, double velocity, double deceleration);
    // A drag or a wheel ended here: settles on the page it snaps to.
    Q_INVOKABLE void settle(double offset);
    // Where a scroll proposed to rest at this offset comes to rest.
    double snapTarget(double proposedOffset) const;
    // Wheel turns, in eighths of a degree: each whole notch moves one page.
    Q_INVOKABLE void wheel(int angleDelta);
    // The view came on screen.
    Q_INVOKABLE void appear();
    // Scrolls to the model's visible year; a spring only for 1 to 5 pages when animated.
    void jumpToVisibleYear(bool animated, double pageHeight);
    // Brings the visible year into view with a spring; corrections still waiting from the
    // view's appearing give way to it.
    void reveal();

Q_SIGNALS:
    void navigationChanged();
    void pageHeightChanged();
    void pageChanged();
    void resizeAnchorChanged();
    void userScrolledChanged();
    // The view moves its offset to y, at once or with a spring.
    void scrollRequested(double y, bool animated);

private:
    struct Probe {
        int64_t page = 0;
        double pageHeight = 0;
        bool operator==(const Probe&) const = default;
    };

    void sample();
    void setPage(int64_t page);
    void setResizeAnchor(std::optional<int64_t> anchor);
    void scrollTo(double y, bool animated);
    void noteUserScrolled();
    void correctAfterAppearing(int year, int generation, int passesLeft);

    QPointer<Navigation> navigation_;
    std::unique_ptr<YearSource> ownedSource_;
    YearSource* source_ = nullptr;
    YearPages pages_;
    double viewHeight_ = 0;
    double offset_ = 0;
    int64_t page_ = 0;
    // The page a drag or flick began on: a short scroll springs back to it.
    int64_t movementPage_ = 0;
    std::optional<int64_t> resizeAnchor_;
    double latestPageHeight_ = 0;
    bool userScrolled_ = false;
    bool appeared_ = false;
    Probe probe_;
    bool sampled_ = false;
    // Counts the reveals, so that a correction knows when a newer one came.
    int revealGeneration_ = 0;
    int wheelRest_ = 0;
    int resizeGeneration_ = 0;
};

}  // namespace daybrook
