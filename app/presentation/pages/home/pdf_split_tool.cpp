/*
 * Forwards each call of the split tool to the PdfToolsProvider given at construction and keeps no
 * state of its own. Busy state, progress label and the count of pages with failed OCR are read
 * from the provider at every call, so two tools on one provider report the same run.
 */
#include "presentation/pages/home/pdf_split_tool.h"

#include "presentation/providers/pdf_tools_provider.h"

namespace paginor {

PdfToolsSplitTool::PdfToolsSplitTool(PdfToolsProvider &tools)
    : tools_(tools)
{ }

bool PdfToolsSplitTool::isBusy() const
{
    return tools_.isBusy();
}

std::optional<QString> PdfToolsSplitTool::progressLabel() const
{
    return tools_.progressLabel();
}

int PdfToolsSplitTool::ocrFailedPages() const
{
    return tools_.ocrFailedPages();
}

QCoro::Task<std::optional<int>> PdfToolsSplitTool::contentPageCount(QString path)
{
    return tools_.contentPageCount(std::move(path));
}

QCoro::Task<bool> PdfToolsSplitTool::isLegacyPdf(QString path)
{
    return tools_.isLegacyPdf(std::move(path));
}

QCoro::Task<QStringList> PdfToolsSplitTool::split(QString path, DocumentFormData formData, QList<QList<int>> groups,
                                                  bool deleteSource)
{
    return tools_.split(std::move(path), std::move(formData), std::move(groups), deleteSource);
}

QMetaObject::Connection PdfToolsSplitTool::watch(QObject *context, std::function<void()> onChange)
{
    // With `context` as receiver, Qt cuts the connection when either it or the provider is
    // destroyed.
    return QObject::connect(&tools_, &PdfToolsProvider::changed, context, std::move(onChange));
}

} // namespace paginor
