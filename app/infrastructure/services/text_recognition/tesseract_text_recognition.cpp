#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"

#include "core/utils/app_temp_dir.h"
#include "domain/repositories/text_recognition_exception.h"
#include "infrastructure/services/text_recognition/ocr_image_prep.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace paginor {
namespace {

// Deletes the recognition's folder however the recognition ends; a failed deletion is
// ignored, it must not change the result.
class FolderRemoval
{
public:
    explicit FolderRemoval(QString path) : path_(std::move(path)) {}
    FolderRemoval(const FolderRemoval &) = delete;
    FolderRemoval &operator=(const FolderRemoval &) = delete;
    ~FolderRemoval()
    {
        if (!path_.isEmpty())
            QDir(path_).removeRecursively();
    }

    const QString &path() const { return path_; }

private:
    QString path_;
};

void writeImage(const QString &path, const QByteArray &png)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.flush())
        throw std::runtime_error("the page image could not be written");
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("the page image could not be written");
}

bool holdsAsciiDigit(const QString &word)
{
    return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<double> number(const QString &field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

TesseractTextRecognition::TesseractTextRecognition(TesseractInstall install, Collaborators collaborators)
{
    if (!collaborators.processRun)
        collaborators.processRun = _processRun;
    if (!collaborators.tempDir)
        collaborators.tempDir = _systemTempDir;
    if (!collaborators.prepareImage)
        collaborators.prepareImage = [](QByteArray bytes) { return OcrImagePrep::binarize(std::move(bytes)); };
    if (!collaborators.fileExists)
        collaborators.fileExists = _fileExists;
    state_ = std::make_shared<const State>(State{std::move(install), 3, std::move(collaborators)});
}

bool TesseractTextRecognition::isAvailable() const
{
    return state_->collaborators.fileExists(state_->install.executable);
}

QCoro::Task<OcrPage> TesseractTextRecognition::recognize(QByteArray imageBytes)
{
    return queue_.run([state = state_, bytes = std::move(imageBytes)] { return _recognizeInTurn(state, bytes); });
}

QCoro::Task<OcrPage> TesseractTextRecognition::_recognizeInTurn(std::shared_ptr<const State> state,
                                                                 QByteArray imageBytes)
{
    const Collaborators &use = state->collaborators;
    if (!use.fileExists(state->install.executable))
        throw TextRecognitionException(TextRecognitionException::unavailable);
    try {
        const QByteArray png = co_await use.prepareImage(std::move(imageBytes));
        const FolderRemoval folder(use.tempDir());
        const QString imagePath = QDir(folder.path()).filePath(QStringLiteral("page.png"));
        writeImage(imagePath, png);
        const QStringList arguments{imagePath,
                                    QStringLiteral("stdout"),
                                    QStringLiteral("-l"),
                                    QStringLiteral("por+eng"),
                                    QStringLiteral("--psm"),
                                    QString::number(state->pageSegmentationMode),
                                    QStringLiteral("--dpi"),
                                    QStringLiteral("300"),
                                    QStringLiteral("-c"),
                                    QStringLiteral("tessedit_create_tsv=1")};
        const ProcessOutput output =
            co_await use.processRun(state->install.executable, arguments, state->install.environment);
        if (output.crashed || output.exitCode != 0 || output.standardOutput.isEmpty())
            throw TextRecognitionException(TextRecognitionException::failed);
        co_return parseTsv(output.standardOutput);
    } catch (const TextRecognitionException &) {
        throw;
    } catch (...) {
        throw TextRecognitionException(TextRecognitionException::failed);
    }
}

QCoro::Task<TesseractTextRecognition::ProcessOutput>
TesseractTextRecognition::_processRun(QString program, QStringList arguments, QMap<QString, QString> environment)
{
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        processEnvironment.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(processEnvironment);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    // Starting, Running, NotRunning; or straight back to NotRunning when it cannot start.
    // No time limit: a large page takes as long as it takes.
    process.start(QIODevice::ReadOnly);
    while (process.state() != QProcess::NotRunning)
        co_await qCoro(&process, &QProcess::stateChanged);
    if (process.error() == QProcess::FailedToStart)
        throw std::runtime_error("the program could not be started");
    co_return ProcessOutput{process.exitCode(), process.exitStatus() == QProcess::CrashExit,
                            QString::fromUtf8(process.readAllStandardOutput()),
                            QString::fromUtf8(process.readAllStandardError())};
}

QString TesseractTextRecognition::_systemTempDir()
{
    // Inside the program's private temporary folder, so no other user can swap the page.
    QTemporaryDir folder(QDir(AppTempDir::path()).filePath(QStringLiteral("paginor_ocr_XXXXXX")));
    if (!folder.isValid())
        throw std::runtime_error("no temporary folder");
    folder.setAutoRemove(false);
    return folder.path();
}

bool TesseractTextRecognition::_fileExists(const QString &path)
{
    return TesseractInstall::isFile(path);
}

void TesseractTextRecognition::LineAcc::add(const QString &word, const OcrLine::Box &wordBox,
                                            std::optional<double> confidence)
{
    words.append(word);
    box = box ? OcrLine::Box{std::min(box->left, wordBox.left), std::min(box->top, wordBox.top),
                             std::max(box->right, wordBox.right), std::max(box->bottom, wordBox.bottom)}
              : wordBox;
    // Tesseract writes -1 where it has no confidence.
    if (!confidence || *confidence < 0)
        return;
    confidences.append(*confidence);
    if (holdsAsciiDigit(word))
        lowestDigitConfidence = std::min(lowestDigitConfidence.value_or(*confidence), *confidence);
}

OcrLine TesseractTextRecognition::LineAcc::toLine(double pageWidth, double pageHeight) const
{
    std::optional<double> confidence;
    if (!confidences.isEmpty()) {
        // A misread digit spoils a number, so the weakest digit word bounds the line.
        const double mean = std::accumulate(confidences.cbegin(), confidences.cend(), 0.0) / confidences.size();
        confidence = std::min(std::min(mean, lowestDigitConfidence.value_or(mean)) / 100, 1.0);
    }
    const OcrLine::Box pixels = box.value_or(OcrLine::Box{});
    return OcrLine{words.join(QLatin1Char(' ')),
                   {pixels.left / pageWidth, pixels.top / pageHeight, pixels.right / pageWidth,
                    pixels.bottom / pageHeight},
                   confidence};
}

OcrPage TesseractTextRecognition::parseTsv(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    std::optional<double> pageWidth;
    std::optional<double> pageHeight;
    QList<LineAcc> lines;
    QHash<QString, qsizetype> lineByKey;

    for (const QString &row : text.split(lineBreak)) {
        const QStringList fields = row.split(QLatin1Char('\t'));
        if (fields.size() < 11)
            continue;
        bool isLevel = false;
        const int level = fields.at(0).toInt(&isLevel);
        if (!isLevel)
            continue; // the header
        if (level == 1) {
            if (!pageWidth) {
                pageWidth = number(fields.at(8));
                pageHeight = number(fields.at(9));
                if (!pageWidth || !pageHeight)
                    pageWidth = pageHeight = std::nullopt;
            }
            continue;
        }
        if (level != 5 || fields.size() < 12)
            continue;
        const QString word = fields.at(11).trimmed();
        const auto left = number(fields.at(6));
        const auto top = number(fields.at(7));
        const auto width = number(fields.at(8));
        const auto height = number(fields.at(9));
        if (word.isEmpty() || !left || !top || !width || !height)
            continue;
        const QString key = QStringList{fields.at(1), fields.at(2), fields.at(3), fields.at(4)}.join(QLatin1Char(':'));
        auto found = lineByKey.constFind(key);
        if (found == lineByKey.cend()) {
            found = lineByKey.insert(key, lines.size());
            lines.append(LineAcc{});
        }
        lines[*found].add(word, {*left, *top, *left + *width, *top + *height}, number(fields.at(10)));
    }

    if (lines.isEmpty() || !pageWidth || !(*pageWidth > 0) || !(*pageHeight > 0))
        return {};
    QList<OcrLine> made;
    made.reserve(lines.size());
    for (const LineAcc &line : lines)
        made.append(line.toLine(*pageWidth, *pageHeight));
    return OcrPage(made);
}

} // namespace paginor
