#pragma once

#include <memory>

#include <QtPlugin>

#include "DeviceCalendarStore.h"

namespace daybrook {

// What a plugin holding a device store gives the program: the store, made on the main thread.
// The store's code and the libraries it links come with the plugin, so a program that never
// reads that store never loads them.
class DeviceStoreFactory {
public:
    virtual ~DeviceStoreFactory() = default;
    virtual std::unique_ptr<DeviceCalendarStore> makeStore() = 0;
};

}  // namespace daybrook

#define DaybrookDeviceStoreFactory_iid "org.daybrook.DeviceStoreFactory/1.0"
Q_DECLARE_INTERFACE(daybrook::DeviceStoreFactory, DaybrookDeviceStoreFactory_iid)
