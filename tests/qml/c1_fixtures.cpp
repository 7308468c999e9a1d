/*
 * Works on the root's own batch provider, so the fixture and the screen under test see the same
 * session. startBatch opens the session, capture feeds it generated photos, and endBatch discards
 * it and clears the document. The photo counter is not set back between sessions, so file names
 * stay unique within one fixture.
 */
#include "c1_fixtures.h"

#include "paginor_app.h"
#include "presentation/providers/document_provider.h"
#include "presentation/providers/piedade_provider.h"
#include "screen_root.h"

#include <QColor>
#include <QCoroTask>
#include <QImage>

namespace paginor::test {

void C1Fixtures::startBatch()
{
    DocumentFormData::Fields fields;
    fields.department = QStringLiteral("Piedade");
    fields.month = 3;
    fields.year = 2024;
    fields.locationType = LocationType::piedade;
    fields.piedadeType = PiedadeDocumentType::fichaC1;
    screenRoot().piedadeProvider()->startSession(DocumentFormData(fields), false, PiedadeFileFormat::pdf, false);
}

int C1Fixtures::capture(int count)
{
    PiedadeProvider &batch = *screenRoot().piedadeProvider();
    int added = 0;
    for (int i = 0; i < count; ++i) {
        QImage photo(240, 320, QImage::Format_RGB32);
        // Neighbouring photos differ by 53 degrees of hue; photo 7 wraps from 371 to 11.
        photo.fill(QColor::fromHsv((made_ * 53) % 360, 140, 230));
        const QString path = photos_.filePath(QStringLiteral("ficha_%1.jpg").arg(made_++));
        photo.save(path, "JPEG", 85);
        // Waiting here finishes one import before the next photo is made.
        added += QCoro::waitFor(batch.importCaptured({path}, PageSource::gallery));
    }
    return added;
}

void C1Fixtures::endBatch()
{
    PiedadeProvider &batch = *screenRoot().piedadeProvider();
    if (batch.isActive())
        QCoro::waitFor(batch.discardSession());
    screenRoot().documentProvider()->clearDocument();
}

} // namespace paginor::test
