/*
 * Checks what the home list shows for a stored file, starting from its path, date and size. The
 * path is parsed into a file record, from which come the tags with their texts and colours, the
 * pieces of a search snippet, and the number of parts that belong together. File names are the
 * main source, so the cases concentrate on endings that look alike, such as a part number and a
 * year. The tags are also built from a record that has gone through a QVariantMap, the form a file
 * row hands over.
 */
#include "presentation/widgets/home/file_chips.h"

#include "core/theme/app_theme.h"
#include "infrastructure/services/storage/storage_service.h"
#include "presentation/models/file_record.h"
#include "presentation/models/part_counts.h"

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Builds a record through the real path parsing. The result is dereferenced unchecked, so a path
// must be one that fileInfoFor() accepts. The defaults show up in the tags as "05/03/24 09:07" and
// "1.5 KB".
PdfFileInfo fileAt(const QString &relativePath, qint64 size = 1536,
                   const QDateTime &modified = QDateTime(QDate(2024, 3, 5), QTime(9, 7)))
{
    return *StorageService::fileInfoFor(QStringLiteral("/home/u/Paginor/") + relativePath, modified, size);
}

QStringList textsOf(const QList<FileChips::Chip> &chips)
{
    QStringList texts;
    for (const FileChips::Chip &chip : chips)
        texts.append(chip.text);
    return texts;
}

TEST(FileChips, TextsInOrder)
{
    struct Case
    {
        const char *path;
        // The total comes from the caller, while the part number comes from the name. With 3 and a
        // name ending in "(2)" the tag reads "Parte 2 de 3"; without a total it reads "Parte 2".
        // The batch file gets no part tag even though a total of 2 is given.
        std::optional<int> totalParts;
        QStringList texts;
    };
    const Case cases[] = {
        {"TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024 (2).pdf",
         3,
         {"TESOURARIA", "Depósitos", "CONTA CORRENTE", "Parte 2 de 3", "05/03/24 09:07", "1.5 KB"}},
        {"TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024 (2).pdf",
         std::nullopt,
         {"TESOURARIA", "Depósitos", "CONTA CORRENTE", "Parte 2", "05/03/24 09:07", "1.5 KB"}},
        // The year at the end is no part number.
        {"SECRETARIA/2024/MARCO/BR22-0001_SECRETARIA_ATA_MARCO_2024.pdf",
         std::nullopt,
         {"SECRETARIA", "ATA", "05/03/24 09:07", "1.5 KB"}},
        // Activities only, never a document kind.
        {"ATIVIDADE_VOLUNTARIA/2024/MARCO/BR 22-0001 ATIVIDADE VOLUNTARIA CONSTRUCAO REFORMA COSTURA MARCO 2024.pdf",
         std::nullopt,
         {"ATIVIDADE_VOLUNTARIA", "Construção / Reforma", "Costura", "05/03/24 09:07", "1.5 KB"}},
        // A batch file: department, date and size only.
        {"PIEDADE/2024/MARCO/000123_000456_env_frente_MARCO_2024 (2).jpg", 2, {"PIEDADE", "05/03/24 09:07", "1.5 KB"}},
    };
    for (const Case &c : cases) {
        const auto chips =
            FileChips::chipsFor(fileAt(QString::fromUtf8(c.path)), c.totalParts, Qt::white, QColor("#64748B"));
        EXPECT_EQ(textsOf(chips), c.texts) << c.path;
    }

    // The unit changes at 1024: 1023 is still shown in bytes, 1536 / 1024 gives 1.5 KB, and
    // 1048576 is 1024 * 1024, so 1.0 MB.
    const std::pair<qint64, const char *> sizes[] = {{1023, "1023 B"}, {1536, "1.5 KB"}, {1048576, "1.0 MB"}};
    for (const auto &[size, text] : sizes) {
        const auto chips =
            FileChips::chipsFor(fileAt("SECRETARIA/2024/MARCO/X.pdf", size), std::nullopt, Qt::white, QColor());
        // The size is the last tag, which is why last() is enough here.
        EXPECT_EQ(chips.last().text, text);
    }
    EXPECT_EQ(FileChips::dateText(QDateTime(QDate(2031, 12, 31), QTime(23, 59))), "31/12/31 23:59");
}

