#include "model/ModelBinding.h"

#include "model/AppModel.h"

namespace daybrook {

bool rebindModel(QObject* receiver, QPointer<AppModel>& current, QObject* candidate) {
    auto* next = qobject_cast<AppModel*>(candidate);
    if (next == current) {
        return false;
    }
    if (current) {
        QObject::disconnect(current, nullptr, receiver, nullptr);
        // Its parts are its children; while the model is being torn down some may already
        // be gone, and QObject's list of children holds only those still there.
        for (QObject* part : current->children()) {
            QObject::disconnect(part, nullptr, receiver, nullptr);
        }
    }
    current = next;
    return true;
}

}  // namespace daybrook
