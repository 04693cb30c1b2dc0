#pragma once

#include <functional>

#include <QObject>
#include <QtQml/qqml.h>

#include "model/AppModel.h"

class QJSEngine;
class QQmlEngine;

namespace daybrook {

// The one AppModel as the views' singleton "AppModel", declared with its type so that the
// views' checker knows its properties. Whoever owns the model provides it before a view loads;
// each engine asks once, on its first use.
struct AppModelType {
    Q_GADGET
    QML_FOREIGN(daybrook::AppModel)
    QML_NAMED_ELEMENT(AppModel)
    QML_SINGLETON

public:
    using Provider = std::function<AppModel*()>;

    static void provide(Provider provider);
    static AppModel* create(QQmlEngine* engine, QJSEngine* scriptEngine);
};

}  // namespace daybrook
