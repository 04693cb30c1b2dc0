#pragma once

#include <QtQml/qqml.h>

#include "events/EventHub.h"

namespace daybrook {

// EventHub as the views reach it (AppModel.events), declared with its type so that the views'
// checker knows its properties. It names no type: the views never make one.
struct EventHubType {
    Q_GADGET
    QML_FOREIGN(daybrook::EventHub)
    QML_ANONYMOUS
};

}  // namespace daybrook
