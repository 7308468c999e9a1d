#include "presentation/widgets/pages/add_pages_sheets.h"

#include "presentation/widgets/common/dialog_presenter.h"

#include <QUrl>

namespace paginor {

namespace {

const QString kScan = QStringLiteral("scan");
const QString kGallery = QStringLiteral("gallery");
const QString kPdf = QStringLiteral("pdf");
const QString kMore = QStringLiteral("more");
const QString kClose = QStringLiteral("close");

QUrl rowsSheet()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/pages/SheetOptionRows.qml"));
}

QVariantMap row(const QString &value, const QString &icon, const QString &label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("icon"), icon}, {QStringLiteral("label"), label}};
}

} // namespace

QVariantList addPagesOptions(const QVariantMap &capabilities)
{
    QVariantList rows;
    if (capabilities.value(QStringLiteral("hasDocumentScanner")).toBool())
        rows << row(kScan, QStringLiteral("document_scanner"), QStringLiteral("Escanear documento"));
    else
        rows << row(kScan, QStringLiteral("add_photo_alternate"), QStringLiteral("Importar imagens"));
    if (capabilities.value(QStringLiteral("hasGallery")).toBool())
        rows << row(kGallery, QStringLiteral("photo_library"), QStringLiteral("Escolher da galeria"));
    if (capabilities.value(QStringLiteral("canImportPdf")).toBool())
        rows << row(kPdf, QStringLiteral("picture_as_pdf"), QStringLiteral("Importar PDF"));
    return rows;
}

QCoro::Task<std::optional<AddPagesWay>> showAddPagesSheet(DialogPresenter &dialogs, QVariantMap capabilities)
{
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.content = rowsSheet();
    request.contentProperties = {{QStringLiteral("options"), addPagesOptions(capabilities)}};
    const QVariant answer = co_await dialogs.ask(std::move(request));
    const QString way = answer.toString();
    if (way == kScan)
        co_return AddPagesWay::scan;
    if (way == kGallery)
        co_return AddPagesWay::gallery;
    if (way == kPdf)
        co_return AddPagesWay::pdf;
    co_return std::nullopt;
}

QString pagesAddedText(int count)
{
    return QString::number(count) + QStringLiteral(" página(s) capturada(s)");
}

QCoro::Task<bool> showPagesAddedSheet(DialogPresenter &dialogs, int count)
{
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.content = rowsSheet();
    request.contentProperties = {
        {QStringLiteral("heading"), pagesAddedText(count)},
        {QStringLiteral("options"), QVariantList{row(kMore, QStringLiteral("add_a_photo"),
                                                     QStringLiteral("Adicionar mais foto")),
                                                 row(kClose, QStringLiteral("close"), QStringLiteral("Fechar"))}},
    };
    const QVariant answer = co_await dialogs.ask(std::move(request));
    co_return answer.toString() == kMore;
}

} // namespace paginor
