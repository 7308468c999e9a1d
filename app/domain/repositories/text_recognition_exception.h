#pragma once

#include "domain/repositories/domain_exception.h"

namespace paginor {

// A failed text recognition. The code is one of the constants below or the code the host's
// channel answered with.
class TextRecognitionException : public DomainExceptionOf<TextRecognitionException>
{
public:
    static constexpr const char *unavailable = "unavailable"; // no recogniser on this host
    static constexpr const char *failed = "failed"; // the recognition itself failed
    static constexpr const char *decode = "decode"; // the image bytes cannot be decoded
    static constexpr const char *encode = "encode"; // the reduced image cannot be encoded

    explicit TextRecognitionException(const QString &code)
        : DomainExceptionOf(QStringLiteral("TextRecognitionException(%1)").arg(code))
        , code_(code)
    { }

    const QString &code() const { return code_; }

private:
    QString code_;
};

} // namespace paginor
