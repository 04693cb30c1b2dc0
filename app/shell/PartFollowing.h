#pragma once

#include <QPointer>

#include "model/ModelBinding.h"

namespace daybrook {

// Points a view model at another part and follows the part's signals that change what the
// view model reports, each one telling the view model's `changed`. False when the part stays
// the same.
template <typename Receiver, typename Part, typename... Signals>
bool followPart(Receiver* receiver, QPointer<Part>& current, Part* next, Signals... followed) {
    if (!rebindPart(receiver, current, next)) {
        return false;
    }
    if (current) {
        (QObject::connect(current.data(), followed, receiver, &Receiver::changed), ...);
    }
    return true;
}

}  // namespace daybrook
