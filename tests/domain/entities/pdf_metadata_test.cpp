/*
 * Checks the record that describes a PDF: its cover, page qualities, place in a group of parts and
 * page texts. Writing has a fixed key order. Reading never fails in these cases: the version
 * decides between the current and the legacy form, and unusable fields fall back one by one.
 */
#include "domain/entities/pdf_metadata.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Returns an optional so that the table can hold parsed objects beside the case where there is
// none.
std::optional<QJsonObject> parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

TEST(PdfMetadata, WritesKeysInOrder)
{
    PdfMetadata full;
    full.hasCover = false;
    full.qualities = QList<int>{90, 85};
    full.groupId = "g-1";
    full.part = 2;
    full.parts = 3;
    full.pagesText = QStringList{"Ata\nReunião", ""};
    EXPECT_EQ(full.toJson().toJson(),
              QByteArray(R"({"v":3,"hasCover":false,"qualities":[90,85],"groupId":"g-1","part":2,"parts":3,)"
                         R"("pagesText":["Ata\nReunião",""]})"));

    // An unset group id and unset page texts have no key, while qualities is written even when
    // there is nothing to list.
    EXPECT_EQ(PdfMetadata().toJson().toJson(),
              QByteArray(R"({"v":3,"hasCover":true,"qualities":[],"part":1,"parts":1})"));

    const PdfMetadata back = PdfMetadata::fromJson(QJsonDocument::fromJson(full.toJson().toJson()).object());
    EXPECT_EQ(back, full);
}

TEST(PdfMetadata, ReadsTolerantly)
{
    struct Case
    {
        const char *name;
        std::optional<QJsonObject> map;
        bool legacyHasCover;
        PdfMetadata expected;
    };
    // In the legacy form the cover setting comes from the caller's argument and not from the
    // record; qualities are the one field still taken from it.
    const auto legacy = [](bool cover, std::optional<QList<int>> qualities = std::nullopt) {
        PdfMetadata m;
        m.hasCover = cover;
        m.qualities = std::move(qualities);
        m.isLegacy = true;
        return m;
    };
    const auto current = [](bool cover, int part, int parts) {
        PdfMetadata m;
        m.hasCover = cover;
        m.part = part;
        m.parts = parts;
        return m;
    };
    PdfMetadata withTexts = current(false, 1, 1);
    withTexts.groupId = "abc";
    withTexts.pagesText = QStringList{"um", ""};
    withTexts.qualities = QList<int>{90, 85};

    // A version that is absent, text, or below 2 after cutting the fraction means legacy, so 1.9
    // is legacy and 2 is current. In a current record a hasCover of the wrong type becomes true
    // even when the argument is false. Parts are cut toward zero, 2.7 to 2 and -1.5 to -1, and
    // 1e300 stops at the largest int. One entry of the wrong type discards its whole list, since a
    // shorter list would no longer line up with the pages.
    const QList<Case> cases = {
        {"no side file", std::nullopt, true, legacy(true)},
        {"no side file, cover setting off", std::nullopt, false, legacy(false)},
        {"no version", parse(R"({"hasCover":false,"qualities":[70]})"), true, legacy(true, QList<int>{70})},
        {"version 1 with every key",
         parse(R"({"v":1,"hasCover":false,"qualities":[80],"groupId":"g","part":2,"parts":2,"pagesText":["x"]})"), true,
         legacy(true, QList<int>{80})},
        {"version as text", parse(R"({"v":"3","hasCover":false})"), false, legacy(false)},
        {"version 1.9", parse(R"({"v":1.9,"hasCover":false})"), true, legacy(true)},
        {"version 2", parse(R"({"v":2,"hasCover":false})"), true, current(false, 1, 1)},
        {"text as hasCover, 2.7 as part", parse(R"({"v":3,"hasCover":"no","part":2.7,"parts":"2"})"), false,
         current(true, 2, 1)},
        {"negative part truncates toward zero", parse(R"({"v":3,"hasCover":true,"part":-1.5,"parts":4})"), true,
         current(true, -1, 4)},
        {"huge part saturates", parse(R"({"v":3,"part":1e300,"parts":1})"), true, current(true, 2147483647, 1)},
        {"qualities with a text", parse(R"({"v":3,"hasCover":true,"qualities":[90,"85"]})"), true, current(true, 1, 1)},
        {"qualities not a list", parse(R"({"v":3,"hasCover":true,"qualities":90})"), true, current(true, 1, 1)},
        {"full record",
         parse(R"({"v":3,"hasCover":false,"qualities":[90.0,85],"groupId":"abc","part":1,)"
               R"("parts":1,"pagesText":["um",""]})"),
         true, withTexts},
        {"groupId a number, pagesText with a number",
         parse(R"({"v":3,"hasCover":true,"groupId":7,"pagesText":["um",2]})"), true, current(true, 1, 1)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PdfMetadata::fromJson(c.map, c.legacyHasCover), c.expected) << c.name;
    }
}

} // namespace
} // namespace paginor
