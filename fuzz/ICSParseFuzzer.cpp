// The iCalendar reader on any bytes: both ways of reading nested components, every quick
// reading of a line, and the writer. What the writer makes of a tree reads back to the
// same text.
#include <string>

#include "FuzzInput.h"
#include "ics/ICSComponent.h"

namespace daybrook {
namespace {

void readEveryLine(const ICSComponent& component) {
    for (const ICSEntryRef entry : component.entries) {
        if (const ICSComponent* nested = entry.component()) {
            readEveryLine(*nested);
            continue;
        }
        std::string unfolded;
        if (const std::optional<ICSLineView> view = entry.lineView(unfolded)) {
            view->firstParameterValue("TZID");
            view->firstParameterValue("VALUE");
        }
        std::string value;
        entry.valueView(value);
        entry.parameters();
        if (const std::optional<ICSProperty> property = entry.property()) {
            ICSText::unescape(property->value);
            ICSText::dateTime(property->value);
            ICSText::duration(property->value);
        }
    }
}

void check(std::string_view text, ICSNestedComponents nested) {
    const auto parsed = ICSComponent::parse(text, nested);
    if (!parsed) {
        return;
    }
    for (const ICSComponent& component : parsed->components) {
        readEveryLine(component);
        const std::string written = component.text();
        const auto again = ICSComponent::parse(written, nested);
        fuzzRequire(again && again->components.size() == 1);
        fuzzRequire(again->components.front().text() == written);
    }
}

}  // namespace
}  // namespace daybrook

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = daybrook::fuzzText(data, size);
    daybrook::check(text, daybrook::ICSNestedComponents::readWhenAsked);
    daybrook::check(text, daybrook::ICSNestedComponents::readNow);
    return 0;
}
