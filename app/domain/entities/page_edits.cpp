/*
 * Implements the edit settings of a page as a value that is replaced, not changed. copyWith is
 * where ranges are enforced, and fromJson goes through it, while rotate calls the constructor
 * directly and carries the other settings over untouched. Rotation arithmetic works in quarter
 * turns, so that the angle and both quadrilaterals move together. Hashing covers the same fields
 * as equality.
 */
#include "domain/entities/page_edits.h"

#include "domain/entities/format_exception.h"
#include "domain/entities/record_json.h"

#include <QHashFunctions>
#include <QJsonValue>

#include <algorithm>

namespace paginor {

namespace {

// Whole clockwise quarter turns of an angle: the quotient by 90 truncated toward zero, in 0..3.
int quarterTurns(std::int64_t angle)
{
    // The second remainder brings negative angles into range: -90 gives -1, then 3, while 450
    // gives 5, then 1. An angle of -45 truncates to 0 turns.
    return static_cast<int>(((angle / 90) % 4 + 4) % 4);
}

// A missing key and an explicit null both mean no quadrilateral; any other value that is not an
// object throws.
std::optional<CropQuad> readQuad(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        throw FormatException(QStringLiteral("campo \"%1\": esperado objeto").arg(key));
    return CropQuad::fromJson(value.toObject());
}

std::optional<int> readInt(const QJsonObject &json, const QString &key)
{
    const std::optional<double> number = recordjson::optionalNumber(json, key);
    if (!number)
        return std::nullopt;
    return recordjson::truncateToInt(*number);
}

size_t hashQuad(const std::optional<CropQuad> &quad, size_t seed)
{
    // The global qHash has to be named in full, because the overloads in this namespace hide it
    // and an int brings no namespace of its own to search. An absent quad is still mixed in, so
    // the two quads keep separate places in the hash.
    return quad ? qHash(*quad, seed) : ::qHash(0, seed);
}

} // namespace

PageEdits::PageEdits(std::optional<CropQuad> quad, std::optional<CropQuad> autoQuad, CropMode cropMode, int rotation,
                     ImageFilter filter, int brightness, int contrast, int quality)
    : quad_(std::move(quad))
    , autoQuad_(std::move(autoQuad))
    , cropMode_(cropMode)
    , rotation_(rotation)
    , filter_(filter)
    , brightness_(brightness)
    , contrast_(contrast)
    , quality_(quality)
{ }

const PageEdits &PageEdits::defaults()
{
    static const PageEdits value;
    return value;
}

PageEdits PageEdits::copyWith(const PageEditsChanges &changes) const
{
    // An empty field means "keep", so it cannot also mean "remove"; that is why quad has a
    // separate flag. autoQuad has none, so here it can be replaced but not removed.
    std::optional<CropQuad> quad = changes.quad ? changes.quad : quad_;
    if (changes.clearQuad)
        quad.reset();
    // The clamps also cover values that were not changed: edits constructed with brightness 80
    // come out with 50 even when the call sets just the filter.
    return PageEdits(std::move(quad), changes.autoQuad ? changes.autoQuad : autoQuad_,
                     changes.cropMode.value_or(cropMode_), changes.rotation.value_or(rotation_),
                     changes.filter.value_or(filter_),
                     std::clamp(changes.brightness.value_or(brightness_), kMinAdjustment, kMaxAdjustment),
                     std::clamp(changes.contrast.value_or(contrast_), kMinAdjustment, kMaxAdjustment),
                     std::clamp(changes.quality.value_or(quality_), kMinQuality, kMaxQuality));
}

std::optional<CropQuad> PageEdits::effectiveQuad() const
{
    // The stored quad is left alone in full mode, so switching the mode back brings the earlier
    // crop into effect again.
    if (cropMode_ == CropMode::full || !quad_ || quad_->isFull())
        return std::nullopt;
    return quad_;
}

PageEdits PageEdits::rotate(int angle) const
{
    const int turns = quarterTurns(angle);
    std::optional<CropQuad> quad = quad_;
    std::optional<CropQuad> autoQuad = autoQuad_;
    // Both quads turn whatever the crop mode is; otherwise a crop not in use now would no longer
    // fit the page once the mode changes.
    for (int i = 0; i < turns; ++i) {
        if (quad)
            quad = quad->rotated90();
        if (autoQuad)
            autoQuad = autoQuad->rotated90();
    }
    // Widened so that an out-of-range stored rotation cannot overflow.
    const std::int64_t turned = static_cast<std::int64_t>(rotation_) + turns * 90;
    // Brings the sum into 0..359, negative stored rotations included: 270 turned by 180 is 450 and
    // becomes 90.
    const int rotation = static_cast<int>((turned % 360 + 360) % 360);
    return PageEdits(std::move(quad), std::move(autoQuad), cropMode_, rotation, filter_, brightness_, contrast_,
                     quality_);
}

OrderedJson PageEdits::toJson() const
{
    // Absent quads are left out instead of written as null. Since the text can key caches,
    // changing the key order or adding a field also changes the keys of edits that are otherwise
    // the same.
    OrderedJson json = OrderedJson::object();
    if (quad_)
        json.insert(QStringLiteral("quad"), quad_->toJson());
    if (autoQuad_)
        json.insert(QStringLiteral("autoQuad"), autoQuad_->toJson());
    json.insert(QStringLiteral("cropMode"), cropModeName(cropMode_));
    json.insert(QStringLiteral("rotation"), rotation_);
    json.insert(QStringLiteral("filter"), imageFilterName(filter_));
    json.insert(QStringLiteral("brightness"), brightness_);
    json.insert(QStringLiteral("contrast"), contrast_);
    json.insert(QStringLiteral("quality"), quality_);
    return json;
}

PageEdits PageEdits::fromJson(const QJsonObject &json)
{
    const std::optional<double> rotationNumber = recordjson::optionalNumber(json, QStringLiteral("rotation"));
    // Stored angles are reduced to 0, 90, 180 or 270 here because copyWith does not check
    // rotation: 450 becomes 90 and -90 becomes 270.
    const int rotation = rotationNumber ? quarterTurns(recordjson::truncateToInt64(*rotationNumber)) * 90 : 0;

    const QJsonValue cropModeValue = json.value(QLatin1String("cropMode"));
    // A crop mode that is missing, not text or unknown falls back to full without an exception.
    const CropMode cropMode =
        cropModeValue.isString() ? cropModeFromName(cropModeValue.toString()).value_or(CropMode::full) : CropMode::full;

    const QJsonValue filterValue = json.value(QLatin1String("filter"));
    // Missing and null pass this check and read as an empty string below, which gives the original
    // filter.
    if (!filterValue.isUndefined() && !filterValue.isNull() && !filterValue.isString())
        throw FormatException(QStringLiteral("campo \"filter\": esperado texto"));
    const ImageFilter filter = ImageFilterX::fromName(filterValue.toString());

    // Starting from the defaults fills in absent numbers, such as quality 90, and the clamps in
    // copyWith pull stored values into range: a quality of 10 loads as 30.
    return defaults().copyWith({
        .quad = readQuad(json, QStringLiteral("quad")),
        .autoQuad = readQuad(json, QStringLiteral("autoQuad")),
        .cropMode = cropMode,
        .rotation = rotation,
        .filter = filter,
        .brightness = readInt(json, QStringLiteral("brightness")),
        .contrast = readInt(json, QStringLiteral("contrast")),
        .quality = readInt(json, QStringLiteral("quality")),
    });
}

size_t qHash(const PageEdits &edits, size_t seed) noexcept
{
    seed = hashQuad(edits.quad(), seed);
    seed = hashQuad(edits.autoQuad(), seed);
    return qHashMulti(seed, static_cast<int>(edits.cropMode()), edits.rotation(), static_cast<int>(edits.filter()),
                      edits.brightness(), edits.contrast(), edits.quality());
}

} // namespace paginor
