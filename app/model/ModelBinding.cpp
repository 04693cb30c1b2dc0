#include "model/ModelBinding.h"

#include "events/EventHub.h"
#include "model/AppModel.h"

namespace daybrook {

bool rebindModel(QObject* receiver, QPointer<AppModel>& current, QObject* candidate) {
    auto* next = qobject_cast<AppModel*>(candidate);
    if (next == current) {
        return false;
    }
    if (current) {
        QObject::disconnect(current, nullptr, receiver, nullptr);
        QObject::disconnect(current->events(), nullptr, receiver, nullptr);
        QObject::disconnect(current->preferences(), nullptr, receiver, nullptr);
    }
    current = next;
    return true;
}

}  // namespace daybrook
