#include "EventHub.h"

namespace daybrook {

EventHub::EventHub(QObject* parent) : QObject(parent) {}

}  // namespace daybrook
