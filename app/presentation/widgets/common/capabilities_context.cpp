#include "presentation/widgets/common/capabilities_context.h"

namespace paginor {

CapabilitiesContext::CapabilitiesContext(QObject *parent)
    : QObject(parent)
{
}

std::optional<QVariantMap> &CapabilitiesContext::offered()
{
    static std::optional<QVariantMap> record;
    return record;
}

void CapabilitiesContext::offer(const QVariantMap &record)
{
    offered() = record;
}

void CapabilitiesContext::withdraw()
{
    offered().reset();
}

QVariantMap CapabilitiesContext::capabilities()
{
    return offered().value_or(fallback());
}

QVariantMap CapabilitiesContext::fallback()
{
    return {
        {QStringLiteral("hostOs"), QStringLiteral("ios")},
        {QStringLiteral("canPickFromCamera"), true},
        {QStringLiteral("hasDocumentScanner"), true},
        {QStringLiteral("hasGallery"), true},
        {QStringLiteral("canImportPdf"), true},
        {QStringLiteral("hasInAppPdfViewer"), true},
        {QStringLiteral("canShare"), true},
        {QStringLiteral("isDesktop"), false},
        {QStringLiteral("canRevealInFolder"), false},
        {QStringLiteral("playsVideosInApp"), true},
        {QStringLiteral("supportsFolderImport"), false},
    };
}

} // namespace paginor
