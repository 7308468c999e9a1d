#pragma once

#include <QString>

#include <optional>

namespace paginor {

// One recognised line of a page image. The box is in unit image coordinates (0..1 of the
// width or height, origin at the top left); OcrPage keeps only lines with a non-empty text
// and a box of positive width and height.
struct OcrLine
{
    struct Box
    {
        double left = 0;
        double top = 0;
        double right = 0;
        double bottom = 0;

        double width() const { return right - left; }
        double height() const { return bottom - top; }

        friend bool operator==(const Box &, const Box &) = default;
    };

    QString text;
    Box box;
    std::optional<double> confidence;

    friend bool operator==(const OcrLine &, const OcrLine &) = default;
};

} // namespace paginor
