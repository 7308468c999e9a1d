/*
 * Covers the value type that holds a page's edits: crop quads, crop mode, rotation, filter and
 * tone settings. Changes go through copyWith, which clamps, or rotate, which turns both quads
 * along with the angle and clamps nothing. The JSON tests require the same bytes for equal values
 * and then read them back. Reading forgives unknown names and numbers out of range but throws on
 * most values of the wrong type.
 */
#include "domain/entities/page_edits.h"

#include "domain/entities/format_exception.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace paginor {
namespace {

const CropQuad kSkewed(QPointF(0.125, 0.25), QPointF(0.75, 0.0625), QPointF(0.875, 0.9375), QPointF(0.0, 0.5));
// Differs from kSkewed in each corner, so a test that uses both notices when the chosen quad and
// the detected one are mixed up.
const CropQuad kDetected(QPointF(0.1, 0.2), QPointF(0.9, 0.1), QPointF(0.8, 0.9), QPointF(0.2, 0.8));

// Text that fails to parse would act like an empty object and read as defaults, so the literals
// passed in must be valid JSON.
PageEdits read(const char *text)
{
    return PageEdits::fromJson(QJsonDocument::fromJson(QByteArray(text)).object());
}

// Goes through the written text and not just the object, so loss of digits in the numbers would
// show.
PageEdits readBack(const PageEdits &edits)
{
    return PageEdits::fromJson(QJsonDocument::fromJson(edits.toJson().toJson()).object());
}

TEST(PageEdits, CopyWithClampsRangesAndKeepsRotation)
{
    // Brightness 80 becomes 50, contrast -120 becomes -50 and quality 5 becomes 30. Rotation 45 is
    // not a quarter turn, yet copyWith stores it as given.
    const PageEdits edits = PageEdits().copyWith({.rotation = 45, .brightness = 80, .contrast = -120, .quality = 5});
    EXPECT_EQ(edits.brightness(), 50);
    EXPECT_EQ(edits.contrast(), -50);
    EXPECT_EQ(edits.quality(), 30);
    EXPECT_EQ(edits.rotation(), 45);
    EXPECT_EQ(edits.copyWith({.quality = 101}).quality(), 100);
    EXPECT_EQ(edits.copyWith({.filter = ImageFilter::grayscale}).brightness(), 50);

    // The constructor takes values as they are; only copyWith clamps.
    EXPECT_EQ(PageEdits(std::nullopt, std::nullopt, CropMode::full, 0, ImageFilter::original, 80).brightness(), 80);
}

TEST(PageEdits, ClearQuadWinsAndLeavesTheDetectedQuad)
{
    const PageEdits edits = PageEdits().copyWith({.quad = kSkewed, .autoQuad = kDetected});
    // Both a new quad and the clear flag are given; the flag wins. The detected quad stays, so
    // clearing a crop does not lose it.
    const PageEdits cleared = edits.copyWith({.quad = kDetected, .clearQuad = true});
    EXPECT_FALSE(cleared.quad().has_value());
    EXPECT_EQ(cleared.autoQuad(), kDetected);
    EXPECT_EQ(edits.copyWith({}).quad(), kSkewed);
}

TEST(PageEdits, EffectiveQuad)
{
    struct Case
    {
        const char *name;
        PageEdits edits;
        std::optional<CropQuad> expected;
    };
    // The crop to apply comes from the chosen quad alone and only outside full mode. A quad that
    // covers the whole frame counts as no crop, and a missing quad is not replaced by the detected
    // one.
    const Case cases[] = {
        {"full mode ignores the quad", PageEdits(kSkewed, kDetected, CropMode::full), std::nullopt},
        {"auto crops with quad", PageEdits(kSkewed, kDetected, CropMode::automatic), kSkewed},
        {"custom crops with quad", PageEdits(kSkewed, std::nullopt, CropMode::custom), kSkewed},
        {"the full frame is no crop", PageEdits(CropQuad::full(), kDetected, CropMode::custom), std::nullopt},
        {"never the detected quad", PageEdits(std::nullopt, kDetected, CropMode::automatic), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.edits.effectiveQuad(), c.expected) << c.name;
}

TEST(PageEdits, RotateTurnsInWholeQuarterTurns)
{
    // The turns field is the number of quarter turns the quads should receive, which is not the
    // final rotation divided by 90 when the start is not 0.
    struct Case
    {
        int start;
        int angle;
        int rotation;
        int turns;
    };
    // The angle is cut to whole quarter turns toward zero and then wrapped to 0 to 3. So 450 is 5
    // turns and wraps to 1, -450 is -5 and wraps to 3, and -45 is none; rounding down would make
    // it 3. Starting at 270, an angle of 180 gives 450, which is 90, with 2 turns of the quads.
    const Case cases[] = {
        {0, 90, 90, 1},    {0, -90, 270, 3},  {0, 450, 90, 1},  {0, 45, 0, 0},
        {0, -450, 270, 3}, {270, 180, 90, 2}, {90, 360, 90, 0}, {0, -45, 0, 0},
    };
    for (const Case &c : cases) {
        const PageEdits start(kSkewed, kDetected, CropMode::custom, c.start);
        const PageEdits turned = start.rotate(c.angle);
        EXPECT_EQ(turned.rotation(), c.rotation) << c.angle;
        CropQuad quad = kSkewed, autoQuad = kDetected;
        // The expected corners come from repeating the single turn, so they carry the same
        // rounding as the result and can be compared exactly.
        for (int i = 0; i < c.turns; ++i) {
            quad = quad.rotated90();
            autoQuad = autoQuad.rotated90();
        }
        EXPECT_EQ(turned.quad(), quad) << c.angle;
        EXPECT_EQ(turned.autoQuad(), autoQuad) << c.angle;
    }

    // Coordinates with exact binary fractions: 1 - (1 - x) == x holds for them, so four turns
    // give back the same corners bit for bit.
    const PageEdits edits(kSkewed, kSkewed.rotated90(), CropMode::custom, 0, ImageFilter::lighten, 80, -3, 95);
    EXPECT_EQ(edits.rotate(90).rotate(90).rotate(90).rotate(90), edits);
    EXPECT_EQ(edits.rotate(-90), edits.rotate(270));
    EXPECT_EQ(edits.rotate(90).brightness(), 80); // nothing is clamped
    // Without a quad there is nothing to turn, and rotating must not invent one.
    EXPECT_FALSE(PageEdits().rotate(90).quad().has_value());
}

TEST(PageEdits, JsonTextIsOrderedAndDeterministic)
{
    // Quads that are not set are left out and not written as null.
    EXPECT_EQ(
        PageEdits::defaults().toJson().toJson(),
        QByteArray(R"({"cropMode":"full","rotation":0,"filter":"original","brightness":0,"contrast":0,"quality":90})"));

    // One third tests that a coordinate is written with enough digits to read back as the same
    // double. The mode named automatic in code is "auto" in the text.
    const PageEdits edits(CropQuad::full(),
                          CropQuad(QPointF(0.1, 1.0 / 3), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)),
                          CropMode::automatic, 270, ImageFilter::noShadow, -7, 12, 85);
    const QByteArray text = edits.toJson().toJson();
    EXPECT_EQ(
        text,
        QByteArray(
            R"({"quad":{"p":[0.0,0.0,1.0,0.0,1.0,1.0,0.0,1.0]},)"
            R"("autoQuad":{"p":[0.1,0.3333333333333333,1.0,0.0,1.0,1.0,0.0,1.0]},)"
            R"("cropMode":"auto","rotation":270,"filter":"noShadow","brightness":-7,"contrast":12,"quality":85})"));
    // Reached along another path, the same value writes the same bytes.
    const PageEdits rebuilt = PageEdits().rotate(-90).copyWith({.quad = CropQuad::full(),
                                                                .autoQuad = edits.autoQuad(),
                                                                .cropMode = CropMode::automatic,
                                                                .filter = ImageFilter::noShadow,
                                                                .brightness = -7,
                                                                .contrast = 12,
                                                                .quality = 85});
    EXPECT_EQ(rebuilt.toJson().toJson(), text);
    EXPECT_EQ(rebuilt, edits);
    EXPECT_EQ(qHash(rebuilt), qHash(edits));

    // Tries each mode with each filter. The numbers 50, -50 and 30 sit on the limits of their
    // ranges, so the clamping done while reading must leave them unchanged.
    for (const CropMode mode : kCropModes) {
        for (const ImageFilter filter : kImageFilters) {
            const PageEdits value(kSkewed, std::nullopt, mode, 180, filter, 50, -50, 30);
            EXPECT_EQ(readBack(value), value)
                << cropModeName(mode).toStdString() << imageFilterName(filter).toStdString();
        }
    }
    EXPECT_EQ(readBack(edits), edits);
}

TEST(PageEdits, EqualityCoversEveryField)
{
    const PageEdits base(kSkewed, kDetected, CropMode::custom, 90, ImageFilter::enhance, 1, 2, 80);
    // Each variant differs from the base in a single field, so a comparison that skips that field
    // makes its entry fail. The new values stay inside their ranges; a clamped one could fall back
    // onto the base value.
    const PageEdits variants[] = {
        base.copyWith({.clearQuad = true}),
        base.copyWith({.autoQuad = kSkewed}),
        base.copyWith({.cropMode = CropMode::automatic}),
        base.copyWith({.rotation = 180}),
        base.copyWith({.filter = ImageFilter::lighten}),
        base.copyWith({.brightness = 3}),
        base.copyWith({.contrast = 3}),
        base.copyWith({.quality = 81}),
    };
    for (const PageEdits &variant : variants)
        EXPECT_NE(variant, base) << variant.toJson().toJson().constData();
    EXPECT_EQ(base.copyWith({}), base);
}

TEST(PageEdits, ReadsLenientlyWithDefaults)
{
    struct Case
    {
        const char *json;
        PageEdits expected;
    };
    const PageEdits d;
    // Two extra filter names map to known filters, and unknown names fall back to the default.
    // Rotation is cut to quarter turns: 269.9 gives 180, not 270, and 45 gives 0. Fractions are
    // cut toward zero before use, so -3.9 is -3, and 1e30 must end at 100 instead of overflowing.
    // A number as crop mode is tolerated, unlike a number as filter.
    const Case cases[] = {
        {"{}", d},
        {R"({"filter": "document"})", d.copyWith({.filter = ImageFilter::enhance})},
        {R"({"filter": "highContrast"})", d.copyWith({.filter = ImageFilter::blackWhite})},
        {R"({"filter": "sepia"})", d},
        {R"({"filter": null})", d},
        {R"({"cropMode": "custom"})", d.copyWith({.cropMode = CropMode::custom})},
        {R"({"cropMode": "auto"})", d.copyWith({.cropMode = CropMode::automatic})},
        {R"({"cropMode": "tilted"})", d},
        {R"({"cropMode": 2})", d},
        {R"({"cropMode": null})", d},
        {R"({"rotation": 450})", d.copyWith({.rotation = 90})},
        {R"({"rotation": -90})", d.copyWith({.rotation = 270})},
        {R"({"rotation": 45})", d},
        {R"({"rotation": 269.9})", d.copyWith({.rotation = 180})},
        {R"({"rotation": null})", d},
        {R"({"quality": 10})", d.copyWith({.quality = 30})},
        {R"({"quality": 1e30})", d.copyWith({.quality = 100})},
        {R"({"brightness": -3.9, "contrast": 99.5})", d.copyWith({.brightness = -3, .contrast = 50})},
        {R"({"quad": null, "autoQuad": {"p": [0, 0, 1, 0, 1, 1, 0, 1]}})", d.copyWith({.autoQuad = CropQuad::full()})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.json), c.expected) << c.json;
}

TEST(PageEdits, RejectsMistypedValuesAndBadQuads)
{
    // A quad has to be an object holding its list under "p"; a bare list is refused, and so is a
    // list of seven numbers, since four corners need eight. Numeric fields do not accept text,
    // lists or bools, even when the text reads as a number.
    for (const char *bad : {
             R"({"quad": "full"})",
             R"({"quad": [0, 0, 1, 0, 1, 1, 0, 1]})",
             R"({"autoQuad": {"p": [0, 0, 1, 0, 1, 1, 0]}})",
             R"({"filter": 3})",
             R"({"rotation": "90"})",
             R"({"brightness": "1"})",
             R"({"contrast": [1]})",
             R"({"quality": true})",
         }) {
        EXPECT_THROW(read(bad), FormatException) << bad;
    }
}

} // namespace
} // namespace paginor
