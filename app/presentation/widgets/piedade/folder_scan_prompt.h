#pragma once

#include "domain/entities/folder_import_error.h"
#include "domain/entities/folder_scan.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace paginor {

class FolderImportService;
class Navigator;
class TransientMessageQueue;

// What the folder prompt needs of the screen that opens it: the host's folder import (none
// where the host has none), the window's messages, and the screen with its navigator, so a
// message is shown only while the screen still is.
struct FolderScanContext
{
    FolderImportService *service = nullptr;
    TransientMessageQueue *messages = nullptr;
    Navigator *navigator = nullptr;
    QPointer<const QObject> screen;

    bool isShown() const;
};

// Asks for a folder and collects its importable files for a batch import. A cancelled chooser
// answers none silently; every folder-import failure becomes a short message and answers none;
// other failures reach the caller.
class FolderScanPrompt
{
public:
    // Asks for a folder and answers its scan, or none.
    using Picker = std::function<QCoro::Task<std::optional<FolderScan>>()>;

    static inline const QString kEmpty = QStringLiteral("A pasta não tem imagens nem PDFs.");
    static inline const QString kTooMany = QStringLiteral("Pasta com mais de 200 arquivos. Divida em pastas menores.");
    static inline const QString kUnreadable = QStringLiteral("Não foi possível ler a pasta.");
    static inline const QString kUnavailable = QStringLiteral("O seletor de pastas não está disponível.");

    static QString messageFor(FolderImportError error);
    static QCoro::Task<std::optional<FolderScan>> pickFolderScan(FolderScanContext context);
    // The prompt a screen opens, over the services in `context`.
    static Picker pickerFor(FolderScanContext context);
};

} // namespace paginor
