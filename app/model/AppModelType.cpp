/*
 * Holds a single process-wide provider, together with the owner allowed to withdraw it, and asks
 * it for the model when a QML engine needs the singleton.
 */
#include "model/AppModelType.h"

#include <QJSEngine>

namespace daybrook {

namespace {

struct InstalledModelProvider {
    const void* owner = nullptr;
    AppModelType::Provider provider;
};

InstalledModelProvider& installedModelProvider() {
    static InstalledModelProvider provider;
    return provider;
}

}  // namespace

void AppModelType::provide(const void* owner, Provider provider) {
    installedModelProvider() = InstalledModelProvider{owner, std::move(provider)};
}

void AppModelType::withdraw(const void* owner) {
    if (installedModelProvider().owner == owner) {
        installedModelProvider() = InstalledModelProvider{};
    }
}

AppModel* AppModelType::create(QQmlEngine*, QJSEngine*) {
    const Provider& provider = installedModelProvider().provider;
    // An empty std::function throws when called, so without a provider the answer is null instead.
    AppModel* model = provider ? provider() : nullptr;
    if (model) {
        // The model outlives every engine that shows it.
        QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    }
    return model;
}

}  // namespace daybrook
