#pragma once

#include <QPointer>

namespace daybrook {

class AppModel;

// Points a view model at another application model, first dropping every connection the view
// model made to the old one and to each of its parts (its children). False when the model
// stays the same.
bool rebindModel(QObject* receiver, QPointer<AppModel>& current, QObject* candidate);

}  // namespace daybrook
