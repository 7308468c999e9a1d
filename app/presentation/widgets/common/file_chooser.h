#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace paginor {

// One line of a chooser's filter: "Imagens" with jpg, jpeg, png. Extensions are matched
// whatever their case ("FOTO.JPG" is a jpg).
struct FileFilter
{
    QString label;
    QStringList extensions;
};

struct FileChoice
{
    enum class Mode { files, file, folder };

    Mode mode = Mode::files;
    QString title;
    // Ignored when choosing a folder.
    QList<FileFilter> filters;
    // Empty: the chooser's own choice.
    QString startFolder;
};

// The host has no chooser it can open (no widgets application).
class FileChooserUnavailable : public std::runtime_error
{
public:
    FileChooserUnavailable()
        : std::runtime_error("no file chooser can be opened on this host")
    { }
};

// The host's file and folder chooser.
//
// How screens use it: a controller takes a `FileChooser &` (the run's one comes from the
// composition root; tests hand in tests/support/fake_file_chooser.h with the paths a user
// would pick) and awaits
//     const QStringList paths = co_await chooser.choose({FileChoice::Mode::files, "Importar",
//                                                        {{"Imagens", {"jpg", "jpeg", "png"}}}});
//     if (paths.isEmpty() || !navigator.isShown(this)) co_return;   // cancelled, or gone
// The answer holds absolute paths: several for `files`, at most one for `file` and `folder`,
// none when the user cancels. A chooser that cannot be opened fails with FileChooserUnavailable.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    virtual QCoro::Task<QStringList> choose(FileChoice choice) = 0;

    // The one chosen folder, or none when cancelled.
    QCoro::Task<std::optional<QString>> chooseFolder(QString title = {});
};

} // namespace paginor
