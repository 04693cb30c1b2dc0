#pragma once

#include <map>
#include <utility>
#include <vector>

#include "days/DayKey.h"
#include "ics/Occurrence.h"

namespace daybrook {

class LocalizedStandardOrder;

namespace eventhub {

// The occurrences of each day of a window while a reload gathers them, one list per day in
// the order they are added; made into the service's sorted day lists at the end.
class DayLists {
public:
    explicit DayLists(const Occurrence::DayRange& window);

    // Puts each occurrence on every day of the window it covers.
    void add(std::vector<Occurrence> occurrences);
    // Puts a copy of each occurrence on its day, as earlier day lists held it there.
    void addOn(const std::vector<std::pair<DayKey, const Occurrence*>>& placed);

    // Each day that has occurrences, its list in the day's order: stable, so occurrences
    // the order cannot tell apart keep the order they were added in.
    std::map<DayKey, std::vector<Occurrence>> sorted(const LocalizedStandardOrder& order) &&;

private:
    // The list of the day, or none outside the window.
    std::vector<Occurrence>* list(const DayKey& day);

    Occurrence::DayRange window_;
    std::vector<std::vector<Occurrence>> days_;
};

}  // namespace eventhub
}  // namespace daybrook
