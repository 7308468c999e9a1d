/*
 * Maps the host system to a text-recognition back-end. forOs() turns the system into flags, at
 * most one of them set, and create() chooses from those. The result is never null: an unknown
 * system, or Linux without a Tesseract install, gets the no-op recogniser.
 */
#include "platform/text_recognition_factory.h"

#include "infrastructure/services/text_recognition/noop_text_recognition.h"
#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"
#include "platform/native/native_text_recognition_service.h"

#include <QCoreApplication>

namespace paginor {

std::unique_ptr<TextRecognitionRepository> TextRecognitionFactory::forOs(HostOs os)
{
    return create({.android = os == HostOs::android,
                   .ios = os == HostOs::ios,
                   .linux = os == HostOs::linux,
                   .macos = os == HostOs::macos,
                   .windows = os == HostOs::windows});
}

std::unique_ptr<TextRecognitionRepository> TextRecognitionFactory::create(const Flags &flags)
{
    if (flags.linux)
        return linux();
    if (flags.ios || flags.android || flags.macos || flags.windows)
        return std::make_unique<NativeTextRecognitionService>();
    return std::make_unique<NoopTextRecognition>();
}

std::unique_ptr<TextRecognitionRepository> TextRecognitionFactory::linux()
{
    // applicationDirPath() needs a QCoreApplication, so on Linux the application object must exist
    // before a back-end is requested.
    return linux(QCoreApplication::applicationDirPath(), TesseractInstall::isFile);
}

// Takes the folder and the file test from the caller, so the search can run without depending on
// the real program folder.
std::unique_ptr<TextRecognitionRepository> TextRecognitionFactory::linux(const QString &executableFolder,
                                                                         const TesseractInstall::FileExists &fileExists)
{
    if (auto install = TesseractInstall::locate(executableFolder, fileExists))
        return std::make_unique<TesseractTextRecognition>(std::move(*install));
    return std::make_unique<NoopTextRecognition>();
}

} // namespace paginor
