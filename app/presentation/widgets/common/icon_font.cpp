/*
 * Loads the icon font on first use and tests whether a name is one of its ligatures by laying the
 * name out and counting glyphs.
 */
#include "presentation/widgets/common/icon_font.h"

#include "core/utils/app_assets.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QTextLayout>

namespace paginor {

IconFont::IconFont(QObject *parent)
    : QObject(parent)
{ }

QString IconFont::family()
{
    // Runs once for the process. A failed load is remembered too: the family stays empty and is
    // not tried again.
    static const QString loaded = [] {
        const QString path = appAssetPath(QStringLiteral("fonts/MaterialIcons-Regular.ttf"));
        const int id = path.isEmpty() ? -1 : QFontDatabase::addApplicationFont(path);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return loaded;
}

bool IconFont::hasIcon(const QString &name)
{
    if (name.isEmpty() || !available())
        return false;
    QFont font(family());
    font.setPixelSize(24);
    QTextLayout layout(name, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // A ligature shapes the whole name into one glyph.
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A name without a ligature gives several glyphs, and index 0 is the glyph for a missing
    // character.
    return runs.size() == 1 && runs.first().glyphIndexes().size() == 1 && runs.first().glyphIndexes().first() != 0;
}

} // namespace paginor
