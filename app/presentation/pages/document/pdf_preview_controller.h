#pragma once

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace paginor {

class DocumentProvider;
class FileActions;
class Navigator;
class ShareSheet;

// The result screen after a generation: the files just written (every part of a split
// document) with their sizes, and what can be done with them: open, share, reveal, go on
// editing the document or finish it. The list follows the session's notifications; the
// sizes are read off the user-interface thread and count 0 until read.
class PdfPreviewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The path the generation answered; listed when the session lists none.
    Q_PROPERTY(QString pdfPath READ pdfPath WRITE setPdfPath NOTIFY changed)
    Q_PROPERTY(QStringList paths READ paths NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(bool isSplit READ isSplit NOTIFY changed)
    // One card per file: {name, path, detail}.
    Q_PROPERTY(QVariantList files READ files NOTIFY changed)
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)
    Q_PROPERTY(QString shareLabel READ shareLabel NOTIFY changed)
    Q_PROPERTY(bool canReveal READ canReveal NOTIFY changed)

public:
    static inline const QString kSplitNote = QStringLiteral("O documento foi dividido por exceder 9.9MB");

    struct Services
    {
        DocumentProvider *document = nullptr;
        Navigator *navigator = nullptr;
        // Reached only when `canShare`.
        ShareSheet *shareSheet = nullptr;
        bool canShare = false;
        bool canReveal = false;
        FileActions *fileActions = nullptr;
        // Starts reloading the home browser; not waited for.
        std::function<void()> refreshHome;
    };

    explicit PdfPreviewController(QObject *parent = nullptr);
    ~PdfPreviewController() override;

    // Other collaborators than the run's own (they must outlive this controller).
    void setServices(Services services);

    QString pdfPath() const { return pdfPath_; }
    void setPdfPath(const QString &path);
    QStringList paths() const;
    QString headline() const;
    bool isSplit() const { return paths().size() > 1; }
    QVariantList files() const;
    bool canShare() const;
    QString shareLabel() const;
    bool canReveal() const { return services_.canReveal; }

    // The file's name without any ".pdf" in it.
    static QString displayName(const QString &path);
    // "2.5 MB", and " • Parte 2 de 3" when there are several files.
    static QString detailLine(qint64 bytes, int position, int count);
    // The size read so far; 0 until read, for a missing file or one that cannot be read.
    qint64 sizeOf(const QString &path) const { return sizes_.value(path, 0); }
    // Whether the sizes of the listed files have been read.
    bool sizesRead() const { return sizesFor_ == paths(); }

    // The share sheet's popover points at the upper half of a screen of this size.
    Q_INVOKABLE void shareAll(int screenWidth, int screenHeight);
    Q_INVOKABLE void shareFile(int index, int screenWidth, int screenHeight);
    // Shows the first file in the file manager.
    Q_INVOKABLE QCoro::QmlTask reveal();
    // Opens a file without the viewer's "Editar".
    Q_INVOKABLE QCoro::QmlTask openFile(int index);
    QCoro::Task<void> revealTask();
    QCoro::Task<void> openFileTask(int index);
    // "Continuar editando": the page grid takes this screen's place, the document stays.
    Q_INVOKABLE void continueEditing();
    // "Concluir": the document closes and the home screen is left alone.
    Q_INVOKABLE void finish();

signals:
    void changed();

private:
    bool hasServices() const;
    bool stillShown() const;
    void attach();
    void onDocumentChanged();
    void readSizes();
    QCoro::Task<void> readSizesTask(quint64 reading, QStringList list);
    void share(QStringList paths, int screenWidth, int screenHeight);

    Services services_;
    bool hasServices_ = false;
    QString pdfPath_;
    QStringList listed_;
    QHash<QString, qint64> sizes_;
    QStringList sizesFor_;
    quint64 sizeReading_ = 0;
    QMetaObject::Connection documentSubscription_;
};

} // namespace paginor
