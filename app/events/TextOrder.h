#pragma once

#include <string_view>

#include <QCollator>

namespace daybrook {

// The order people expect of names in lists: by the current locale, ignoring case, and
// runs of digits by their value ("Week 9" before "Week 10"). Made once for a whole sort.
class LocalizedStandardOrder {
public:
    LocalizedStandardOrder();
    bool less(std::string_view a, std::string_view b) const;

private:
    QCollator collator_;
};

// Character by character, canonically equivalent texts equal; not the locale's order.
bool plainTextLess(std::string_view a, std::string_view b);

}  // namespace daybrook
