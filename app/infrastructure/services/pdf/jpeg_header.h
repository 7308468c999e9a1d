#pragma once

#include <QByteArray>

#include <optional>

namespace paginor {

// What the header of JPEG data says about its picture: the stored frame size and the EXIF
// orientation (1 to 8, 1 when absent). Read without decoding any pixels.
struct JpegHeader
{
    int storedWidth = 0;
    int storedHeight = 0;
    int orientation = 1;

    // Orientations 5 to 8 turn the picture a quarter.
    bool isQuarterTurned() const { return orientation >= 5 && orientation <= 8; }
    int displayedWidth() const { return isQuarterTurned() ? storedHeight : storedWidth; }
    int displayedHeight() const { return isQuarterTurned() ? storedWidth : storedHeight; }

    // None when the bytes are no JPEG or the frame header gives no width.
    static std::optional<JpegHeader> read(const QByteArray &bytes);
};

} // namespace paginor
