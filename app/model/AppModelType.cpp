#include "model/AppModelType.h"

#include <QJSEngine>

namespace daybrook {

namespace {

AppModelType::Provider& currentProvider() {
    static AppModelType::Provider provider;
    return provider;
}

}  // namespace

void AppModelType::provide(Provider provider) {
    currentProvider() = std::move(provider);
}

AppModel* AppModelType::create(QQmlEngine*, QJSEngine*) {
    const Provider& provider = currentProvider();
    AppModel* model = provider ? provider() : nullptr;
    if (model) {
        // The model outlives every engine that shows it.
        QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    }
    return model;
}

}  // namespace daybrook
