#include "controls/CopyFeedback.h"

#include <QTimer>

#include "model/AppModel.h"

namespace daybrook {

CopyFeedback::CopyFeedback(QObject* parent) : QObject(parent) {}

QObject* CopyFeedback::model() const {
    return model_;
}

void CopyFeedback::setModel(QObject* model) {
    auto* next = qobject_cast<AppModel*>(model);
    if (next != model_) {
        model_ = next;
        Q_EMIT modelChanged();
    }
}

void CopyFeedback::copy(const QString& text) {
    if (model_) {
        model_->copyTexts()->copyToPasteboard(text);
    }
    setCopied(true);
    // Owned by this object, so a button that goes away takes its pending timers with it.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    // A coarse timer may end up to 5% early; the check mark lasts its full time.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        setCopied(false);
        timer->deleteLater();
    });
    timer->start(kCheckMarkMs);
}

void CopyFeedback::setCopied(bool copied) {
    if (copied != copied_) {
        copied_ = copied;
        Q_EMIT copiedChanged();
    }
}

}  // namespace daybrook
