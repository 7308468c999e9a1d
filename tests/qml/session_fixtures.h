#pragma once

#include <QObject>
#include <QTemporaryDir>

namespace paginor::test {

// Puts pages into the root's document session for the page screens under test.
class SessionFixtures : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Imports `count` small photos as gallery pages; answers how many were added.
    Q_INVOKABLE int addPhotos(int count);
    // Writes a PDF of `pages` numbered pages; answers its path.
    Q_INVOKABLE QString writePdf(int pages);
    // Starts importing the PDF's pages at the end of the document, without waiting for it.
    Q_INVOKABLE void startPdfImport(const QString &path);
    // Empties the document.
    Q_INVOKABLE void clear();

private:
    QTemporaryDir photos_;
    int made_ = 0;
};

} // namespace paginor::test
