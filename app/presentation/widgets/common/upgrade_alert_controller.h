#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace paginor {

class UpdateChecker;

// The state of the update prompt: asks its update checker once and opens the dialog when a
// newer store version is due. Desktop hosts have no store: nothing is ever asked there.
class UpgradeAlertController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(bool blocking READ blocking NOTIFY changed)

public:
    explicit UpgradeAlertController(QObject *parent = nullptr);

    // The checker it asks (it must outlive this controller); without one it asks nothing.
    void setChecker(UpdateChecker *checker);

    Q_INVOKABLE void start();
    // "Atualizar": opens the store; the dialog closes unless the update is blocking.
    Q_INVOKABLE void update();
    // "Mais tarde".
    Q_INVOKABLE void later();

    bool shown() const { return shown_; }
    bool dialogOpen() const { return dialogOpen_; }
    QString version() const;
    bool blocking() const;

signals:
    void changed();

private:
    void evaluate();
    void close();

    QPointer<UpdateChecker> checker_;
    bool started_ = false;
    bool shown_ = false;
    bool dialogOpen_ = false;
};

} // namespace paginor
