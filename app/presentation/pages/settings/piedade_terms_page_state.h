#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace paginor {

class Navigator;

// The terms of the batch mode: its text, whether it was read to the end, and the answers of
// its buttons. To switch the mode on, "Li e aceito" waits until the text was scrolled to
// within 24 pixels of its end (once reached it stays so); read only, "Fechar" alone.
// The route answers true on acceptance, false on "Cancelar" or "Fechar", and nothing on back.
class PiedadeTermsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY changed)
    Q_PROPERTY(bool readToEnd READ readToEnd NOTIFY changed)
    Q_PROPERTY(bool canAccept READ readToEnd NOTIFY changed)
    Q_PROPERTY(bool showsHint READ showsHint NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    // {title, text} of each section, in order.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)

public:
    // Scrolled this close to the end counts as read.
    static constexpr double kEndSlack = 24;

    explicit PiedadeTermsPageState(QObject *parent = nullptr);

    // The navigator its screen is shown on (it must outlive this state).
    void setNavigator(Navigator &navigator);

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    bool readToEnd() const { return readToEnd_; }
    bool showsHint() const { return !readOnly_ && !readToEnd_; }
    static QString heading();
    static QString version();
    static QVariantList sections();

    // The scrolling text's geometry: after the first frame and on every change of its offset
    // or dimensions. Sizes not laid out yet (not above 0) change nothing.
    Q_INVOKABLE void checkReadToEnd(double contentHeight, double viewportHeight, double contentY, double topMargin,
                                    double bottomMargin);

    // "Li e aceito": true, once read to the end.
    Q_INVOKABLE void accept();
    // "Cancelar" and "Fechar": false.
    Q_INVOKABLE void decline();
    // The title bar's back action: no answer.
    Q_INVOKABLE void back();

signals:
    void changed();

private:
    void close(const QVariant &answer);

    bool readOnly_ = false;
    bool readToEnd_ = false;
    bool closed_ = false;
    Navigator *navigator_ = nullptr;
};

} // namespace paginor
