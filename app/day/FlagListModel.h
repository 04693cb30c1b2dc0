#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>

#include "day/DayRowsModel.h"
#include "days/DayKey.h"

namespace daybrook {

// Only the flagged days, in order, under their month headers; it opens at the first flagged
// day that is not past.
class FlagListModel : public daybrook::DayRowsModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int firstUpcomingIndex READ firstUpcomingIndex NOTIFY countChanged)

public:
    explicit FlagListModel(QObject* parent = nullptr);

    // Sorted days cut into runs of one month.
    static std::vector<std::vector<DayKey>> monthGroups(const std::vector<DayKey>& sortedDays);
    // The first day on or after today; -1 when every day is past.
    int firstUpcomingIndex() const;

protected:
    void connectNavigation(Navigation& navigation) override;
    void connectSelection(Selection& selection) override;
    std::vector<DayKey> makeDays() const override;
};

}  // namespace daybrook
