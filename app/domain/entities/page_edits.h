#pragma once

#include "core/utils/ordered_json.h"
#include "domain/entities/crop_mode.h"
#include "domain/entities/crop_quad.h"
#include "domain/entities/image_filter.h"

#include <QJsonObject>

#include <cstddef>
#include <functional>
#include <optional>

namespace paginor {

// The fields to change in PageEdits::copyWith; a field left empty keeps its value.
// Use designated initialisers: `edits.copyWith({.filter = ImageFilter::enhance})`.
struct PageEditsChanges
{
    std::optional<CropQuad> quad = std::nullopt;
    std::optional<CropQuad> autoQuad = std::nullopt;
    std::optional<CropMode> cropMode = std::nullopt;
    std::optional<int> rotation = std::nullopt;
    std::optional<ImageFilter> filter = std::nullopt;
    std::optional<int> brightness = std::nullopt;
    std::optional<int> contrast = std::nullopt;
    std::optional<int> quality = std::nullopt;
    // Removes `quad`, even when a quad is given in the same call.
    bool clearQuad = false;
};

// The non-destructive edits that say how a page's original is rendered. An immutable value;
// its JSON text is deterministic, so it can key caches of rendered pages.
class PageEdits
{
public:
    static constexpr int kMinAdjustment = -50;
    static constexpr int kMaxAdjustment = 50;
    static constexpr int kMinQuality = 30;
    static constexpr int kMaxQuality = 100;
    static constexpr int kDefaultQuality = 90;

    // Takes every field as given (no clamping); ranges are enforced by copyWith.
    explicit PageEdits(std::optional<CropQuad> quad = std::nullopt, std::optional<CropQuad> autoQuad = std::nullopt,
                       CropMode cropMode = CropMode::full, int rotation = 0, ImageFilter filter = ImageFilter::original,
                       int brightness = 0, int contrast = 0, int quality = kDefaultQuality);

    // The default value: every field at its default.
    static const PageEdits &defaults();

    const std::optional<CropQuad> &quad() const { return quad_; }
    const std::optional<CropQuad> &autoQuad() const { return autoQuad_; }
    CropMode cropMode() const { return cropMode_; }
    int rotation() const { return rotation_; }
    ImageFilter filter() const { return filter_; }
    int brightness() const { return brightness_; }
    int contrast() const { return contrast_; }
    int quality() const { return quality_; }

    // Brightness and contrast are clamped to -50..50 and quality to 30..100; rotation is kept
    // as given.
    PageEdits copyWith(const PageEditsChanges &changes = {}) const;

    // The quadrilateral to render with: `quad`, unless the mode is full, there is no quad or
    // it is the full frame.
    std::optional<CropQuad> effectiveQuad() const;

    // Turned clockwise by `angle` degrees, in whole quarter turns (truncated toward zero);
    // both quadrilaterals turn with the page.
    PageEdits rotate(int angle) const;

    OrderedJson toJson() const;
    // Lenient about values, strict about types: throws FormatException on a mistyped
    // value or a bad quadrilateral.
    static PageEdits fromJson(const QJsonObject &json);

    friend bool operator==(const PageEdits &a, const PageEdits &b) = default;

private:
    std::optional<CropQuad> quad_;
    std::optional<CropQuad> autoQuad_;
    CropMode cropMode_;
    int rotation_;
    ImageFilter filter_;
    int brightness_;
    int contrast_;
    int quality_;
};

size_t qHash(const PageEdits &edits, size_t seed = 0) noexcept;

} // namespace paginor

template<>
struct std::hash<paginor::PageEdits>
{
    size_t operator()(const paginor::PageEdits &edits) const noexcept { return paginor::qHash(edits); }
};
