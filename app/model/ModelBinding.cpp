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
        // While the model is being torn down its parts may already be gone.
        for (QObject* part : {static_cast<QObject*>(current->events()),
                              static_cast<QObject*>(current->preferences())}) {
            if (part) {
                QObject::disconnect(part, nullptr, receiver, nullptr);
            }
        }
    }
    current = next;
    return true;
}

}  // namespace daybrook
