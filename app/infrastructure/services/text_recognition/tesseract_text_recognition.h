#pragma once

#include "core/utils/serial_task_queue.h"
#include "domain/entities/ocr_page.h"
#include "domain/repositories/text_recognition_repository.h"
#include "infrastructure/services/text_recognition/tesseract_install.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace paginor {

// Recognition by the command-line tesseract program: the page is binarised, written as a PNG
// into a fresh folder inside the program's private temporary folder, and the TSV the program prints is read back as
// lines. One recognition runs at a time, in call order.
class TesseractTextRecognition : public TextRecognitionRepository
{
public:
    struct ProcessOutput
    {
        int exitCode = -1;
        bool crashed = false;
        QString standardOutput;
        QString standardError;
    };

    // Runs the program with the arguments, the variables set over the inherited environment,
    // and answers how it ended; throws when it cannot be started.
    using ProcessRun = std::function<QCoro::Task<ProcessOutput>(QString program, QStringList arguments,
                                                                QMap<QString, QString> environment)>;
    // Makes a new empty folder for one recognition and answers its path; throws on failure.
    using TempDirMaker = std::function<QString()>;
    // Turns the page's encoded bytes into the PNG bytes the program reads.
    using ImagePreparer = std::function<QCoro::Task<QByteArray>(QByteArray imageBytes)>;
    using FileExists = TesseractInstall::FileExists;

    // Each may be replaced when the back-end is made; an empty one keeps the default.
    struct Collaborators
    {
        ProcessRun processRun;
        TempDirMaker tempDir;
        ImagePreparer prepareImage;
        FileExists fileExists;
    };

    explicit TesseractTextRecognition(TesseractInstall install, Collaborators collaborators = {});

    // Whether the program is still there; tested anew at every call.
    bool isAvailable() const override;
    QCoro::Task<OcrPage> recognize(QByteArray imageBytes) override;

    const TesseractInstall &install() const { return state_->install; }

    // The lines of tesseract's TSV output, with boxes relative to the page row's size.
    static OcrPage parseTsv(const QString &text);

    // The defaults of the collaborators.
    static QCoro::Task<ProcessOutput> _processRun(QString program, QStringList arguments,
                                                  QMap<QString, QString> environment);
    static QString _systemTempDir();
    static bool _fileExists(const QString &path);

private:
    struct State
    {
        TesseractInstall install;
        int pageSegmentationMode = 3;
        Collaborators collaborators;
    };

    // One text line gathered from the TSV: its words in order, the union of their boxes in
    // image pixels, and the confidences worth counting.
    struct LineAcc
    {
        QStringList words;
        std::optional<OcrLine::Box> box;
        QList<double> confidences;
        std::optional<double> lowestDigitConfidence;

        void add(const QString &word, const OcrLine::Box &wordBox, std::optional<double> confidence);
        OcrLine toLine(double pageWidth, double pageHeight) const;
    };

    static QCoro::Task<OcrPage> _recognizeInTurn(std::shared_ptr<const State> state, QByteArray imageBytes);

    // Shared with queued tasks, so a task still waiting when the back-end goes away is safe.
    std::shared_ptr<const State> state_;
    SerialTaskQueue queue_;
};

} // namespace paginor
