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

}  // namespace daybrook
