#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace paginor {

// The path rules of one operating-system family: separator, roots, case of names.
class PathContext
{
public:
    enum class Style { posix, windows };

    constexpr explicit PathContext(Style style)
        : style_(style)
    { }

    // The rules of the operating system the program runs on.
    static PathContext host();
    static constexpr PathContext posix() { return PathContext(Style::posix); }
    static constexpr PathContext windows() { return PathContext(Style::windows); }

    Style style() const { return style_; }
    QChar separator() const;
    bool isSeparator(QChar c) const;
    // The length of the path's root ("/", "C:\", "\\server\share\", ...), 0 for a relative path.
    qsizetype rootLength(const QString &path) const;
    bool isAbsolute(const QString &path) const { return rootLength(path) > 0; }
    // The root as its own first component, then every non-empty name.
    QStringList split(const QString &path) const;
    bool sameComponent(const QString &a, const QString &b) const;

private:
    Style style_;
};

// Paths kept in a portable form: relative, "/"-separated, and found again after the folders
// holding them moved (another user name, another support folder). No disk access.
class PathUtils
{
public:
    PathUtils() = delete;

    // The path relative to `base` with "/" between components, when it lies strictly inside
    // the base by the host's rules (compared lexically); nothing otherwise, the base itself
    // included.
    static std::optional<QString> relativeTo(const QString &path, const QString &base);

    // `root` joined with the host separator to each "/"-separated component of `relativePath`;
    // empty components add nothing.
    static QString joinLogical(const QString &root, const QString &relativePath);

    static bool isAbsolute(const QString &path);

    // "." and ".." resolved lexically, doubled and trailing separators removed.
    static QString normalize(const QString &path, std::optional<PathContext> context = std::nullopt);

    // The components following the last occurrence of `marker` in the path, joined with "/";
    // nothing when the marker is empty, absent, or ends the path.
    static std::optional<QString> afterMarker(const QString &path, const QStringList &marker);
};

} // namespace paginor
