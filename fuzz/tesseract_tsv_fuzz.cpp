// The recogniser's TSV output read as a page: every line keeps a text and a confidence
// within 0..1, and numbers that are not finite never reach a box.
#include "fuzz_input.h"

#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"

#include <cmath>

using namespace paginor;
using paginor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const OcrPage page = TesseractTextRecognition::parseTsv(QString::fromUtf8(fuzz::bytesOf(data, size)));
    for (const OcrLine &line : page.lines()) {
        check(!line.text.trimmed().isEmpty(), "a line has a text");
        check(std::isfinite(line.box.left) && std::isfinite(line.box.top) && std::isfinite(line.box.right)
                  && std::isfinite(line.box.bottom),
              "a box is finite");
        if (line.confidence)
            check(*line.confidence >= 0 && *line.confidence <= 1, "a confidence lies in 0..1");
    }
    return 0;
}
