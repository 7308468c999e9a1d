/*
 * Requests from QML or C++ end in one of two injected callbacks, `open` or `reveal`, or in a
 * viewer screen pushed on the navigator. The QML-facing methods wrap the `...Task` coroutines,
 * where a missing callback or a thrown exception becomes a plain false that is then reported
 * through `tell`. This object can be destroyed while a callback is awaited, so a QPointer decides
 * afterwards whether members may still be touched. Until `setServices` has supplied a navigator
 * and a message queue, the tasks return at once with false or no answer.
 */
#include "presentation/widgets/common/file_actions.h"

#include "infrastructure/services/file_reveal_service.h"
#include "infrastructure/services/system_opener_service.h"
#include "presentation/navigation/navigator.h"
#include "presentation/navigation/qml_task_support.h"
#include "presentation/navigation/stack_navigator.h"
#include "presentation/widgets/common/transient_message_queue.h"

#include <QPointer>

namespace paginor {

namespace {

const QString kOpenFailed = QStringLiteral("Não foi possível abrir o arquivo.");
const QString kRevealFailed = QStringLiteral("Não foi possível abrir a pasta.");

} // namespace

FileActions::FileActions(QObject *parent)
    : QObject(parent)
{
    ensureQmlTasksRegistered();
}

void FileActions::setServices(Services services)
{
    services_ = std::move(services);
    // The callbacks are not part of this test: a request without its callback goes on and fails
    // with a message, whereas a missing navigator or queue makes it end silently.
    hasServices_ = services_.navigator && services_.messages;
}

bool FileActions::stillShown() const
{
    return services_.screenless || (services_.navigator && services_.navigator->isShown(this));
}

void FileActions::tell(const QString &text)
{
    if (!services_.messages)
        return;
    if (const MessageHandle shown = services_.messages->currentHandle())
        services_.messages->withdraw(shown);
    services_.messages->show(text);
}

QCoro::QmlTask FileActions::openPdf(const QString &fileName, const QString &path, bool hasEdit)
{
    // The lambda captures nothing and takes everything as parameters: a coroutine keeps its
    // parameters in its own frame, but captures would die with `run` when this method returns.
    const auto run = [](QPointer<FileActions> self, QString fileName, QString path,
                        bool hasEdit) -> QCoro::Task<QVariant> {
        if (!self)
            co_return QVariant();
        const std::optional<QString> answer = co_await self->openPdfTask(fileName, path, hasEdit);
        co_return answer ? QVariant(*answer) : QVariant();
    };
    return run(this, fileName, path, hasEdit);
}

QCoro::Task<std::optional<QString>> FileActions::openPdfTask(QString fileName, QString path, bool hasEdit)
{
    if (!hasServices_)
        co_return std::nullopt;
    if (!services_.hasInAppPdfViewer) {
        co_await openWithSystemTask(path, kOpenFailed);
        co_return std::nullopt;
    }
    Screen viewer(
        Route::pdfViewer,
        {{QStringLiteral("path"), path}, {QStringLiteral("fileName"), fileName}, {QStringLiteral("hasEdit"), hasEdit}});
    const QVariant answer = co_await services_.navigator->push(std::move(viewer));
    // No member is used after the push, so the answer can be returned even if this object went
    // while the viewer was open. An empty string counts as no answer.
    if (answer.typeId() == QMetaType::QString && !answer.toString().isEmpty())
        co_return answer.toString();
    co_return std::nullopt;
}

QCoro::QmlTask FileActions::openWithSystem(const QString &path)
{
    const auto run = [](QPointer<FileActions> self, QString path) -> QCoro::Task<QVariant> {
        if (!self)
            co_return QVariant();
        co_return co_await self->openWithSystemTask(path, kOpenFailed);
    };
    return run(this, path);
}

QCoro::Task<bool> FileActions::openWithSystemTask(QString path, QString failureMessage)
{
    // Built from a local path, not parsed as URL text, so a `#` in a name such as "nota #2.pdf"
    // stays part of the path instead of starting a fragment.
    return openUrlTask(QUrl::fromLocalFile(path), std::move(failureMessage));
}

QCoro::Task<bool> FileActions::openLinkTask(QUrl address)
{
    return openUrlTask(std::move(address), kLinkFailed);
}

QCoro::Task<bool> FileActions::openUrlTask(QUrl url, QString failureMessage)
{
    if (!hasServices_)
        co_return false;
    QPointer<FileActions> self(this);
    bool opened = false;
    if (services_.open) {
        try {
            opened = co_await services_.open(std::move(url));
        } catch (...) {
            opened = false;
        }
    }
    if (self && !opened && stillShown())
        tell(failureMessage);
    co_return opened;
}

QCoro::QmlTask FileActions::reveal(const QString &path)
{
    return revealTask(path);
}

QCoro::Task<bool> FileActions::revealTask(QString path)
{
    if (!hasServices_)
        co_return false;
    QPointer<FileActions> self(this);
    bool revealed = false;
    if (services_.reveal) {
        try {
            revealed = co_await services_.reveal(path);
        } catch (...) {
            revealed = false;
        }
    }
    if (!self)
        co_return revealed;
    if (!revealed && stillShown())
        tell(kRevealFailed);
    co_return revealed;
}

} // namespace paginor
