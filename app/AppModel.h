#pragma once

#include <QObject>

namespace daybrook {

class AppModel : public QObject {
    Q_OBJECT
public:
    explicit AppModel(QObject* parent = nullptr);
};

}  // namespace daybrook
