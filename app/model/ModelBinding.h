#pragma once

#include <QPointer>

namespace daybrook {

class AppModel;

// Points a view model at another application model, first dropping every connection the view
// model made to the old one and to each of its parts (its children). False when the model
// stays the same.
bool rebindModel(QObject* receiver, QPointer<AppModel>& current, QObject* candidate);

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
