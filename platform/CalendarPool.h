#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "days/Calendar.h"

namespace daybrook {

// Copies of one calendar for the threads that read a store's files: a calendar value is not
// for two threads at once, and a copy given back spares the next reader making one.
class CalendarPool {
public:
    explicit CalendarPool(const Calendar& model) : model_(&model) {}

    Calendar take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (spare_.empty()) {
            return *model_;
        }
        Calendar taken = std::move(spare_.back());
        spare_.pop_back();
        return taken;
    }

    void giveBack(Calendar calendar) {
        const std::lock_guard<std::mutex> lock(mutex_);
        spare_.push_back(std::move(calendar));
    }

private:
    const Calendar* model_;
    std::mutex mutex_;
    std::vector<Calendar> spare_;
};

}  // namespace daybrook
