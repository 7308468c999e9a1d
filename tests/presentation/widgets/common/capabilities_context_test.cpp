/*
 * Checks the capabilities record shared by the whole process: a mobile one by default, replaced by
 * an offered record and restored once that is withdrawn.
 */
#include "presentation/widgets/common/capabilities_context.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

TEST(CapabilitiesContext, FallsBackToTheMobileRecordUntilOneIsOffered)
{
    const QVariantMap fallback = CapabilitiesContext::capabilities();
    EXPECT_EQ(fallback.value("hostOs").toString(), QStringLiteral("ios"));
    EXPECT_FALSE(fallback.value("isDesktop").toBool());
    EXPECT_FALSE(fallback.value("supportsFolderImport").toBool());
    EXPECT_FALSE(fallback.value("canRevealInFolder").toBool());
    for (const char *on : {"canPickFromCamera", "hasDocumentScanner", "hasGallery", "canImportPdf", "hasInAppPdfViewer",
                           "canShare", "playsVideosInApp"})
        EXPECT_TRUE(fallback.value(on).toBool()) << on;
    // The four values checked first and the seven in the loop make 11, so a new key fails here
    // until this test covers it.
    EXPECT_EQ(fallback.size(), 11);

    QVariantMap linux = fallback;
    linux["hostOs"] = QStringLiteral("linux");
    linux["isDesktop"] = true;
    CapabilitiesContext::offer(linux);
    EXPECT_EQ(CapabilitiesContext::capabilities(), linux);
    // The offered record is static state, so leaving it in place would reach later tests.
    CapabilitiesContext::withdraw();
    EXPECT_EQ(CapabilitiesContext::capabilities(), fallback);
}

} // namespace
} // namespace paginor
