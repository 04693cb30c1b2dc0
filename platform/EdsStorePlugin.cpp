#include <memory>

#include <QObject>
#include <QtPlugin>

#include "DeviceStoreFactory.h"
#include "EdsCalendarStore.h"

namespace daybrook {

// The desktop's calendar service as a plugin: the service's client libraries (and the many
// they bring) load with it, when the program first reads the service's calendars.
class EdsStorePlugin : public QObject, public DeviceStoreFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID DaybrookDeviceStoreFactory_iid)
    Q_INTERFACES(daybrook::DeviceStoreFactory)

public:
    std::unique_ptr<DeviceCalendarStore> makeStore() override {
        return std::make_unique<EdsCalendarStore>();
    }
};

}  // namespace daybrook

#include "EdsStorePlugin.moc"
