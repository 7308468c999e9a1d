#pragma once

#include "presentation/pages/image_viewer/image_viewer_actions.h"
#include "presentation/pages/tutorials/tutorial_player_page_controller.h"
#include "presentation/pages/tutorials/video_tutorial_player.h"
#include "presentation/widgets/common/pdf_tools_result.h"
#include "presentation/widgets/common/upgrade_alert_controller.h"
#include "support/fake_video_controller.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace paginor::test {

// Stand-ins for the image viewer, the tools result sheet and the video player screens:
// image files on disk, sheet states and viewer actions that record their use, and players
// whose loads the test settles.
class ScreenFixtures : public QObject
{
    Q_OBJECT

public:
    // A JPEG of that size in the temporary folder; `damaged` writes bytes that are no image.
    Q_INVOKABLE QString imageFile(int width, int height, bool damaged = false);
    // The bytes of a JPEG of that size and colour.
    Q_INVOKABLE QByteArray imageBytes(int width, int height, const QString &colour) const;
    // The screens' root's page pictures (a PageImageProvider), served under "pages".
    Q_INVOKABLE QObject *pageImages() const;
    Q_INVOKABLE paginor::PdfToolsResultSheetState *resultState(int files, int ocrFailedPages, bool withShare,
                                                               bool withReveal);
    Q_INVOKABLE paginor::ImageViewerActions *viewerActions(bool withShare, bool withReveal);
    // Started at `startSeconds` over a fake controller.
    Q_INVOKABLE paginor::VideoTutorialPlayer *player(int startSeconds);
    // A player page's controller whose players run over fake controllers; its site link
    // is recorded as "site:<address>".
    Q_INVOKABLE paginor::TutorialPlayerPageController *playerPage(int chapterNumber, int startSeconds, bool isDesktop);
    // The addresses the fake controllers were made for, in order.
    Q_INVOKABLE QStringList videoUrls() const;
    // Settles the load of the newest controller.
    Q_INVOKABLE void finishLoad(bool loaded);
    Q_INVOKABLE int controllersMade() const { return int(controllers_.made.size()); }
    // Every action the sheets and viewers ran: "share:<paths>", "reveal:<path>".
    Q_INVOKABLE QStringList actionsRun() const { return actionsRun_; }
    Q_INVOKABLE void reset();
    // What the program hands the application frame, over the screens' root; children of `owner`.
    Q_INVOKABLE QVariantMap firstScreenControllers(QObject *owner);
    // An update prompt's controller over a store that offers `version`, started: its dialog
    // opens once the store has answered.
    Q_INVOKABLE paginor::UpgradeAlertController *upgradeAlert(const QString &version);

private:
    void keep(std::unique_ptr<QObject> object);

    FakeVideoControllers controllers_;
    std::vector<std::unique_ptr<QObject>> made_;
    QStringList actionsRun_;
};

} // namespace paginor::test