TEST(FileChips, ColoursStayLegibleInBothThemes)
{
    const PdfFileInfo file =
        fileAt("TESOURARIA/2024/MARCO/BR 22-0001 TESOURARIA DEPOSITOS CONTA CORRENTE MARCO 2024 (2).pdf");
    for (const AppThemeData &theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        const auto chips = FileChips::chipsFor(file, 3, theme.surface, theme.secondaryText);
        // The indexes below rely on all six tags being there, so a different count stops the test
        // instead of reading past the end.
        ASSERT_EQ(chips.size(), 6);
        EXPECT_EQ(chips.at(0).color, FileChips::kDepartment);
        EXPECT_EQ(chips.at(1).color, FileChips::kDocumentKind);
        EXPECT_EQ(chips.at(2).color, FileChips::kAdditionalInfo);
        EXPECT_EQ(chips.at(3).color, FileChips::kPart);
        EXPECT_EQ(chips.at(4).color, theme.secondaryText);
        for (const FileChips::Chip &chip : chips) {
            // The ratio is taken between the foreground and the tag's own background. The tag's
            // base colour, checked above, may differ from the foreground.
            EXPECT_GE(AppTheme::contrastRatio(chip.foreground, chip.background), AppTheme::kSmallTextRatio)
                << chip.text.toStdString();
            // The background must be opaque, or the card would show through and the ratio above
            // would not describe what is seen.
            EXPECT_EQ(chip.background.alpha(), 255);
        }
    }
    // 10 % of the colour over the card.
    const auto chip = FileChips::chipsFor(file, 3, Qt::white, QColor()).first();
    // White is 1.0 in every channel, so the mix is 0.9 * 1.0 plus a tenth of the department
    // colour. The tolerance covers rounding to 8 bits per channel, where one step is about 0.004.
    EXPECT_NEAR(chip.background.redF(), 0.9 + 0.1 * FileChips::kDepartment.redF(), 0.005);
    EXPECT_NEAR(chip.background.blueF(), 0.9 + 0.1 * FileChips::kDepartment.blueF(), 0.005);
    // An invalid secondary colour falls back to gray, seen here on the size tag.
    EXPECT_EQ(FileChips::chipsFor(file, 3, Qt::white, QColor()).last().color, QColor(Qt::gray));

    // What a file row hands over comes back as the same tags.
    const QVariantList fromQml = FileChips::forFile(FileRecord::toMap(file), 3, Qt::white, QColor("#64748B"));
    ASSERT_EQ(fromQml.size(), 6);
    EXPECT_EQ(fromQml.at(3).toMap().value("text"), "Parte 2 de 3");
    // The map has to carry every field that takes part in the comparison, or the record read back
    // would differ.
    EXPECT_EQ(FileRecord::fromMap(FileRecord::toMap(file)), file);
}

TEST(FileRecord, SnippetRunsClampTheMatchIntoTheSnippet)
{
    struct Case
    {
        int start;
        int end;
        QStringList runs;
    };
    // The runs are the text before, inside and after the match, and joined they give the snippet
    // again. An end of 99 stops at the length 7, a start of -3 becomes 0, and an end of 4 before a
    // start of 6 gives an empty match at 6.
    const Case cases[] = {
        {2, 5, {"ab", "cde", "fg"}},
        {5, 99, {"abcde", "fg", ""}},
        {-3, 2, {"", "ab", "cdefg"}},
        {6, 4, {"abcdef", "", "g"}},
    };
    PdfFileInfo file = fileAt("SECRETARIA/2024/MARCO/X.pdf");
    // A file that is not a search hit has no runs at all, rather than three empty ones.
    EXPECT_TRUE(FileRecord::snippetRuns(file).isEmpty());
    for (const Case &c : cases) {
        const PdfFileInfo hit = file.withSearchHit("abcdefg", c.start, c.end);
        EXPECT_EQ(FileRecord::snippetRuns(hit), c.runs) << c.start << " " << c.end;
    }
    EXPECT_EQ(FileRecord::pathLine(file), "2024/MARCO/SECRETARIA");
}

TEST(PartCounts, GroupsPartsByNameWithoutTheirNumber)
{
    const QList<PdfFileInfo> folder = {
        fileAt("SECRETARIA/2024/MARCO/X (1).pdf"), fileAt("SECRETARIA/2024/MARCO/X (2).pdf"),
        fileAt("SECRETARIA/2024/MARCO/X (3).pdf"), fileAt("SECRETARIA/2024/MARCO/Y_2024.pdf"),
        fileAt("SECRETARIA/2024/MARCO/Z (2).pdf"), fileAt("SECRETARIA/2024/MARCO/W_2.pdf"),
        fileAt("SECRETARIA/2024/MARCO/W (3).pdf"), fileAt("SECRETARIA/2024/MARCO/X.pdf"),
    };
    const PartCounts counts(folder);
    // In the order of the folder above. Z (2) gets 1, so the files present are counted and not the
    // highest number. W_2 and W (3) form one group of 2 although their numbers are written
    // differently. Y_2024 and the plain X.pdf carry no part number and get no total.
    const std::optional<int> expected[] = {3, 3, 3, std::nullopt, 1, 2, 2, std::nullopt};
    for (int i = 0; i < folder.size(); ++i)
        EXPECT_EQ(counts.totalPartsFor(folder.at(i)), expected[i]) << folder.at(i).name.toStdString();

    // Batch files never count, nor get a count.
    PdfFileInfo batch = fileAt("SECRETARIA/2024/MARCO/X (4).pdf");
    // The flag is set by hand because the name and folder are those of an ordinary part: the flag
    // alone keeps it from raising the total of X to 4.
    batch.isPiedade = true;
    const PartCounts withBatch(folder + QList<PdfFileInfo>{batch});
    EXPECT_EQ(withBatch.totalPartsFor(folder.first()), 3);
    EXPECT_EQ(withBatch.totalPartsFor(batch), std::nullopt);

    // The number goes together with the space or underscore before it, and the extension stays. A
    // .jpg name comes back unchanged.
    EXPECT_EQ(PartCounts::baseNameWithoutSequence("A B (12).pdf"), "A B.pdf");
    EXPECT_EQ(PartCounts::baseNameWithoutSequence("A_B_3.pdf"), "A_B.pdf");
    EXPECT_EQ(PartCounts::baseNameWithoutSequence("A (2).jpg"), "A (2).jpg");
}

} // namespace
} // namespace paginor
