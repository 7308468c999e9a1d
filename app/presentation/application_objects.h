#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

Q_MOC_INCLUDE("presentation/providers/app_provider.h")
Q_MOC_INCLUDE("presentation/providers/document_provider.h")
Q_MOC_INCLUDE("presentation/providers/home_provider.h")
Q_MOC_INCLUDE("presentation/providers/pdf_generation_provider.h")
Q_MOC_INCLUDE("presentation/providers/pdf_tools_provider.h")
Q_MOC_INCLUDE("presentation/providers/piedade_provider.h")
Q_MOC_INCLUDE("presentation/widgets/help/help_sheets.h")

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

// The one object screens reach, as `App`: the application's shared state holders are its
// properties (`App.documentProvider`), and the kit's singletons (`Navigator`,
// `DialogPresenter`, ...) get their instance from it. A part may be made at its first read;
// once made it never changes, so the properties are constant. Every part stays owned by the
// application, never by an engine.
//
// An engine's screens find the object that serves that engine: none until one does.
class ApplicationObjects : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(paginor::AppProvider *appProvider READ appProvider CONSTANT)
    Q_PROPERTY(paginor::DocumentProvider *documentProvider READ documentProvider CONSTANT)
    Q_PROPERTY(paginor::HomeProvider *homeProvider READ homeProvider CONSTANT)
    Q_PROPERTY(paginor::PdfGenerationProvider *pdfGenerationProvider READ pdfGenerationProvider CONSTANT)
    Q_PROPERTY(paginor::PdfToolsProvider *pdfToolsProvider READ pdfToolsProvider CONSTANT)
    Q_PROPERTY(paginor::PiedadeProvider *piedadeProvider READ piedadeProvider CONSTANT)
    Q_PROPERTY(paginor::HelpSheets *helpSheets READ helpSheets CONSTANT)

public:
    ~ApplicationObjects() override;

    // Lets the screens of `engine` reach this object and its parts.
    void serve(QQmlEngine &engine);
    // The object serving `engine`, or none.
    static ApplicationObjects *servedTo(const QQmlEngine *engine);

    static ApplicationObjects *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
    // For a kit singleton's factory: the part of the object serving `engine` (none without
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
