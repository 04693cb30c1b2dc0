#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

namespace daybrook {

class CopyTexts;

// A copy button's state: the copy goes to the pasteboard as plain text and the button shows
// its check mark until 1.2 seconds after the click. Every click starts a timer of its own, so
// a second click soon after the first does not lengthen the check mark: the first click's
// timer still ends it.
class CopyFeedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/CopyTexts.h")
    Q_PROPERTY(
        daybrook::CopyTexts* copyTexts READ copyTexts WRITE setCopyTexts NOTIFY copyTextsChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)

public:
    static constexpr int kCheckMarkMs = 1200;

    explicit CopyFeedback(QObject* parent = nullptr);

    CopyTexts* copyTexts() const;
    void setCopyTexts(CopyTexts* copyTexts);
    bool copied() const { return copied_; }

    Q_INVOKABLE void copy(const QString& text);

Q_SIGNALS:
    void copyTextsChanged();
    void copiedChanged();

private:
    void setCopied(bool copied);

    QPointer<CopyTexts> copyTexts_;
    bool copied_ = false;
};

}  // namespace daybrook
