#include "model/TextOrder.h"

#include <QLocale>
#include <QString>

#include "days/Unicode.h"
#include "model/TextConversion.h"

namespace daybrook {

LocalizedStandardOrder::LocalizedStandardOrder() : collator_(QLocale()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(true);
}

bool LocalizedStandardOrder::less(std::string_view a, std::string_view b) const {
    return collator_.compare(utf8(a), utf8(b)) < 0;
}

bool plainTextLess(std::string_view a, std::string_view b) {
    // UTF-8 bytes of composed texts sort as their code points do.
    return composedNFC(a) < composedNFC(b);
}

}  // namespace daybrook
