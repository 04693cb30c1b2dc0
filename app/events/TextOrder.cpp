#include "events/TextOrder.h"

#include <QLocale>
#include <QString>

#include "days/Unicode.h"

namespace daybrook {

namespace {

QString fromUTF8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LocalizedStandardOrder::LocalizedStandardOrder() : collator_(QLocale()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    collator_.setNumericMode(true);
}

bool LocalizedStandardOrder::less(std::string_view a, std::string_view b) const {
    return collator_.compare(fromUTF8(a), fromUTF8(b)) < 0;
}

bool plainTextLess(std::string_view a, std::string_view b) {
    // UTF-8 bytes of composed texts sort as their code points do.
    return composedNFC(a) < composedNFC(b);
}

}  // namespace daybrook
