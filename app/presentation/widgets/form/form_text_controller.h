#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The text of one form field, kept by the form rather than by the field, so that it survives
// the field being made anew and the form reads it on submit. Fields bind to `text` and write
// every edit back.
class FormTextController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit FormTextController(QObject *parent = nullptr)
        : QObject(parent)
    { }

    const QString &text() const { return text_; }
    void setText(const QString &text)
    {
        if (text_ == text)
            return;
        text_ = text;
        emit textChanged();
    }
    Q_INVOKABLE void clear() { setText(QString()); }

signals:
    void textChanged();

private:
    QString text_;
};

} // namespace paginor
