#pragma once

#include <functional>

#include <QtQml/qqml.h>
#include <QObject>

#include "model/AppModel.h"

class QJSEngine;
class QQmlEngine;

namespace daybrook {

// The one AppModel as the views' singleton "AppModel", declared with its type so that the
// views' checker knows its properties. Whoever owns the model provides it before a view loads
// and withdraws it when it goes; each engine asks once, on its first use, and gets null when
// nobody provides one.
struct AppModelType {
    Q_GADGET
    QML_FOREIGN(daybrook::AppModel)
    QML_NAMED_ELEMENT(AppModel)
    QML_SINGLETON

public:
    using Provider = std::function<AppModel*()>;

    // The owner's provider replaces any earlier one.
    static void provide(const void* owner, Provider provider);
    // Forgets the provider if the owner's is the current one.
    static void withdraw(const void* owner);
    static AppModel* create(QQmlEngine* engine, QJSEngine* scriptEngine);
};

}  // namespace daybrook
