#pragma once

#include <QObject>

namespace daybrook {

class EventHub : public QObject {
    Q_OBJECT
public:
    explicit EventHub(QObject* parent = nullptr);
};

}  // namespace daybrook
