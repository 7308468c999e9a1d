#pragma once

#include "core/constants/tutorial_topic.h"
#include "presentation/widgets/help/help_tip.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace paginor {

class DialogPresenter;
class Navigator;
class TutorialOpener;

// A screen's help sheet: its tips and, when the screen's topic has a tutorial moment, the
// "Ver vídeo" button that closes the sheet and plays that moment. The chapter and second are
// looked up each time the sheet opens. Screens reach it as the singleton `HelpSheets`, the
// application's own.
class HelpSheets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    HelpSheets(DialogPresenter &dialogs, Navigator &navigator, TutorialOpener &launcher, QObject *parent = nullptr);

    // The instance of the application object serving the engine (none without one).
    static HelpSheets *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Completes when the sheet has closed (and the video it asked for was handed over).
    // `screen` is any object of the screen that opens the sheet: the video starts only
    // while that screen is still shown.
    // An unknown topic has no tutorial moment: its sheet has no "Ver vídeo".
    QCoro::Task<void> showHelpSheet(QPointer<const QObject> screen, QList<HelpTip> tips, QString title,
                                    std::optional<TutorialTopic> topic);

    // For QML: tips as {icon, title, text} maps, the topic by name.
    Q_INVOKABLE QCoro::QmlTask show(const QVariantList &tips, const QString &title, const QString &topic,
                                    QObject *screen);

    static QList<HelpTip> tipsFrom(const QVariantList &tips);

private:
    DialogPresenter &dialogs_;
    Navigator &navigator_;
    TutorialOpener &launcher_;
};

} // namespace paginor
