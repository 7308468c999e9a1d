/*
 * Checks what a listed PDF or image shows to the user: its size as text, its name without
 * extension, whether it is an image, and the snippet of a search hit.
 */
#include "domain/entities/pdf_file_info.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace paginor {
namespace {

PdfFileInfo named(const QString &name, qint64 size = 0)
{
    PdfFileInfo info;
    info.name = name;
    info.size = size;
    return info;
}

TEST(PdfFileInfo, FormatsSizesWithADecimalPoint)
{
    // The user's locale (pt-BR writes a comma) must not change the text.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    struct Case
    {
        qint64 size;
        const char *text;
    };
    // Units change at 1024 and the unit is chosen before rounding: 1048575 is one byte short of a
    // megabyte, so it stays in KB and shows 1024.0. 9900000 / 1048576 is about 9.44 and shows 9.4.
    const Case cases[] = {
        {0, "0 B"},          {512, "512 B"},      {1023, "1023 B"},
        {1024, "1.0 KB"},    {1536, "1.5 KB"},    {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"}, {5767168, "5.5 MB"}, {9900000, "9.4 MB"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(named("a.pdf", c.size).formattedSize(), QString(c.text)) << c.size;
    }
    // The default locale belongs to the whole process, so tests that run later would inherit the
    // Brazilian one if it were not put back.
    QLocale::setDefault(previous);
}

TEST(PdfFileInfo, NamesAndKinds)
{
    struct Case
    {
        const char *name;
        const char *display;
        bool image;
    };
    // One extension is removed, whatever its case, so foto.jpg.pdf keeps its .jpg. The ending
    // .jpeg is neither removed nor counted as an image, and a bare "pdf" has no extension to
    // remove.
    const Case cases[] = {
        {"ATA_MARCO.pdf", "ATA_MARCO", false},      {"ATA.PDF", "ATA", false},
        {"123_45_FICHA.JPG", "123_45_FICHA", true}, {"foto.jpg.pdf", "foto.jpg", false},
        {"foto.jpeg", "foto.jpeg", false},          {"pdf", "pdf", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(named(c.name).displayName(), QString(c.display)) << c.name;
        EXPECT_EQ(named(c.name).isImage(), c.image) << c.name;
    }
}

TEST(PdfFileInfo, SearchHitIsACopyWithTheSnippet)
{
    PdfFileInfo listed = named("ATA.pdf", 10);
    listed.department = "DEPT";
    const PdfFileInfo hit = listed.withSearchHit("…da Ação…", 4, 8);
    EXPECT_EQ(hit.snippet, QString("…da Ação…"));
    EXPECT_EQ(hit.matchStart, 4);
    EXPECT_EQ(hit.matchEnd, 8);
    EXPECT_EQ(hit.department, QString("DEPT"));
    // The listed entry must stay untouched, since the hit is a separate value.
    EXPECT_EQ(listed.snippet, std::nullopt);
}

} // namespace
} // namespace paginor
