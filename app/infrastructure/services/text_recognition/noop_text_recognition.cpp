#include "infrastructure/services/text_recognition/noop_text_recognition.h"

#include "domain/repositories/text_recognition_exception.h"

namespace paginor {

QCoro::Task<OcrPage> NoopTextRecognition::recognize(QByteArray)
{
    // Thrown inside the coroutine, so the caller sees it when it awaits.
    throw TextRecognitionException(TextRecognitionException::unavailable);
    co_return OcrPage{};
}

} // namespace paginor
