#include "AppModel.h"

namespace daybrook {

AppModel::AppModel(QObject* parent) : QObject(parent) {}

}  // namespace daybrook
