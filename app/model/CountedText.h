#pragma once

#include <QString>

namespace daybrook {

// Texts with a count, in their plural form ("Add 1 Event", "3 events"): the installed
// translation when there is one, else the program's own English forms, with the count in the
// locale's digits.
QString countedText(const char* context, const char* key, int count);

}  // namespace daybrook
