#pragma once

#include "domain/entities/ocr_line.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace paginor {

// The recognised text of one page image as lines in reading order. Every construction
// normalises the lines (trimmed, clamped into the image, empty ones dropped) and orders
// them row by row, left to right, whatever order the recogniser gave them in.
class OcrPage
{
public:
    OcrPage() = default;
    explicit OcrPage(const QList<OcrLine> &lines);

    // The page of a recogniser that replied nothing.
    static const OcrPage &empty();

    // Reads the reply of the host's text-recognition channel: a list of maps with "text",
    // "x", "y", "w", "h" and an optional "confidence". Elements that are not such maps are
    // skipped without error.
    static OcrPage fromChannel(const QVariantList &reply);

    const QList<OcrLine> &lines() const { return lines_; }
    bool isEmpty() const { return lines_.isEmpty(); }
    // The texts of all lines joined with "\n", in reading order.
    QString plainText() const;

    friend bool operator==(const OcrPage &, const OcrPage &) = default;

private:
    QList<OcrLine> lines_;
};

} // namespace paginor
