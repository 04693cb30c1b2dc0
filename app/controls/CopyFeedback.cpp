#include "controls/CopyFeedback.h"

#include <QTimer>

#include "model/CopyTexts.h"
#include "model/ModelBinding.h"

namespace daybrook {

CopyFeedback::CopyFeedback(QObject* parent) : QObject(parent) {}

CopyTexts* CopyFeedback::copyTexts() const {
    return copyTexts_;
}

void CopyFeedback::setCopyTexts(CopyTexts* copyTexts) {
    if (rebindPart(this, copyTexts_, copyTexts)) {
        Q_EMIT copyTextsChanged();
    }
}

void CopyFeedback::copy(const QString& text) {
    if (copyTexts_) {
        copyTexts_->copyToPasteboard(text);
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
