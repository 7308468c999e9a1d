#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace paginor {

// Where the tesseract program is and the variables its process needs on top of the
// inherited environment.
struct TesseractInstall
{
    using FileExists = std::function<bool(const QString &path)>;

    QString executable;
    QMap<QString, QString> environment;

    // The copy shipped in a "tesseract" folder beside the program, with its own libraries
    // and language data.
    static TesseractInstall besideExecutable(const QString &folder);

    // The shipped copy when it exists, else the system's /usr/bin/tesseract, else none.
    // The search path is never consulted, so no stray program of that name is run.
    static std::optional<TesseractInstall> locate(const QString &folder, const FileExists &fileExists = isFile);

    // True when a regular file (or a link to one) is at the path.
    static bool isFile(const QString &path);

    friend bool operator==(const TesseractInstall &, const TesseractInstall &) = default;
};

} // namespace paginor
