#pragma once

#include "presentation/navigation/navigator.h"
#include "presentation/widgets/scanner/capture_context.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace paginor {

struct CapturedImages;
class DialogPresenter;
class DocumentProvider;
class PageSelectionController;

// Adding pages to the open document from the page grid: the add-pages sheet, scanning (or
// importing images), the gallery and a PDF; the new pages go after the single selected page,
// which the newest one then replaces; camera and gallery pages go through the crop review, and
// a gallery or PDF import ends with the sheet that reports the count. The capture screen hands
// its new pages to the same crop review (`cropReview`). Made as a child of the grid's controller:
// after every wait it goes on only while that screen is still shown.
class AddPagesFlow : public QObject
{
    Q_OBJECT

public:
    // The editor reviewing the crops of the pages at `queue` (not empty), the first one shown.
    static Screen cropReview(const QList<int> &queue);

    // The ids of the document's pages, in order, as the grid shows them.
    using PageIds = std::function<QStringList()>;

    // `selection` and `pageIds` are the grid's; `screen` any object of the grid's screen.
    AddPagesFlow(PageSelectionController &selection, PageIds pageIds, QObject *screen);

    // What it works with (they must outlive this flow); none may be missing.
    struct Services
    {
        DocumentProvider *document = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
    };
    void setServices(Services services);
    // Where captures come from; its screen is set to the grid's.
    void setCaptureContext(CaptureContext context);

    QCoro::Task<void> addOptions();
    QCoro::Task<void> scan();
    QCoro::Task<void> importFromGallery();
    QCoro::Task<void> importPdf();

private:
    bool hasServices() const;
    bool stillShown() const;
    std::optional<int> insertionIndex() const;
    void followInsertion(std::optional<int> insertAt, const QSet<QString> &before);
    QCoro::Task<void> addCaptured(std::optional<CapturedImages> captured, bool thenReport);
    QCoro::Task<void> reviewCrops(QList<int> added);
    QCoro::Task<void> reportAdded(int count);

    PageSelectionController &selection_;
    PageIds pageIds_;
    QPointer<QObject> screen_;
    QPointer<DocumentProvider> document_;
    Navigator *navigator_ = nullptr;
    DialogPresenter *dialogs_ = nullptr;
    CaptureContext capture_;
};

} // namespace paginor
