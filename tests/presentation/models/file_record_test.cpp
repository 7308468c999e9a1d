#include "presentation/models/file_record.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

PdfFileInfo filed(std::optional<QString> snippet, int start = 0, int end = 0)
{
    PdfFileInfo file;
    file.path = QStringLiteral("/home/u/Paginor/TESOURARIA/2024/MARCO/BR 22-0003 BALANCETE.pdf");
    file.name = QStringLiteral("BR 22-0003 BALANCETE.pdf");
    file.department = QStringLiteral("TESOURARIA");
    file.year = 2024;
    file.month = QStringLiteral("MARCO");
    file.snippet = std::move(snippet);
    file.matchStart = start;
    file.matchEnd = end;
    return file;
}

// What a screen reader reads of a search hit besides its name: the folder, and the words a
// content hit found, as one line of plain text.
TEST(FileRecord, AHitIsDescribedByItsFolderAndItsSnippet)
{
    EXPECT_EQ(FileRecord::hitDescription(filed(std::nullopt)), QStringLiteral("Pasta: 2024/MARCO/TESOURARIA"));
    EXPECT_EQ(FileRecord::hitDescription(filed(QStringLiteral("…saldo do\nmês de março…"), 9, 12)),
              QStringLiteral("Pasta: 2024/MARCO/TESOURARIA. Trecho: …saldo do mês de março…"));
    EXPECT_EQ(FileRecord::hitDescription(filed(QStringLiteral("  "))), QStringLiteral("Pasta: 2024/MARCO/TESOURARIA"));
    const QVariantMap map = FileRecord::toMap(filed(QStringLiteral("recibo"), 0, 6));
    EXPECT_EQ(map.value(QStringLiteral("hitDescription")).toString(),
              QStringLiteral("Pasta: 2024/MARCO/TESOURARIA. Trecho: recibo"));
    EXPECT_EQ(FileRecord::fromMap(map), filed(QStringLiteral("recibo"), 0, 6));
}

} // namespace
} // namespace paginor
