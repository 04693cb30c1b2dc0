/*
 * Keeps a vertical strip of year pages in step with the visible year of a source. Offsets reported
 * by the view pass through sample, which derives the current page and, once appear has run, writes
 * its year to the source; in the other direction appear and reveal read the source's year and ask
 * for a scroll. Scrolling is only requested by signal, and offset_ follows what the view reports
 * back. While resizeAnchor_ is set, reported offsets do not change the page. Delayed steps compare
 * generation counters to find out whether something newer has replaced them.
 */
#include "year/YearScroller.h"

#include <cmath>
#include <cstdlib>

#include <QTimer>

#include "model/Navigation.h"

namespace daybrook {

namespace {

// Adapts Navigation to the interface the scroller works with. It holds a plain reference, so it
// must go when the navigation does; setNavigation sees to that.
class AppYearSource : public YearSource {
public:
    explicit AppYearSource(Navigation& navigation) : navigation_(navigation) {}
    int visibleYear() const override { return navigation_.visibleYear(); }
    void setVisibleYear(int year) override { navigation_.setVisibleYear(year); }

private:
    Navigation& navigation_;
};

const YearPages kYearViewPages(1900, 2199);

}  // namespace

YearScroller::YearScroller(QObject* parent) : QObject(parent), pages_(kYearViewPages) {}

YearScroller::YearScroller(YearSource& source, YearPages pages, QObject* parent)
    : QObject(parent), source_(&source), pages_(pages) {}

YearScroller::~YearScroller() = default;

Navigation* YearScroller::navigation() const {
    return navigation_;
}

void YearScroller::setNavigation(Navigation* navigation) {
    if (navigation == navigation_) {
        return;
    }
    if (navigation_) {
        // Without this the old navigation could still trigger reveal, and its destruction would
        // clear the source of the new one.
        disconnect(navigation_, nullptr, this, nullptr);
    }
    navigation_ = navigation;
    ownedSource_ = navigation_ ? std::make_unique<AppYearSource>(*navigation_) : nullptr;
    source_ = ownedSource_.get();
    if (navigation_) {
        connect(navigation_, &Navigation::revealRequested, this, &YearScroller::reveal);
        // The application model takes its parts with it at the program's end.
        connect(navigation_, &QObject::destroyed, this, [this] {
            // The adapter refers to the object being destroyed. A null source_ is what the other
            // methods test before they touch the year.
            ownedSource_.reset();
            source_ = nullptr;
            Q_EMIT navigationChanged();
        });
    }
    Q_EMIT navigationChanged();
}

void YearScroller::setViewHeight(double height) {
    if (height == viewHeight_) {
        return;
    }
    viewHeight_ = height;
    Q_EMIT pageHeightChanged();
    sample();
}

// The floor keeps the divisor of offsets usable while the view has little or no height; NaN also
// ends up there.
double YearScroller::pageHeight() const {
    return viewHeight_ > kLeastPageHeight ? viewHeight_ : kLeastPageHeight;
}

// A page's slot is its number modulo 3, so a page that stays in the window keeps its slot. Page 5
// gives {6, 4, 5} and page 6 gives {6, 7, 5}: one slot changes. At page 0 the result is {0, 1,
// -1}, where -1 marks an unused slot.
QVariantList YearScroller::slotPages() const {
    QVariantList slots{-1, -1, -1};
    const int64_t first = std::max<int64_t>(page_ - 1, 0);
    const int64_t last = std::min<int64_t>(page_ + 1, pages_.count() - 1);
    for (int64_t page = first; page <= last; ++page) {
        slots[static_cast<qsizetype>(page % 3)] = static_cast<int>(page);
    }
    return slots;
}

void YearScroller::setScrollOffset(double offset) {
    if (!std::isfinite(offset)) {
        return;
    }
    offset_ = offset;
    sample();
}

// Tells scrolling from resizing. After a height change the offset still belongs to the old height:
// page 100 at height 800 lies at 80000, which at height 1000 would read as page 80. So the page is
// held as an anchor and a scroll to 100000 is requested instead.
void YearScroller::sample() {
    const double height = pageHeight();
    const Probe now{pages_.page(offset_ / height), height};
    if (sampled_ && now == probe_) {
        return;
    }
    const Probe old = probe_;
    const bool first = !sampled_;
    probe_ = now;
    sampled_ = true;
    latestPageHeight_ = now.pageHeight;
    if (first || std::abs(old.pageHeight - now.pageHeight) <= 0.01) {
        if (!resizeAnchor_) {
            setPage(now.page);
        }
        return;
    }
    // Further changes during the same resize keep the first anchor, so errors cannot add up.
    const int64_t anchor = resizeAnchor_.value_or(page_);
    setResizeAnchor(anchor);
    scrollTo(now.pageHeight * static_cast<double>(anchor), false);
    // Only the last change of a live resize settles it.
    const int generation = ++resizeGeneration_;
    QTimer::singleShot(kResizeSettleMs, this, [this, anchor, generation] {
        // A jump clears the anchor and a later height change raises the generation; either one
        // makes this timer do nothing.
        if (resizeAnchor_ != anchor || generation != resizeGeneration_) {
            return;
        }
        setResizeAnchor(std::nullopt);
        setPage(anchor);
        scrollTo(latestPageHeight_ * static_cast<double>(anchor), false);
    });
}

void YearScroller::setPage(int64_t page) {
    if (page == page_) {
        return;
    }
    page_ = page;
    Q_EMIT pageChanged();
    // Before appear has run, early samples move the page but must not overwrite the source's year.
    if (!appeared_ || source_ == nullptr) {
        return;
    }
    const auto year = static_cast<int>(pages_.year(page));
    if (source_->visibleYear() != year) {
        source_->setVisibleYear(year);
    }
}

void YearScroller::setResizeAnchor(std::optional<int64_t> anchor) {
    if (anchor != resizeAnchor_) {
        resizeAnchor_ = anchor;
        Q_EMIT resizeAnchorChanged();
    }
}

void YearScroller::scrollTo(double y, bool animated) {
    Q_EMIT scrollRequested(y, animated);
}

void YearScroller::beginDrag() {
    // Snapping is judged from the page where the drag began, not from the one it has reached.
    movementPage_ = page_;
    noteUserScrolled();
}

void YearScroller::beginMovement() {
    noteUserScrolled();
}

void YearScroller::noteUserScrolled() {
    if (!userScrolled_) {
        userScrolled_ = true;
        Q_EMIT userScrolledChanged();
    }
}

double YearScroller::snapTarget(double proposedOffset) const {
    const double height = pageHeight();
    const double position = std::isfinite(proposedOffset) ? proposedOffset / height : 0;
    return height * static_cast<double>(pages_.snappedPage(position, movementPage_));
}

// Adds the stopping distance, v² / (2a), to the offset; v * |v| keeps the direction. A velocity of
// -2000 with deceleration 1000 proposes a point 2000 before the offset. Without a finite velocity
// and a positive deceleration the offset itself is settled.
void YearScroller::flick(double offset, double velocity, double deceleration) {
    double proposed = offset;
    if (std::isfinite(velocity) && deceleration > 0) {
        proposed += velocity * std::abs(velocity) / (2 * deceleration);
    }
    settle(proposed);
}

void YearScroller::settle(double offset) {
    const double target = snapTarget(offset);
    movementPage_ = pages_.page(target / pageHeight());
    if (std::abs(target - offset_) > 0.01) {
        scrollTo(target, true);
    }
}

void YearScroller::wheel(int angleDelta) {
    // Fine-grained devices send parts of a notch, so the rest is carried over: two turns of 0.6
    // notch move one page on the second and leave 0.2.
    wheelRest_ += angleDelta;
    const int notches = wheelRest_ / kWheelNotch;
    if (notches == 0) {
        return;
    }
    wheelRest_ -= notches * kWheelNotch;
    // The user's page from now on: the corrections after the view appeared must not undo it.
    noteUserScrolled();
    // A turn away from the reader scrolls toward earlier years, as in any list.
    const int64_t target = std::clamp<int64_t>(movementPage_ - notches, 0, pages_.count() - 1);
    // Counting from the target page rather than the current one lets quick notches add up while
    // the view is still moving.
    movementPage_ = target;
    scrollTo(pageHeight() * static_cast<double>(target), true);
}

// Clears userScrolled_ so that scrolling from before does not block the two corrections that
// follow.
void YearScroller::appear() {
    appeared_ = true;
    jumpToVisibleYear(false, pageHeight());
    if (userScrolled_) {
        userScrolled_ = false;
        Q_EMIT userScrolledChanged();
    }
    if (source_ != nullptr) {
        correctAfterAppearing(source_->visibleYear(), revealGeneration_, 2);
    }
}

void YearScroller::reveal() {
    // Ends pending corrections, which would otherwise bring back the year noted when the view
    // appeared.
    ++revealGeneration_;
    jumpToVisibleYear(true, pageHeight());
}

void YearScroller::correctAfterAppearing(int year, int generation, int passesLeft) {
    const int delay = passesLeft == 2 ? kAppearSettleMs : kAppearSecondSettleMs;
    QTimer::singleShot(delay, this, [this, year, generation, passesLeft] {
        if (userScrolled_ || source_ == nullptr || revealGeneration_ != generation) {
            return;
        }
        // Samples taken since the view appeared may have written another year to the source, so
        // the noted one is restored before jumping.
        if (source_->visibleYear() != year) {
            source_->setVisibleYear(year);
        }
        jumpToVisibleYear(false, latestPageHeight_ > 0 ? latestPageHeight_ : pageHeight());
        if (passesLeft > 1) {
            correctAfterAppearing(year, generation, passesLeft - 1);
        }
    });
}

void YearScroller::jumpToVisibleYear(bool animated, double pageHeight) {
    setResizeAnchor(std::nullopt);
    if (source_ == nullptr) {
        return;
    }
    const int64_t target = pages_.page(static_cast<int64_t>(source_->visibleYear()));
    const int64_t distance = std::abs(target - page_);
    movementPage_ = target;
    // For a short animated move the page is left to follow the offsets as the view travels. Other
    // jumps set the page first, so slotPages already includes the target when the scroll is
    // requested.
    if (animated && distance >= 1 && distance <= kSpringPages) {
        scrollTo(pageHeight * static_cast<double>(target), true);
        return;
    }
    setPage(target);
    scrollTo(pageHeight * static_cast<double>(target), false);
}

}  // namespace daybrook
