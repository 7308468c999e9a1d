#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The Material Design icon font, loaded once from the assets; the `Icon` QML type draws its
// icons by their ligature names ("delete", "photo_camera", "help_outline").
class IconFont : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(bool available READ available CONSTANT)

public:
    explicit IconFont(QObject *parent = nullptr);

    // The font's family; empty when the font file is missing.
    static QString family();
    static bool available() { return !family().isEmpty(); }
    // Whether `name` draws as one icon of the font (and not as its letters).
    Q_INVOKABLE static bool hasIcon(const QString &name);
};

} // namespace paginor
