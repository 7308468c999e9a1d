/*
 * Handles paths purely as text under the rules of one operating-system family. Everything rests on
 * splitting: the root is measured first, kept as its own component, and the names follow it;
 * normalizing, relating and marker searches then work on such lists. Portable results are joined
 * with "/", while full paths use the separator of the rules in force. The current directory is
 * consulted only to make a relative path absolute.
 */
#include "core/utils/path_utils.h"

#include <QDir>

namespace paginor {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Components of `path` after its root, "." and ".." resolved; a ".." that would climb above
// an absolute root is dropped, one that starts a relative path is kept.
QStringList resolvedNames(const PathContext &context, const QString &path, bool absolute)
{
    QStringList names;
    const QStringList parts = context.split(path);
    // Component 0 of an absolute path is its root, which normalize adds back itself.
    for (qsizetype i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part == u".") {
            continue;
        }
        if (part == u"..") {
            // A relative "a/../../b" drops a, keeps the second ".." and gives "../b"; "/a/../../b"
            // leaves just b. A kept ".." must not be removed by the next one, or "../.." would
            // cancel itself.
            if (!names.isEmpty() && names.last() != u"..") {
                names.removeLast();
            } else if (!absolute) {
                names.append(part);
            }
            continue;
        }
        names.append(part);
    }
    return names;
}

} // namespace

PathContext PathContext::host()
{
#ifdef Q_OS_WIN
    return windows();
#else
    return posix();
#endif
}

QChar PathContext::separator() const
{
    return style_ == Style::windows ? u'\\' : u'/';
}

bool PathContext::isSeparator(QChar c) const
{
    // Under POSIX rules a backslash is an ordinary character in a name.
    return c == u'/' || (style_ == Style::windows && c == u'\\');
}

qsizetype PathContext::rootLength(const QString &path) const
{
    if (path.isEmpty()) {
        return 0;
    }
    if (style_ == Style::posix) {
        return path.startsWith(u'/') ? 1 : 0;
    }
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        // \\server\share: the root runs to the end of the share name.
        qsizetype i = 2;
        while (i < path.size() && !isSeparator(path[i])) {
            ++i;
        }
        // Steps over the separator between server and share. For "\\srv\docs\a" the root is the
        // first 10 characters, without the separator that follows.
        ++i;
        while (i < path.size() && !isSeparator(path[i])) {
            ++i;
        }
        // With no share, as in "\\srv", the step above has moved one past the end.
        return qMin(i, path.size());
    }
    if (isSeparator(path[0])) {
        return 1;
    }
    // A drive letter counts as a root only with a separator after it, so "C:" and "C:x" are
    // relative.
    if (path.size() >= 3 && isAsciiLetter(path[0]) && path[1] == u':' && isSeparator(path[2])) {
        return 3;
    }
    return 0;
}

QStringList PathContext::split(const QString &path) const
{
    QStringList parts;
    const qsizetype root = rootLength(path);
    if (root > 0) {
        QString rootText = path.left(root);
        if (style_ == Style::windows) {
            // Gives "C:/" and "C:\" the same root text, so that they compare equal.
            rootText.replace(u'/', u'\\');
        }
        parts.append(rootText);
    }
    qsizetype start = root;
    for (qsizetype i = root; i <= path.size(); ++i) {
        if (i == path.size() || isSeparator(path[i])) {
            // Empty names from doubled or trailing separators are skipped: "/a//b/" gives "/",
            // "a", "b".
            if (i > start) {
                parts.append(path.mid(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

bool PathContext::sameComponent(const QString &a, const QString &b) const
{
    return QString::compare(a, b, style_ == Style::windows ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

std::optional<QString> PathUtils::relativeTo(const QString &path, const QString &base)
{
    const PathContext context = PathContext::host();
    // Both sides absolute, so that "a" and "../x" compare by where they really are.
    const auto absoluteParts = [&context](const QString &p) {
        const QString absolute = context.isAbsolute(p) ? p : QDir::currentPath() + u'/' + p;
        return context.split(normalize(absolute, context));
    };
    const QStringList pathParts = absoluteParts(path);
    const QStringList baseParts = absoluteParts(base);
    // A path inside the base has at least one component more, and this check also keeps the index
    // below in range.
    if (pathParts.size() <= baseParts.size()) {
        return std::nullopt;
    }
    // Comparing whole components keeps "/data/books2" from passing as inside "/data/books".
    for (qsizetype i = 0; i < baseParts.size(); ++i) {
        if (!context.sameComponent(pathParts[i], baseParts[i])) {
            return std::nullopt;
        }
    }
    return pathParts.mid(baseParts.size()).join(u'/');
}

QString PathUtils::joinLogical(const QString &root, const QString &relativePath)
{
    const PathContext context = PathContext::host();
    QString joined = root;
    for (const QString &name : relativePath.split(u'/', Qt::SkipEmptyParts)) {
        // A root that already ends in a separator gets no second one, and an empty root leaves the
        // result relative.
        if (!joined.isEmpty() && !context.isSeparator(joined.back())) {
            joined += context.separator();
        }
        joined += name;
    }
    return joined;
}

bool PathUtils::isAbsolute(const QString &path)
{
    return PathContext::host().isAbsolute(path);
}

QString PathUtils::normalize(const QString &path, std::optional<PathContext> context)
{
    const PathContext rules = context.value_or(PathContext::host());
    const bool absolute = rules.isAbsolute(path);
    const QStringList names = resolvedNames(rules, path, absolute);
    QString normal = absolute ? rules.split(path).first() : QString();
    if (!names.isEmpty()) {
        // Roots such as "/" and "C:\" end in a separator, while "\\srv\docs" does not and needs
        // one before the first name.
        if (!normal.isEmpty() && !rules.isSeparator(normal.back())) {
            normal += rules.separator();
        }
        normal += names.join(rules.separator());
    }
    // An empty path, or one that cancels out such as "a/..", becomes ".".
    return normal.isEmpty() ? QStringLiteral(".") : normal;
}

std::optional<QString> PathUtils::afterMarker(const QString &path, const QStringList &marker)
{
    if (marker.isEmpty()) {
        return std::nullopt;
    }
    const QStringList parts = PathContext::host().split(path);
    const qsizetype n = parts.size();
    const qsizetype m = marker.size();
    // From the end, so that the last occurrence wins; a marker ending the path never matches.
    for (qsizetype i = n - m - 1; i >= 0; --i) {
        bool matches = true;
        for (qsizetype j = 0; j < m && matches; ++j) {
            matches = parts[i + j] == marker[j];
        }
        if (matches) {
            // For "/home/app/data/p/1.png" and the marker app, data this gives "p/1.png".
            return parts.mid(i + m).join(u'/');
        }
    }
    return std::nullopt;
}

} // namespace paginor
