#pragma once

#include "domain/entities/pdf_file_info.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace paginor {

// The tags under a file row: its department, what its name says (activities, or document
// kind and additional information), its part number, its date and its size. Each tag's
// background is its colour at 10 % over the card, and its text a shade of that colour that
// keeps the small text's margin on the background, in either theme.
class FileChips : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Chip
    {
        QString icon; // Material icon name
        QString text;
        QColor color;
        QColor background;
        QColor foreground;

        bool operator==(const Chip &) const = default;
    };

    static inline const QColor kDepartment{0x06, 0xB6, 0xD4};
    static inline const QColor kActivity{0x8B, 0x5C, 0xF6};
    static inline const QColor kDocumentKind{0x0E, 0xA5, 0xE9};
    static inline const QColor kAdditionalInfo{0xF5, 0x9E, 0x0B};
    static inline const QColor kPart{0xF9, 0x73, 0x16};

    using QObject::QObject;
    static FileChips *create(QQmlEngine *, QJSEngine *) { return new FileChips; }

    // `smallBodyColor` colours the date and size tags (grey when invalid).
    static QList<Chip> chipsFor(const PdfFileInfo &file, std::optional<int> totalParts, const QColor &cardColor,
                                const QColor &smallBodyColor);
    // "05/03/24 09:07" in local time.
    static QString dateText(const QDateTime &modified);

    // For a file row: the file's record (FileRecord) and its part count (an integer or null);
    // each chip as {icon, text, background, foreground}.
    Q_INVOKABLE static QVariantList forFile(const QVariantMap &file, const QVariant &totalParts,
                                            const QColor &cardColor, const QColor &smallBodyColor);
};

} // namespace paginor
