#pragma once

#include "domain/entities/host_os.h"
#include "domain/repositories/text_recognition_repository.h"
#include "infrastructure/services/text_recognition/tesseract_install.h"

#include <QString>

#include <memory>

namespace paginor {

// Chooses the run's text-recognition back-end from the host system.
class TextRecognitionFactory
{
public:
    struct Flags
    {
        bool android = false;
        bool ios = false;
        bool linux = false;
        bool macos = false;
        bool windows = false;
    };

    static std::unique_ptr<TextRecognitionRepository> forOs(HostOs os);
    // Linux first; any other system has a native recogniser; none set gives no recogniser.
    static std::unique_ptr<TextRecognitionRepository> create(const Flags &flags);
    // Tesseract beside the running program or in /usr/bin, else no recogniser.
    static std::unique_ptr<TextRecognitionRepository> linux();
    static std::unique_ptr<TextRecognitionRepository> linux(const QString &executableFolder,
                                                            const TesseractInstall::FileExists &fileExists);
};

} // namespace paginor
