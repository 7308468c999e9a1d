#pragma once

#include "domain/entities/document_form_data.h"
#include "domain/entities/pdf_file_info.h"
#include "presentation/widgets/common/file_actions.h"
#include "presentation/widgets/common/pdf_tools_result.h"
#include "presentation/widgets/home/split_groups.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace paginor {

class DialogPresenter;
class HomeProvider;
class Navigator;
class PdfSplitTool;
class ShareSheet;
struct ShareRequest;
class TransientMessageQueue;

// What the home screen does with saved files: open, share, reveal, delete and split one
// file, and the multi-selection of a folder's files with its share. Rows hand files over
// as their records (FileRecord). The selection lives as long as the screen: refreshes keep
// it as it is. After every wait it goes on only while its screen is still shown.
class HomeFilesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY changed)
    Q_PROPERTY(QStringList selectedPaths READ selectedPaths NOTIFY changed)
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)
    Q_PROPERTY(bool canReveal READ canReveal NOTIFY changed)
    // The app bar's selection buttons, for the current folder's files.
    Q_PROPERTY(bool offersSelection READ offersSelection NOTIFY changed)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY changed)
    Q_PROPERTY(bool canMerge READ canMerge NOTIFY changed)
    Q_PROPERTY(bool canShareSelected READ canShareSelected NOTIFY changed)

public:
    static inline const QString kNoContentPages = QStringLiteral("Este PDF não tem páginas além da capa.");
    static inline const QString kSplitting = QStringLiteral("Dividindo o PDF...");

    // The split dialog and the sheet of written files.
    struct SplitDialogs
    {
        std::function<QCoro::Task<std::optional<SplitRequest>>(bool legacy, int pageCount)> askSplit;
        std::function<QCoro::Task<void>(PdfToolsResultActions actions, QString folderPath, int ocrFailedPages,
                                        QStringList paths)>
            showResult;
    };
    using FileAction = std::function<QCoro::Task<void>()>;
    // Shows an image file full screen with the share and reveal actions that apply (an empty
    // one is hidden); completes when the viewer closes.
    using ImageViewerOpener =
        std::function<QCoro::Task<void>(QString path, QString title, FileAction share, FileAction reveal)>;

    struct Services
    {
        HomeProvider *home = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
        TransientMessageQueue *messages = nullptr;
        ShareSheet *shareSheet = nullptr;
        bool canShare = false;
        bool canReveal = false;
        PdfSplitTool *splitTool = nullptr;
        std::function<QString()> filePrefix;
        std::function<bool()> naturalFileName;
        FileActions::Services fileActions;
        SplitDialogs splitDialogs;
        ImageViewerOpener openImage;
    };

    // The split tool's dialogs over `dialogs`.
    static SplitDialogs splitDialogsOver(DialogPresenter *dialogs);

    explicit HomeFilesController(QObject *parent = nullptr);
    ~HomeFilesController() override;

    void setServices(Services services);
    // Keeps the split tool that the services name for as long as this controller lives.
    void adoptSplitTool(std::unique_ptr<PdfSplitTool> tool);

    bool selectionMode() const { return selectionMode_; }
    QStringList selectedPaths() const { return selectedPaths_; }
    bool canShare() const { return services_.canShare; }
    bool canReveal() const { return services_.canReveal; }
    bool offersSelection() const;
    bool allSelected() const;
    bool canMerge() const { return selectedPaths_.size() >= 2; }
    bool canShareSelected() const { return services_.canShare && !selectedPaths_.isEmpty(); }

    Q_INVOKABLE QCoro::QmlTask openFile(const QVariantMap &file);
    Q_INVOKABLE void shareFile(const QVariantMap &file);
    Q_INVOKABLE void revealFile(const QVariantMap &file);
    Q_INVOKABLE QCoro::QmlTask confirmDelete(const QVariantMap &file);
    Q_INVOKABLE QCoro::QmlTask splitPdf(const QVariantMap &file);
    Q_INVOKABLE void enterSelectionMode(const QVariantMap &file);
    Q_INVOKABLE void toggleFileSelection(const QVariantMap &file);
    // "Selecionar arquivos": selection mode with nothing selected.
    Q_INVOKABLE void startSelecting();
    // "Selecionar todos" adds the missing ones behind the chosen; "Desmarcar todos" empties.
    Q_INVOKABLE void toggleSelectAll();
    Q_INVOKABLE void exitSelectionMode();
    Q_INVOKABLE void shareSelectedFiles();

    QCoro::Task<void> openFileTask(PdfFileInfo file);
    QCoro::Task<bool> confirmDeleteTask(PdfFileInfo file);
    QCoro::Task<void> splitPdfTask(PdfFileInfo file);
    // The form to write a file's new documents with; none when the user cancelled.
    QCoro::Task<std::optional<DocumentFormData>> formDataFor(PdfFileInfo file);
    // The prefix to use when a file was made with another one; none when cancelled.
    QCoro::Task<std::optional<QString>> promptForPrefix(QString current, QString fromFile);

    // The files of a listing that can be selected (not batch files), in order.
    static QList<PdfFileInfo> selectableFiles(const QList<PdfFileInfo> &files);

signals:
    void changed();
    // The PDF viewer answered "Editar" for this file (a FileRecord map).
    void editRequested(const QVariantMap &file);

private:
    bool hasServices() const;
    bool stillShown() const;
    QList<PdfFileInfo> currentFiles() const;
    void share(QStringList paths, QString text);
    // What the sheet of written files may do with them.
    PdfToolsResultActions resultActions();
    static QCoro::Task<void> shareAndWait(ShareSheet *sheet, ShareRequest request);

    Services services_;
    bool hasServices_ = false;
    std::unique_ptr<PdfSplitTool> ownSplitTool_;
    FileActions *actions_ = nullptr;
    bool selectionMode_ = false;
    QStringList selectedPaths_;
};

} // namespace paginor
