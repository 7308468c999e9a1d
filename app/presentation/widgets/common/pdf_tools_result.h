#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace paginor {

class DialogPresenter;

// What the result sheet can do with the files it lists besides naming them. An action the
// host lacks is left empty and its button is hidden.
struct PdfToolsResultActions
{
    // Hands all the files to the system share sheet; the sheet stays open.
    std::function<QCoro::Task<void>(QStringList paths)> share;
    // Shows a file in the system file manager (reporting its own failure); the sheet stays open.
    std::function<QCoro::Task<void>(QString path)> reveal;
    // Opens the one written file, without the edit action, once the sheet has closed.
    std::function<QCoro::Task<void>(QString fileName, QString path)> open;
};

// The texts and buttons of the sheet that lists the files a split or an extraction wrote.
// Handed to the sheet's QML while it is open.
class PdfToolsResultSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by showPdfToolsResult")
    Q_PROPERTY(QString headline READ headline CONSTANT)
    Q_PROPERTY(QString folderLine READ folderLine CONSTANT)
    Q_PROPERTY(QString ocrWarning READ ocrWarning CONSTANT)
    Q_PROPERTY(QStringList names READ names CONSTANT)
    Q_PROPERTY(bool canShare READ canShare CONSTANT)
    Q_PROPERTY(bool canReveal READ canReveal CONSTANT)
    Q_PROPERTY(bool canOpen READ canOpen CONSTANT)

public:
    PdfToolsResultSheetState(QString folderPath, int ocrFailedPages, QStringList paths, PdfToolsResultActions actions,
                             QObject *parent = nullptr);

    QString headline() const;
    QString folderLine() const { return QStringLiteral("em Paginor/") + folderPath_; }
    // Empty when every page was recognised.
    QString ocrWarning() const;
    // The written files' names, in output order.
    QStringList names() const;
    bool canShare() const { return bool(actions_.share); }
    bool canReveal() const { return bool(actions_.reveal); }
    bool canOpen() const { return bool(actions_.open) && paths_.size() == 1; }

    // Started without waiting: the sheet stays open meanwhile.
    Q_INVOKABLE void share();
    Q_INVOKABLE void reveal();

    const QStringList &paths() const { return paths_; }
    const PdfToolsResultActions &actions() const { return actions_; }

private:
    QString folderPath_;
    int ocrFailedPages_;
    QStringList paths_;
    PdfToolsResultActions actions_;
};

// Opens the modal sheet listing `paths` (absolute, in output order, at least one) written
// under `folderPath` (relative to the documents folder); completes when it closes, after
// "Abrir" once the file was handed to its viewer.
QCoro::Task<void> showPdfToolsResult(DialogPresenter &dialogs, PdfToolsResultActions actions, QString folderPath,
                                     int ocrFailedPages, QStringList paths);

} // namespace paginor
