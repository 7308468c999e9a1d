/*
 * Holds one process-wide capability record and gives it to QML as a map of named fields. The
 * application can turn a PlatformCapabilities into such a map with recordOf and offer it; until
 * then, or after a withdrawal, readers get the built-in one. The property is CONSTANT and sends no
 * change signal, so a record has to be offered before screens bind to it.
 */
#include "presentation/widgets/common/capabilities_context.h"

#include "core/utils/value_names.h"
#include "domain/entities/platform_capabilities.h"

namespace paginor {

CapabilitiesContext::CapabilitiesContext(QObject *parent)
    : QObject(parent)
{ }

// A static inside the function, created on first use and shared by every instance; the reference
// lets offer and withdraw change it in place.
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

// Chosen as a whole, never field by field: an offered map that lacks canShare does not get it from
// the fallback.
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

// The keys must match those of fallback, since screens read either map by the same names; the host
// system is stored as its text name, not as an enum number.
QVariantMap CapabilitiesContext::recordOf(const PlatformCapabilities &capabilities)
{
    return {
        {QStringLiteral("hostOs"), nameOf(hostOsNames, capabilities.hostOs)},
        {QStringLiteral("canPickFromCamera"), capabilities.canPickFromCamera},
        {QStringLiteral("hasDocumentScanner"), capabilities.hasDocumentScanner},
        {QStringLiteral("hasGallery"), capabilities.hasGallery},
        {QStringLiteral("canImportPdf"), capabilities.canImportPdf},
        {QStringLiteral("hasInAppPdfViewer"), capabilities.hasInAppPdfViewer},
        {QStringLiteral("canShare"), capabilities.canShare},
        {QStringLiteral("isDesktop"), capabilities.isDesktop},
        {QStringLiteral("canRevealInFolder"), capabilities.canRevealInFolder},
        {QStringLiteral("playsVideosInApp"), capabilities.playsVideosInApp},
        {QStringLiteral("supportsFolderImport"), capabilities.supportsFolderImport},
    };
}

} // namespace paginor
