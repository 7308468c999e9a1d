/*
 * Opens the split dialog and converts its loosely typed QML answer into a checked SplitRequest, so
 * callers get either a complete request or none.
 */
#include "presentation/widgets/home/split_pdf_dialog.h"

#include "presentation/widgets/common/dialog_presenter.h"

#include <QVariantList>
#include <QVariantMap>

namespace paginor {

// The presenter is held by reference while the coroutine waits, so it must outlive the dialog.
QCoro::Task<std::optional<SplitRequest>> showSplitPdfDialog(DialogPresenter &dialogs, bool legacy, int pageCount)
{
    DialogRequest request;
    request.title = QStringLiteral("Dividir / extrair páginas");
    request.content = QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/home/SplitPdfDialog.qml"));
    request.contentProperties = {{QStringLiteral("legacy"), legacy}, {QStringLiteral("pageCount"), pageCount}};
    const QVariant answer = co_await dialogs.ask(std::move(request));
    co_return splitRequestFrom(answer, pageCount);
}

std::optional<SplitRequest> splitRequestFrom(const QVariant &answer, int pageCount)
{
    if (answer.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = answer.toMap();
    const QVariant groupsValue = map.value(QStringLiteral("groups"));
    if (groupsValue.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    SplitRequest request;
    for (const QVariant &groupValue : groupsValue.toList()) {
        QList<int> group;
        for (const QVariant &pageValue : groupValue.toList()) {
            bool ok = false;
            const int page = pageValue.toInt(&ok);
            // One bad page rejects the whole answer rather than being skipped. With 5 pages, 0 to
            // 4 pass and 5 does not.
            if (!ok || page < 0 || page >= pageCount)
                return std::nullopt;
            group.append(page);
        }
        // This also catches an entry that is no list, since toList then gives an empty one.
        if (group.isEmpty())
            return std::nullopt;
        request.groups.append(group);
    }
    if (request.groups.isEmpty())
        return std::nullopt;
    // A missing key reads as false, which keeps the original PDF.
    request.deleteOriginal = map.value(QStringLiteral("deleteOriginal")).toBool();
    return request;
}

} // namespace paginor
