/*
 * Checks at compile time that the repository interfaces cannot be instantiated, and at run time
 * the text that the scanner and backup exceptions give through toString().
 */
#include "domain/repositories/backup_exclusion_exception.h"
#include "domain/repositories/backup_exclusion_repository.h"
#include "domain/repositories/image_pipeline_repository.h"
#include "domain/repositories/pdf_repository.h"
#include "domain/repositories/scanner_permission_denied_exception.h"
#include "domain/repositories/scanner_repository.h"
#include "domain/repositories/scanner_unavailable_exception.h"
#include "domain/repositories/storage_repository.h"
#include "domain/repositories/text_recognition_repository.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace paginor {
namespace {

// A class is abstract while at least one pure virtual function is left in it; once an interface
// has none, this file stops compiling.
static_assert(
    std::is_abstract_v<
        ScannerRepository> && std::is_abstract_v<TextRecognitionRepository> && std::is_abstract_v<ImagePipelineRepository> && std::is_abstract_v<PdfRepository> && std::is_abstract_v<StorageRepository> && std::is_abstract_v<BackupExclusionRepository>);

TEST(DomainExceptions, TextForms)
{
    struct Case
    {
        QString text;
        const char *expected;
    };
    // The scanner exceptions keep their parentheses even without a message, while the backup
    // exception gives its bare name.
    const Case cases[] = {
        {ScannerUnavailableException("sem câmera").toString(), "ScannerUnavailableException(sem câmera)"},
        {ScannerUnavailableException().toString(), "ScannerUnavailableException()"},
        {ScannerPermissionDeniedException().toString(), "ScannerPermissionDeniedException()"},
        {BackupExclusionException().toString(), "BackupExclusionException"},
    };
    for (const Case &c : cases) {
        // QString reads the expected bytes as UTF-8, which the "â" needs to compare equal.
        EXPECT_EQ(c.text, QString(c.expected));
    }
}

} // namespace
} // namespace paginor
