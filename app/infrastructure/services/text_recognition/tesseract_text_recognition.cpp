/*
 * Runs tesseract on one page image and returns the lines it found. A call joins the serial queue;
 * in its turn the image is prepared, written to a new folder and given to the program, whose
 * printed TSV goes to parseTsv. The steps that touch the system are replaceable functions held in
 * a shared constant state. Failures reach the caller as TextRecognitionException, and the page's
 * folder is removed on success and failure alike.
 */
#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"

#include "domain/repositories/text_recognition_exception.h"
#include "infrastructure/services/storage/app_temp_dir.h"
#include "infrastructure/services/storage/storage_files.h"
#include "infrastructure/services/text_recognition/ocr_image_prep.h"

#include <QCoroSignal>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace paginor {
namespace {

// Deletes the recognition's folder however the recognition ends; a failed deletion is
// ignored, it must not change the result.
class FolderRemoval
{
public:
    explicit FolderRemoval(QString path)
        : path_(std::move(path))
    { }
    // A copy would delete the same folder a second time, possibly while the other holder still
    // needs it.
    FolderRemoval(const FolderRemoval &) = delete;
    FolderRemoval &operator=(const FolderRemoval &) = delete;
    ~FolderRemoval() { StorageFiles::removeQuietly(path_); }

    const QString &path() const { return path_; }

private:
    QString path_;
};

} // namespace

TesseractTextRecognition::TesseractTextRecognition(TesseractInstall install, Collaborators collaborators)
{
    // The gaps are filled before the state is frozen as const below, so later code calls the
    // collaborators without testing for empty functions.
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
    // The closure holds the shared state and the bytes but not `this`, so a waiting task does not
    // depend on this object's members.
    return queue_.run([state = state_, bytes = std::move(imageBytes)] { return _recognizeInTurn(state, bytes); });
}

QCoro::Task<OcrPage> TesseractTextRecognition::_recognizeInTurn(std::shared_ptr<const State> state,
                                                                QByteArray imageBytes)
{
    // The reference stays valid across the awaits because the `state` parameter lives in the
    // coroutine frame.
    const Collaborators &use = state->collaborators;
    // Tested when the turn comes, since the program may have vanished while the task was queued.
    if (!use.fileExists(state->install.executable))
        throw TextRecognitionException(TextRecognitionException::unavailable);
    try {
        // Prepared before the folder is made, so an unreadable image leaves nothing on disk to
        // remove.
        const QByteArray png = co_await use.prepareImage(std::move(imageBytes));
        // Lives in the coroutine frame across the await below, so the page is still there while
        // the program reads it.
        const FolderRemoval folder(use.tempDir());
        const QString imagePath = QDir(folder.path()).filePath(QStringLiteral("page.png"));
        // The folder is new and the program's own: a page already there was not written by us.
        if (!StorageFiles::createNew(imagePath, png))
            throw std::runtime_error("the page image could not be written");
        // "stdout" stands in the place of an output file name and makes tesseract print its
        // result; the last setting makes that result TSV. The languages are Portuguese and English
        // together.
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
        // The TSV starts with a header row, so wholly empty output means that no result was
        // produced, not that the page was blank.
        if (output.crashed || output.exitCode != 0 || output.standardOutput.isEmpty())
            throw TextRecognitionException(TextRecognitionException::failed);
        co_return parseTsv(output.standardOutput);
    } catch (const TextRecognitionException &) {
        // Passed on unchanged, so a "decode" from the image preparation is not flattened into the
        // "failed" given to other exceptions.
        throw;
    } catch (...) {
        throw TextRecognitionException(TextRecognitionException::failed);
    }
}

QCoro::Task<TesseractTextRecognition::ProcessOutput>
TesseractTextRecognition::_processRun(QString program, QStringList arguments, QMap<QString, QString> environment)
{
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    // An inherited variable of the same name is replaced, not extended: a given LD_LIBRARY_PATH
    // hides the one from the environment.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        processEnvironment.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(processEnvironment);
    process.setProgram(program);
    process.setArguments(arguments);
    // With the null device as input the program meets the end of input at once and cannot hang
    // waiting for it.
    process.setStandardInputFile(QProcess::nullDevice());
    // Starting, Running, NotRunning; or straight back to NotRunning when it cannot start.
    // No time limit: a large page takes as long as it takes.
    process.start(QIODevice::ReadOnly);
    // The state is tested before each wait: when the start has already failed no further signal
    // comes, and waiting first would never end. The loop is needed because the change from
    // Starting to Running also wakes it.
    while (process.state() != QProcess::NotRunning)
        co_await qCoro(&process, &QProcess::stateChanged);
    // Only a failed start throws; a crash is reported in the output's `crashed` field, as the exit
    // code means nothing then.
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
    // Otherwise the folder would be deleted when this local object ends, before its path could be
    // used. Removal passes to the FolderRemoval in _recognizeInTurn.
    folder.setAutoRemove(false);
    return folder.path();
}

bool TesseractTextRecognition::_fileExists(const QString &path)
{
    return TesseractInstall::isFile(path);
}

} // namespace paginor
