#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QPdfDocument;

namespace paginor {

class FileActions;
class Navigator;
class ShareSheet;
class TransientMessageQueue;

// The in-app PDF viewer's state: the open document, the title, the page shown out of how
// many, which arrows and bottom tiles apply, and what each tile does. The view reports the
// page it shows; the controller asks it to turn pages through `pageRequested`.
class PdfViewerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY changed)
    Q_PROPERTY(bool hasEdit READ hasEdit WRITE setHasEdit NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString pageText READ pageText NOTIFY changed)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(bool canGoPrevious READ canGoPrevious NOTIFY changed)
    Q_PROPERTY(bool canGoNext READ canGoNext NOTIFY changed)
    // The bottom bar's tiles in order: {value, label, icon}.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // The document was let go by "Editar"; the view shows nothing more.
    Q_PROPERTY(bool released READ released NOTIFY changed)

public:
    static inline const QString kOpenExternalFailed = QStringLiteral("Não foi possível abrir o PDF externamente.");

    explicit PdfViewerController(QObject *parent = nullptr);
    ~PdfViewerController() override;

    // Other collaborators than the run's own; only those marked may be none.
    struct Services
    {
        Navigator *navigator = nullptr;
        TransientMessageQueue *messages = nullptr;
        // Reached only when `canShare`.
        ShareSheet *shareSheet = nullptr;
        bool canShare = false;
        bool canReveal = false;
        // Does the reveal and the opening.
        FileActions *fileActions = nullptr;
    };
    void setServices(Services services);

    QString path() const { return path_; }
    void setPath(const QString &path);
    QString fileName() const { return fileName_; }
    void setFileName(const QString &name);
    bool hasEdit() const { return hasEdit_; }
    void setHasEdit(bool value);

    // The name without any ".pdf" in it.
    QString title() const;
    // "Página {n} de {count}" once the count is known, else empty.
    QString pageText() const;
    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }
    bool canGoPrevious() const { return pageCount_ > 0 && currentPage_ >= 2; }
    bool canGoNext() const { return pageCount_ > 0 && currentPage_ < pageCount_; }
    QVariantList tiles();
    bool released() const { return released_; }
    int releaseCount() const { return releaseCount_; }

    // Opens `path`: the page count once loaded, else "Não foi possível carregar o PDF" and why
    // (damaged or no PDF, locked by a password, missing).
    Q_INVOKABLE void open();
    // A page (from 0) drawn to fit `size`, on white; a null image without a document.
    QImage renderPage(int index, QSize size) const;
    // From the view: the page shown (from 1).
    Q_INVOKABLE void setCurrentPage(int page);
    void documentLoaded(int pageCount);
    void loadFailed(const QString &message);
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();
    // A tile's value: "share", "edit", "reveal" or "open". The share sheet's popover points at
    // the upper half of a screen of the given size.
    Q_INVOKABLE void trigger(const QString &tile, int screenWidth = 0, int screenHeight = 0);
    // The screen is going away: lets the document go unless "Editar" already did.
    Q_INVOKABLE void close();

signals:
    void changed();
    // Show the page with this index (from 0).
    void pageRequested(int index);

private:
    bool hasServices() const;
    bool stillShown() const;
    void release();

    Navigator *navigator_ = nullptr;
    TransientMessageQueue *messages_ = nullptr;
    ShareSheet *shareSheet_ = nullptr;
    QPointer<FileActions> actions_;
    bool canShare_ = false;
    bool canReveal_ = false;
    QString path_;
    QString fileName_;
    bool hasEdit_ = false;
    int currentPage_ = 1;
    int pageCount_ = 0;
    std::unique_ptr<QPdfDocument> document_;
    bool released_ = false;
    int releaseCount_ = 0;
};

} // namespace paginor
