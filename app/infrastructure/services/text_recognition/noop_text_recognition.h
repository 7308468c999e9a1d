#pragma once

#include "domain/repositories/text_recognition_repository.h"

namespace paginor {

// Stands in on hosts without any recogniser: every recognition fails with "unavailable".
class NoopTextRecognition : public TextRecognitionRepository
{
public:
    bool isAvailable() const override { return false; }
    QCoro::Task<OcrPage> recognize(QByteArray imageBytes) override;
};

} // namespace paginor
