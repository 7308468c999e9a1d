#pragma once

#include <QObject>

class QQmlEngine;

namespace paginor {

class Announcer;
class AppProvider;
class DocumentProvider;
class HapticFeedback;
class HelpSheets;
class HomeProvider;
class LeaveFlowsMaker;
class OverlayDialogPresenter;
class PdfGenerationProvider;
class PdfToolsProvider;
class PiedadeProvider;
class StackNavigator;
class TransientMessageQueue;

// The application's shared objects, one set per run: its state holders and the kit's parts
// (the stack of screens, dialogs, messages, ...). Screens reach the state holders through the
// `App` singleton (providers/app_singleton.h) and the kit through its singletons (`Navigator`,
// `DialogPresenter`, ...), which get their instance from here. A part may be made at its first
// read; once made it never changes. Every part stays owned by the application, never by an
// engine.
//
// An engine's screens find the object that serves that engine: none until one does.
class ApplicationObjects : public QObject
{
    Q_OBJECT

public:
    ~ApplicationObjects() override;

    // Lets the screens of `engine` reach this object and its parts.
    void serve(QQmlEngine &engine);
    // The object serving `engine`, or none.
    static ApplicationObjects *servedTo(const QQmlEngine *engine);

    // For a singleton's factory: the part of the object serving `engine` (none without
    // one), kept owned by the application.
    template<typename T>
    static T *partFor(const QQmlEngine *engine, T *(ApplicationObjects::*part)())
    {
        ApplicationObjects *app = servedTo(engine);
        return app ? keptByApplication((app->*part)()) : nullptr;
    }

    virtual AppProvider *appProvider() = 0;
    virtual DocumentProvider *documentProvider() = 0;
    virtual HomeProvider *homeProvider() = 0;
    // The document's PDF generator.
    virtual PdfGenerationProvider *pdfGenerationProvider() = 0;
    // The split tool.
    virtual PdfToolsProvider *pdfToolsProvider() = 0;
    // The Piedade batch over the document being built.
    virtual PiedadeProvider *piedadeProvider() = 0;
    virtual HelpSheets *helpSheets() = 0;

    // The kit: the window's stack of screens, dialogs and bottom sheets, transient messages,
    // announcements, haptics and the ways back home of the screens' parts.
    virtual StackNavigator *navigator() = 0;
    virtual OverlayDialogPresenter *dialogs() = 0;
    virtual TransientMessageQueue *messages() = 0;
    virtual Announcer *announcer() = 0;
    virtual HapticFeedback *haptics() = 0;
    virtual LeaveFlowsMaker *leaveFlows() = 0;

protected:
    explicit ApplicationObjects(QObject *parent = nullptr);

    // Marks `object` as owned by C++ so that no engine deletes it.
    template<typename T>
    static T *keptByApplication(T *object)
    {
        if (object)
            keepOwnedByApplication(object);
        return object;
    }

private:
    static void keepOwnedByApplication(QObject *object);
};

} // namespace paginor
