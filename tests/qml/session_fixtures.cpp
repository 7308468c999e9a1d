/*
 * Feeds generated photos and PDFs to the shared root's document provider. The temporary folder
 * keeps the files until this object is destroyed, and one counter numbers both kinds.
 */
#include "session_fixtures.h"

#include "paginor_app.h"
#include "presentation/providers/document_provider.h"
#include "screen_root.h"
#include "support/pdf_tools.h"

#include <QColor>
#include <QCoroTask>
#include <QImage>

namespace paginor::test {

int SessionFixtures::addPhotos(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage photo(320, 240, QImage::Format_RGB32);
        // Reads made_ before the next line advances it, so hue and file name share a number: photo
        // 1 gets hue 47, photo 8 gets 376 % 360 = 16.
        photo.fill(QColor::fromHsv((made_ * 47) % 360, 160, 220));
        const QString path = photos_.filePath(QStringLiteral("photo_%1.jpg").arg(made_++));
        photo.save(path, "JPEG", 90);
        paths.append(path);
    }
    DocumentProvider &session = *screenRoot().documentProvider();
    return int(QCoro::waitFor(session.addPages(paths, PageSource::gallery)).size());
}

QString SessionFixtures::writePdf(int pages)
{
    return test::writePdf(photos_.filePath(QStringLiteral("document_%1.pdf").arg(made_++)), makePdf(pages));
}

void SessionFixtures::startPdfImport(const QString &path)
{
    screenRoot().documentProvider()->addPagesFromPdf(path);
}

void SessionFixtures::clear()
{
    screenRoot().documentProvider()->clearDocument();
}

} // namespace paginor::test
