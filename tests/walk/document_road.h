#pragma once

#include <QString>
#include <QStringList>

namespace paginor::walk {

class ScreenDriver;

// The first steps of a new document as a user takes them, shared by the end-to-end walk and
// the editor's memory walk. Each answers an empty text when the step got through, else what
// was missing and what the screen showed instead.

// What a volunteer set up earlier: the introduction seen, the batch mode on with its terms
// accepted.
void turnBatchModeOn();

// A first run's introduction, skipped to its last page and left for the home screen.
QString skipIntroduction(ScreenDriver &screen);

// From the home screen, once its entrance has settled, the menu's entry `entry` ("about",
// "settings"), until the item named `shown` is there.
QString openFromHomeMenu(ScreenDriver &screen, const QString &entry, const QString &shown);

// "Configurações" from the home menu, then its home button: a new home screen, the only one,
// once its entrance has settled.
QString returnHomeThroughSettings(ScreenDriver &screen);

// From the home screen to the form of a new treasury document for house 12-3456, with its
// document sheet open and its rows shown.
QString openTreasuryDocumentSheet(ScreenDriver &screen);

// From the home screen to the capture screen of a new treasury "Balancete" for house 12-3456.
QString openNewTreasuryDocument(ScreenDriver &screen);

// From the capture screen through the desktop chooser to the crop review of `photos` (one
// folder), ready to be applied.
QString importPhotosToCropReview(ScreenDriver &screen, const QStringList &photos);

// Answers the desktop folder chooser, once it is open, with `folder`.
QString chooseFolderInFileDialog(const QString &folder);

// "Aplicar a todas" in the crop review, then the page grid with its thumbnails and "Gerar PDF"
// ready.
QString applyCropReviewToGrid(ScreenDriver &screen);

} // namespace paginor::walk
