#pragma once

#include <QPointer>

namespace daybrook {

// Points a view model at another part of the application model, first dropping every
// connection the view model made to the old one. False when the part stays the same. The
// pointer lets go by itself when the part goes with the model.
template <typename Part>
bool rebindPart(QObject* receiver, QPointer<Part>& current, Part* next) {
    if (next == current) {
        return false;
    }
    if (current) {
        QObject::disconnect(current, nullptr, receiver, nullptr);
    }
    current = next;
    return true;
}

// Points a view model at another part and follows the part's signals that change what the
// view model reports, each one answered by one of the view model's functions. False when the
// part stays the same.
template <typename Receiver, typename Slot, typename Part, typename... Signals>
bool followPart(Receiver* receiver, [[maybe_unused]] Slot slot, QPointer<Part>& current, Part* next,
                Signals... followed) {
    if (!rebindPart(receiver, current, next)) {
        return false;
    }
    if (current) {
        (QObject::connect(current.data(), followed, receiver, slot), ...);
    }
    return true;
}

// The same, each signal telling the view model's `changed`.
template <typename Receiver, typename Part, typename... Signals>
bool followPart(Receiver* receiver, QPointer<Part>& current, Part* next, Signals... followed) {
    return followPart(receiver, &Receiver::changed, current, next, followed...);
}

}  // namespace daybrook
