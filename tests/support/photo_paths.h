#pragma once

#include <QString>
#include <QStringList>

namespace paginor::test {

// The paths a scanner or a chooser answers for `count` photos, in order: /fotos/1.jpg, ...
inline QStringList photos(int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << QStringLiteral("/fotos/%1.jpg").arg(i);
    return paths;
}

} // namespace paginor::test
