/*
 * Builds the table that links the app's Route values to the QML pages that show them. Each row
 * names a route and a page path, which screenFile turns into a full resource address.
 */
#include "app_routes.h"

#include "paginor_app.h"

namespace paginor {

namespace {

// Expects a path relative to the pages folder with no leading slash: "home/HomePage.qml" becomes
// "qrc:/Paginor/presentation/pages/home/HomePage.qml". The folder prefix is written only here, so
// moving the pages means changing this one line.
QUrl screenFile(const char *path)
{
    return QUrl(QStringLiteral("qrc:/Paginor/presentation/pages/") + QLatin1String(path));
}

} // namespace

RouteTable appRoutes(PaginorApp &root)
{
    Q_UNUSED(root);
    // Paths are plain strings that the compiler can't check against the resources, so renaming or
    // moving a QML file means editing its row too.
    return RouteTable({
        {Route::home, screenFile("home/HomePage.qml"), {}},
        {Route::onboarding, screenFile("onboarding/OnboardingPage.qml"), {}},
        {Route::tips, screenFile("onboarding/TipsPage.qml"), {}},
        {Route::documentForm, screenFile("form/DocumentFormPage.qml"), {}},
        {Route::scanner, screenFile("scanner/ScannerPage.qml"), {}},
        {Route::documentPages, screenFile("pages/DocumentPagesPage.qml"), {}},
        {Route::pageEdit, screenFile("edit/PageEditPage.qml"), {}},
        {Route::bookSplit, screenFile("edit/BookSplitPage.qml"), {}},
        {Route::imageViewer, screenFile("image_viewer/ImageViewerPage.qml"), {}},
        {Route::pdfPreview, screenFile("document/PdfPreviewPage.qml"), {}},
        {Route::pdfViewer, screenFile("document/PdfViewerPage.qml"), {}},
        {Route::c1Capture, screenFile("piedade/PiedadeC1CapturePage.qml"), {}},
        {Route::piedadeReview, screenFile("piedade/PiedadeReviewPage.qml"), {}},
        {Route::settings, screenFile("settings/SettingsPage.qml"), {}},
        {Route::piedadeTerms, screenFile("settings/PiedadeTermsPage.qml"), {}},
        {Route::about, screenFile("about/AboutPage.qml"), {}},
        {Route::terms, screenFile("about/TermsPage.qml"), {}},
        {Route::privacy, screenFile("about/PrivacyPage.qml"), {}},
        {Route::tutorialVideos, screenFile("tutorials/TutorialVideosPage.qml"), {}},
        {Route::tutorialPlayer, screenFile("tutorials/TutorialPlayerPage.qml"), {}},
    });
}

} // namespace paginor
