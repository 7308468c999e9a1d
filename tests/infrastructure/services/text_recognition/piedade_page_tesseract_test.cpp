#include "domain/services/piedade_extractor.h"
#include "domain/services/piedade_type_detector.h"
#include "infrastructure/services/text_recognition/tesseract_text_recognition.h"
#include "support/task_runner.h"
#include "support/text_recognition_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// A printed transit declaration as a scanner gives it, read by the real program: the type is
// recognised from its title and both numbers from the lines under it, a date and a footer
// around them.
TEST(PiedadePageThroughTesseract, TypeAndNumbersAreReadFromARenderedPage)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/tesseract")))
        GTEST_SKIP() << "tesseract is not installed";
    TesseractTextRecognition recognition(
        {QStringLiteral("/usr/bin/tesseract"), {{QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1")}}});
    const QByteArray page = test::pageWithTexts({1240, 1754},
                                                {{{200, 180}, QStringLiteral("DECLARAÇÃO DE TRÂNSITO")},
                                                 {{120, 360}, QStringLiteral("Prontuário: 12345")},
                                                 {{700, 360}, QStringLiteral("Nº 123456")},
                                                 {{120, 520}, QStringLiteral("Declaro que o portador esteve aqui.")},
                                                 {{120, 1500}, QStringLiteral("Data: 12/05/2024")}},
                                                40);
    const OcrPage text = test::runTask(recognition.recognize(page));
    const std::optional<PiedadeTypeGuess> guess = PiedadeTypeDetector::detect(text);
    ASSERT_TRUE(guess) << text.plainText().toStdString();
    EXPECT_EQ(guess->type, PiedadeDocumentType::declaracaoTransito);
    const PiedadeExtraction read = PiedadeExtractor::extract(text, guess->type, guess->side);
    EXPECT_EQ(read.prontuario, QStringLiteral("012345")) << text.plainText().toStdString();
    EXPECT_EQ(read.numero, QStringLiteral("123456")) << text.plainText().toStdString();
}

} // namespace
} // namespace paginor
