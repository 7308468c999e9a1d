#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

Q_MOC_INCLUDE("presentation/providers/app_provider.h")
Q_MOC_INCLUDE("presentation/providers/document_provider.h")
Q_MOC_INCLUDE("presentation/providers/home_provider.h")
Q_MOC_INCLUDE("presentation/providers/pdf_generation_provider.h")
Q_MOC_INCLUDE("presentation/providers/pdf_tools_provider.h")
Q_MOC_INCLUDE("presentation/providers/piedade_provider.h")

namespace paginor {

class AppProvider;
class DocumentProvider;
class HomeProvider;
class PdfGenerationProvider;
class PdfToolsProvider;
class PiedadeProvider;

// The application's shared state holders as screens reach them, `App`: `App.documentProvider`.
// Each is the one the engine's application objects hold; the properties are constant, as the
// state holders never change once made.
class AppSingleton : public QObject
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

public:
    explicit AppSingleton(QQmlEngine *engine, QObject *parent = nullptr);

    // None for an engine that no application objects serve.
    static AppSingleton *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    AppProvider *appProvider() const;
    DocumentProvider *documentProvider() const;
    HomeProvider *homeProvider() const;
    PdfGenerationProvider *pdfGenerationProvider() const;
    PdfToolsProvider *pdfToolsProvider() const;
    PiedadeProvider *piedadeProvider() const;

private:
    QPointer<QQmlEngine> engine_;
};

} // namespace paginor
