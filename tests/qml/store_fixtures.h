#pragma once

#include <QObject>
#include <QString>

namespace paginor::test {

// What a returning user has stored, put into the root's folders for the screens under test:
// filed documents with their side files, a pending draft, the Piedade mode with its terms.
class StoreFixtures : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Files `count` one-page PDFs, each with a side file holding `text` as its page text,
    // under the documents folder (TESOURARIA/2026/MARCO), newest last; answers their folder.
    Q_INVOKABLE QString fileDocuments(int count, const QString &text = QStringLiteral("balancete mensal"));
    // A stored draft of `pages` pages that the document no longer shows, with its summary
    // loaded, as after a restart.
    Q_INVOKABLE void storeDraft(int pages);
    // The Piedade mode on under the current terms, or off; its files PDF in either case.
    Q_INVOKABLE void setPiedadeEnabled(bool enabled);
    // No filed document and no draft.
    Q_INVOKABLE void clear();

private:
    int made_ = 0;
};

} // namespace paginor::test
