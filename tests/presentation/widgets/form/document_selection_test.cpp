/*
 * Checks the choice of one document kind: choosing a name moves the chosen row, switches between
 * the free name field and the extra data field, and tells the form which of its two texts to
 * empty. A small box stands in for the form and empties its own strings when the selection's
 * signals arrive. The same word "Outros" has two meanings here, told apart by whether it came
 * through choose() or through start(). The remaining cases cover the offered list and the sheet
 * opened through a dialog presenter.
 */
#include "presentation/widgets/form/document_selection.h"

#include "domain/entities/form_options.h"
#include "support/qt_printers.h"
#include "support/recording_dialog_presenter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

const QString kOther = QStringLiteral("Outros");

// The selection with the form's two texts behind it, as the box wires them.
struct DocumentBox
{
    // The lambdas capture this, so the box has to stay where it was built while its selection can
    // still emit.
    DocumentBox()
    {
        QObject::connect(&selection, &DocumentSelection::otherTextCleared, &selection, [this] { otherName.clear(); });
        QObject::connect(&selection, &DocumentSelection::additionalInfoCleared, &selection,
                         [this] { additionalInfo.clear(); });
    }

    // Joins the names of the rows marked as chosen, so comparing with one name also proves that no
    // second row is marked.
    QString chosenRows() const
    {
        QStringList chosen;
        for (int row = 0; row < selection.rowCount(); ++row) {
            const QModelIndex index = selection.index(row);
            if (selection.data(index, DocumentSelection::ChosenRole).toBool())
                chosen << selection.data(index, DocumentSelection::TextRole).toString();
        }
        return chosen.join(QLatin1Char(','));
    }

    DocumentSelection selection;
    QString otherName;
    QString additionalInfo;
};

TEST(DocumentSelection, OutrosEmptiesTheExtraDataAndAListedEntryTheFreeName)
{
    DocumentBox box;
    DocumentSelection &selection = box.selection;
    QSignalSpy edited(&selection, &DocumentSelection::edited);
    EXPECT_EQ(selection.error(), QStringLiteral("Selecione o tipo de documento"));
    EXPECT_FALSE(selection.canInclude());
    EXPECT_EQ(selection.chosenRow(), -1);

    selection.choose(QStringLiteral("Balancete"));
    box.additionalInfo = QStringLiteral("conta 2");
    EXPECT_TRUE(selection.showsAdditionalInfo());
    EXPECT_EQ(selection.displayText(), QStringLiteral("Balancete"));
    EXPECT_EQ(selection.error(), QString());

    // Through choose(), "Outros" means a free name: selected() turns empty, showOther() turns
    // true, and the extra data typed for Balancete is emptied.
    selection.choose(kOther);
    EXPECT_TRUE(selection.showOther());
    EXPECT_EQ(selection.selected(), QString());
    EXPECT_FALSE(selection.showsAdditionalInfo());
    EXPECT_EQ(box.additionalInfo, QString());
    EXPECT_EQ(selection.displayText(), kOther);
    EXPECT_EQ(box.chosenRows(), kOther);
    EXPECT_TRUE(selection.canInclude());

    // The name typed under "Outros" must not outlive the move back to a listed kind.
    box.otherName = QStringLiteral("Recibo");
    selection.choose(QStringLiteral("Pix"));
    EXPECT_FALSE(selection.showOther());
    EXPECT_EQ(box.otherName, QString());
    EXPECT_EQ(box.chosenRows(), QStringLiteral("Pix"));
    // The sheet's keys start from the chosen row.
    EXPECT_EQ(selection.data(selection.index(selection.chosenRow()), DocumentSelection::TextRole).toString(),
              QStringLiteral("Pix"));

    // Three choices give three signals, with index 0 for Balancete. The arguments are the selected
    // name and the free name flag, so "Outros" reports an empty name with true.
    ASSERT_EQ(edited.count(), 3);
    EXPECT_EQ(edited.at(1).at(0).toString(), QString());
    EXPECT_EQ(edited.at(1).at(1).toBool(), true);
    EXPECT_EQ(edited.at(2).at(0).toString(), QStringLiteral("Pix"));
    EXPECT_EQ(edited.at(2).at(1).toBool(), false);
}

// An edited file whose kind is the listed "Outros": the extra data field, no name field.
TEST(DocumentSelection, AListedOutrosFromTheFormKeepsTheExtraData)
{
    DocumentBox box;
    // With false as second argument the text is taken as a listed entry, so the display matches
    // choose("Outros") while the extra data field stays.
    box.selection.start(kOther, false);
    EXPECT_EQ(box.selection.displayText(), kOther);
    EXPECT_TRUE(box.selection.showsAdditionalInfo());
    EXPECT_FALSE(box.selection.showOther());
    EXPECT_EQ(box.chosenRows(), kOther);
}

TEST(DocumentSelection, OffersTheDepartmentsListOrTheTreasurysWhenGivenNone)
{
    DocumentSelection selection;
    EXPECT_EQ(selection.documents(), FormOptions::treasuryDocuments());
    EXPECT_EQ(selection.rowCount(), 8);

    selection.setDocuments(FormOptions::documentsOf(QStringLiteral("Fundo Bíblico")));
    EXPECT_EQ(selection.rowCount(), 3);
    EXPECT_EQ(selection.data(selection.index(0), DocumentSelection::TextRole).toString(), QStringLiteral("Fechamento"));
}

TEST(DocumentSelection, OneSheetAtATime)
{
    test::RecordingDialogPresenter dialogs;
    // Holding leaves the first sheet unanswered, so the second showSheet() runs while it is still
    // open and must not ask again.
    dialogs.holding = true;
    DocumentSelection selection;
    selection.setDialogs(dialogs);
    selection.showSheet();
    selection.showSheet();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked.first().content, QUrl(DocumentSelection::kSheetUrl));
    dialogs.answerNext();
    // Lets work queued by the answer run before the open state is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(selection.sheetOpen());
}

} // namespace
} // namespace paginor
