#pragma once

#include "domain/entities/ocr_page.h"

#include <QByteArray>
#include <QCoroTask>

namespace paginor {

// Text recognition of page images, one back-end per host.
class TextRecognitionRepository
{
public:
    virtual ~TextRecognitionRepository() = default;

    virtual bool isAvailable() const = 0;
    // The recognised lines of the encoded image; an empty page when the recogniser found
    // nothing. Fails with TextRecognitionException.
    virtual QCoro::Task<OcrPage> recognize(QByteArray imageBytes) = 0;
};

} // namespace paginor
