#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace paginor {

class DialogPresenter;
class DocumentProvider;
class Navigator;
class TransientMessageQueue;

// What the dialog about an existing PDF of the same name answers, short of cancelling.
enum class DuplicateFileChoice { keepBoth, replace };

// Turning the document into its PDF from the page grid: one generation at a time, the edited
// PDFs replaced or a new file made (asking first when the name is taken), the result screen in
// the grid's place with the messages that follow it, and the one failure message. Made as a
// child of the grid's controller: after every wait it goes on only while that screen is still
// shown.
class PdfGenerationFlow : public QObject
{
    Q_OBJECT

public:
    static inline const QString kGenerationFailed = QStringLiteral("Não foi possível gerar o PDF. Tente novamente.");
    static inline const QString kAutoCompressed =
        QStringLiteral("Imagens comprimidas automaticamente para caber no arquivo");
    static constexpr std::chrono::milliseconds kAutoCompressedDuration{3000};
    static QUrl duplicateFileNotice();
    // "Não foi possível reconhecer o texto de 2 páginas. O PDF foi salvo normalmente."
    static QString unreadPagesText(int count);

    // Whether the PDF gets a cover page.
    using CoverSetting = std::function<bool()>;

    // `screen` is any object of the grid's screen.
    explicit PdfGenerationFlow(QObject *screen);

    // What it works with (they must outlive this flow); none may be missing.
    struct Services
    {
        DocumentProvider *document = nullptr;
        Navigator *navigator = nullptr;
        DialogPresenter *dialogs = nullptr;
        TransientMessageQueue *messages = nullptr;
    };
    void setServices(Services services);
    void setCoverSetting(CoverSetting showCover) { showCover_ = std::move(showCover); }

    bool generating() const { return generating_; }
    void setGenerating(bool generating);
    bool failureShown() const { return failureShown_; }
    // An error of this generation is on screen: no further failure message follows.
    void setFailureShown() { failureShown_ = true; }

    // A second call while one runs does nothing.
    QCoro::Task<void> generatePdf();

signals:
    void changed();

private:
    bool stillShown() const;
    QCoro::Task<std::optional<QString>> runGeneration();
    QCoro::Task<std::optional<DuplicateFileChoice>> showDuplicateFileDialog();
    void showGenerationFailure();
    void showFailure(const QString &message, bool retryable);

    QPointer<QObject> screen_;
    QPointer<DocumentProvider> document_;
    Navigator *navigator_ = nullptr;
    DialogPresenter *dialogs_ = nullptr;
    QPointer<TransientMessageQueue> messages_;
    CoverSetting showCover_;
    bool generating_ = false;
    bool failureShown_ = false;
};

} // namespace paginor
