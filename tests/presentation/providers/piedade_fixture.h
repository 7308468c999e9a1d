#pragma once

#include "domain/repositories/text_recognition_exception.h"
#include "domain/repositories/text_recognition_repository.h"
#include "presentation/providers/piedade_provider.h"
#include "presentation/providers/session_fixture.h"

#include <QHash>
#include <QPromise>

#include <functional>
#include <memory>

namespace paginor {

// Reaches the batch's internals where a test must set up a state no public call makes alone.
class PiedadeProviderTestAccess
{
public:
    static void strand(PiedadeProvider &batch, const QString &pageId) { batch.strandedPageIds_.insert(pageId); }
    static bool isStranded(const PiedadeProvider &batch, const QString &pageId)
    {
        return batch.strandedPageIds_.contains(pageId);
    }
};

namespace test {

// Answers each recognition from a script keyed by the name of the file the page was imported
// from; a page can fail, and recognitions can be held until the test lets them go.
class ScriptedRecognizer : public TextRecognitionRepository
{
public:
    bool isAvailable() const override { return available; }
    QCoro::Task<OcrPage> recognize(QByteArray imageBytes) override;

    bool available = true;
    // From the page's bytes to the name of its source file.
    std::function<QString(const QByteArray &)> sourceOf;
    QHash<QString, QList<OcrLine>> texts;
    QSet<QString> failing;
    bool hold = false;
    int calls = 0;
    QStringList recognised;
    void release();

private:
    QList<std::shared_ptr<QPromise<void>>> held_;
};

// A Piedade batch over the real document session (fake pipeline), the real stores and a
// scripted recogniser.
class PiedadeTest : public SessionTest
{
protected:
    PiedadeTest();
    ~PiedadeTest() override;

    DocumentFormData batchForm(std::optional<PiedadeDocumentType> type = std::nullopt, int month = 3) const;
    // Starts a session and waits for the target folder's listing.
    void start(std::optional<PiedadeDocumentType> type = std::nullopt, bool c1Merged = false,
               PiedadeFileFormat format = PiedadeFileFormat::pdf);
    // Captures the named files as gallery pages; the number of items added.
    int capture(const QStringList &names);
    // The source file name of an item's page.
    QString sourceName(const PiedadeItem &item) const;
    QString sourceNameOfBytes(const QByteArray &bytes) const;
    QStringList itemIds() const;

    static OcrLine line(const QString &text, double top);
    // Recognised lines of the printed forms.
    static QList<OcrLine> c1Front(const QString &prontuario);
    static QList<OcrLine> c1Back(const QString &prontuario);
    static QList<OcrLine> transit(const QString &prontuario, const QString &numero);

    ScriptedRecognizer scripted_;
    std::unique_ptr<PiedadeProvider> batch_;
};

} // namespace test
} // namespace paginor
