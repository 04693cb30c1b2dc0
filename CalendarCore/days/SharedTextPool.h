#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "days/SharedText.h"

namespace daybrook {

// Hands out one shared text for each distinct text it is given: the events of a calendar
// repeat their titles and places ("Standup", "Office"), and each event holding its own
// copy costs more than the text of the file it came from.
class SharedTextPool {
public:
    SharedText shared(std::string text) {
        if (text.empty()) {
            return SharedText();
        }
        if (const auto found = texts_.find(text); found != texts_.end()) {
            return found->second;
        }
        SharedText made(std::move(text));
        // The key views the text its value holds, which lives as long as the entry.
        texts_.emplace(std::string_view(made), made);
        return made;
    }

private:
    std::unordered_map<std::string_view, SharedText> texts_;
};

}  // namespace daybrook
