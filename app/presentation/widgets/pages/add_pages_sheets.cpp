/*
 * Builds and opens the two sheets used when adding pages: the choice of a source, and the
 * follow-up after an import. Both show the same QML list of rows, and each row carries a name from
 * a ValueNames table as its value. The sheet answers with that name, and chosenIn looks it up in
 * the same table, so rows and results must use matching tables.
 */
#include "presentation/widgets/pages/add_pages_sheets.h"

#include "presentation/widgets/common/dialog_presenter.h"

#include <QUrl>

namespace paginor {

namespace {

// The rows of the sheet after an import.
enum class AfterImport { more, close };
// Used both to fill the rows and to read the answer, so a new choice needs an entry here as well
// as a row.
constexpr ValueNames<AfterImport, 2> afterImportNames = {{
    {AfterImport::more, u"more"},
    {AfterImport::close, u"close"},
}};

QUrl rowsSheet()
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/widgets/pages/SheetOptionRows.qml"));
}

QVariantMap row(const QVariant &value, const QString &icon, const QString &label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("icon"), icon}, {QStringLiteral("label"), label}};
}

} // namespace

QVariantList addPagesOptions(const QVariantMap &capabilities)
{
    QVariantList rows;
    // Both branches answer AddPagesWay::scan, so the caller cannot tell from the answer which
    // label was shown. A missing capability reads as false, and an empty map therefore gives the
    // single row "Importar imagens".
    if (capabilities.value(QStringLiteral("hasDocumentScanner")).toBool())
        rows << row(answerFor(addPagesWayNames, AddPagesWay::scan), QStringLiteral("document_scanner"),
                    QStringLiteral("Escanear documento"));
    else
        rows << row(answerFor(addPagesWayNames, AddPagesWay::scan), QStringLiteral("add_photo_alternate"),
                    QStringLiteral("Importar imagens"));
    if (capabilities.value(QStringLiteral("hasGallery")).toBool())
        rows << row(answerFor(addPagesWayNames, AddPagesWay::gallery), QStringLiteral("photo_library"),
                    QStringLiteral("Escolher da galeria"));
    if (capabilities.value(QStringLiteral("canImportPdf")).toBool())
        rows << row(answerFor(addPagesWayNames, AddPagesWay::pdf), QStringLiteral("picture_as_pdf"),
                    QStringLiteral("Importar PDF"));
    return rows;
}

// The capabilities are taken by value, so the coroutine owns its copy and does not depend on the
// caller's map.
QCoro::Task<std::optional<AddPagesWay>> showAddPagesSheet(DialogPresenter &dialogs, QVariantMap capabilities)
{
    DialogRequest request;
    request.kind = DialogRequest::Kind::sheet;
    request.content = rowsSheet();
    request.contentProperties = {{QStringLiteral("options"), addPagesOptions(capabilities)}};
    const QVariant answer = co_await dialogs.ask(std::move(request));
    co_return chosenIn(addPagesWayNames, answer);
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
        {QStringLiteral("options"),
         QVariantList{
             row(answerFor(afterImportNames, AfterImport::more), QStringLiteral("add_a_photo"),
                 QStringLiteral("Adicionar mais foto")),
             row(answerFor(afterImportNames, AfterImport::close), QStringLiteral("close"), QStringLiteral("Fechar"))}},
    };
    const QVariant answer = co_await dialogs.ask(std::move(request));
    // With no choice made the optional is empty and compares unequal to `more`, so dismissing the
    // sheet answers false just like "Fechar".
    co_return chosenIn(afterImportNames, answer) == AfterImport::more;
}

} // namespace paginor
