/*
 * Checks the rules of a list of activities with two special entries: Relatório shuts out the
 * others, and Outros brings a free text. toggle changes the ticks and emits edited with the
 * selected names and whether Outros is on, while displayText, error and canInclude follow from
 * that state. The selection asks for the text to be emptied through otherTextCleared, and its
 * owner replies with setOtherText. The last two tests open the sheet through a presenter that
 * holds its answer, to check reopening and a selection destroyed meanwhile.
 */
#include "presentation/widgets/form/activity_selection.h"

#include "support/qt_printers.h"
#include "support/recording_dialog_presenter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace paginor {
namespace {

const QString kReport = QStringLiteral("Relatório");
const QString kOther = QStringLiteral("Outros");

// The selection with the form's free-activity text behind it, as the box wires them.
struct VolunteerBox
{
    VolunteerBox()
    {
        // Sender and receiver live in the same thread, so the text is already empty when toggle()
        // or clear() returns, and the tests can check it on the next line. The selection is also
        // the context object, so the connection ends with it.
        QObject::connect(&selection, &ActivitySelection::otherTextCleared, &selection,
                         [this] { selection.setOtherText(QString()); });
    }

    // Goes through the model's rows and roles, as a view would, and returns the names in row
    // order.
    QStringList enabled() const
    {
        QStringList names;
        for (int row = 0; row < selection.rowCount(); ++row) {
            const QModelIndex index = selection.index(row);
            if (selection.data(index, ActivitySelection::EnabledRole).toBool())
                names << selection.data(index, ActivitySelection::TextRole).toString();
        }
        return names;
    }

    ActivitySelection selection;
};

TEST(ActivitySelection, RelatorioStandsAloneAndGreysEveryOtherEntry)
{
    VolunteerBox box;
    ActivitySelection &selection = box.selection;
    selection.toggle(QStringLiteral("Costura"));
    selection.toggle(kOther);
    selection.setOtherText(QStringLiteral("Bazar"));

    // Ticking Relatório drops what was on before, here Outros and its text "Bazar", and leaves
    // itself as the only enabled row.
    selection.toggle(kReport);
    EXPECT_EQ(selection.selected(), QStringList{kReport});
    EXPECT_FALSE(selection.showOther());
    EXPECT_EQ(selection.otherText(), QString());
    EXPECT_EQ(box.enabled(), QStringList{kReport});

    selection.toggle(kOther);
    selection.toggle(QStringLiteral("GEL"));
    EXPECT_EQ(selection.selected(), QStringList{kReport}) << "greyed entries cannot be ticked";
    EXPECT_FALSE(selection.showOther());

    selection.toggle(kReport);
    EXPECT_TRUE(selection.selected().isEmpty());
    // Unticking Relatório enables the whole list again but does not bring the earlier ticks back.
    EXPECT_EQ(box.enabled().size(), selection.rowCount());
}

TEST(ActivitySelection, OutrosEmptiesTheSetThenLetsMoreBeTickedBesideIt)
{
    VolunteerBox box;
    ActivitySelection &selection = box.selection;
    QSignalSpy edited(&selection, &ActivitySelection::edited);
    selection.toggle(QStringLiteral("Costura"));
    selection.toggle(QStringLiteral("GEL"));
    EXPECT_EQ(selection.displayText(), QStringLiteral("Costura, GEL"));

    // Ticking Outros drops Costura and GEL. Outros itself is never among selected(): it is
    // reported by showOther() and isTicked(), and its name is displayed while there is no text.
    selection.toggle(kOther);
    EXPECT_TRUE(selection.selected().isEmpty());
    EXPECT_TRUE(selection.showOther());
    EXPECT_TRUE(selection.isTicked(kOther));
    EXPECT_EQ(selection.displayText(), kOther);

    // Names ticked after Outros stay beside it. Once there is a text, it is displayed in place of
    // the names, so Limpeza comes back into view only when Outros is unticked.
    selection.toggle(QStringLiteral("Limpeza"));
    EXPECT_EQ(selection.selected(), QStringList{QStringLiteral("Limpeza")});
    EXPECT_TRUE(selection.showOther());
    selection.setOtherText(QStringLiteral("Bazar"));
    EXPECT_EQ(selection.displayText(), QStringLiteral("Bazar"));

    selection.toggle(kOther);
    EXPECT_FALSE(selection.showOther());
    EXPECT_EQ(selection.otherText(), QString()) << "unticking Outros empties its text";
    EXPECT_EQ(selection.displayText(), QStringLiteral("Limpeza"));

    // One signal for each of the five toggles, none for setOtherText. Signal 2 is the ticking of
    // Outros, with an empty list and true; signal 4 is its unticking, with Limpeza left and false.
    ASSERT_EQ(edited.count(), 5);
    EXPECT_EQ(edited.at(2).at(0).toStringList(), QStringList());
    EXPECT_EQ(edited.at(2).at(1).toBool(), true);
    EXPECT_EQ(edited.at(4).at(0).toStringList(), QStringList{QStringLiteral("Limpeza")});
    EXPECT_EQ(edited.at(4).at(1).toBool(), false);
}

TEST(ActivitySelection, TickingOrderUnticksAndLimpar)
{
    VolunteerBox box;
    ActivitySelection &selection = box.selection;
    QSignalSpy edited(&selection, &ActivitySelection::edited);
    EXPECT_FALSE(selection.canInclude());
    EXPECT_EQ(selection.error(), QStringLiteral("Selecione pelo menos uma atividade"));

    for (const char *name : {"Saúde", "GEM", "Administração"})
        selection.toggle(QString::fromUtf8(name));
    // Ticks keep the order in which they were made, and taking out the middle one leaves the
    // others in place.
    selection.toggle(QStringLiteral("GEM"));
    EXPECT_EQ(selection.selected(), (QStringList{QStringLiteral("Saúde"), QStringLiteral("Administração")}));
    EXPECT_TRUE(selection.canInclude());
    EXPECT_EQ(selection.error(), QString());

    selection.toggle(kOther);
    selection.setOtherText(QStringLiteral("Bazar"));
    selection.clear();
    EXPECT_TRUE(selection.selected().isEmpty());
    EXPECT_FALSE(selection.showOther());
    EXPECT_EQ(selection.otherText(), QString());
    EXPECT_EQ(selection.displayText(), QString());
    EXPECT_FALSE(selection.canInclude());
    // Four toggles of names, one of Outros and one clear(). Emptying the text as part of clear()
    // adds no signal of its own.
    EXPECT_EQ(edited.count(), 6);
}

TEST(ActivitySelection, StartsFromTheFormsValuesInTheirOrder)
{
    VolunteerBox box;
    ActivitySelection &selection = box.selection;
    QSignalSpy edited(&selection, &ActivitySelection::edited);
    // Unlike ticking Outros by hand, starting with it on keeps the given names, in the given
    // order.
    selection.start({QStringLiteral("GEL"), QStringLiteral("Costura")}, true);
    selection.setOtherText(QStringLiteral("Bazar"));

    EXPECT_EQ(selection.selected(), (QStringList{QStringLiteral("GEL"), QStringLiteral("Costura")}));
    EXPECT_TRUE(selection.isTicked(kOther));
    EXPECT_EQ(selection.displayText(), QStringLiteral("Bazar"));
    EXPECT_EQ(selection.error(), QString());
    EXPECT_EQ(edited.count(), 0) << "the starting values are the form's own";
}

TEST(ActivitySelection, OneSheetAtATimeOverTheSelection)
{
    test::RecordingDialogPresenter dialogs;
    // The presenter keeps the request unanswered, so the sheet stays open and the second
    // showSheet() must be ignored.
    dialogs.holding = true;
    ActivitySelection selection;
    selection.setDialogs(dialogs);

    selection.showSheet();
    selection.showSheet();
    ASSERT_EQ(dialogs.asked.size(), 1);
    const DialogRequest &request = dialogs.asked.first();
    EXPECT_EQ(request.kind, DialogRequest::Kind::sheet);
    EXPECT_EQ(request.content, QUrl(ActivitySelection::kSheetUrl));
    // The sheet gets this very object, not a copy, so what is ticked there changes the selection
    // at once.
    EXPECT_EQ(request.contentProperties.value(QStringLiteral("selection")).value<QObject *>(), &selection);
    EXPECT_TRUE(selection.sheetOpen());

    dialogs.answerNext();
    // Lets the code waiting for the answer run, so that the sheet counts as closed and may be
    // opened again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(selection.sheetOpen());
    selection.showSheet();
    EXPECT_EQ(dialogs.asked.size(), 2);
}

TEST(ActivitySelection, ASheetOutlivingItsBoxClosesQuietly)
{
    test::RecordingDialogPresenter dialogs;
    dialogs.holding = true;
    auto selection = std::make_unique<ActivitySelection>();
    selection->setDialogs(dialogs);
    selection->showSheet();
    // The selection goes while its sheet is still waiting. The later answer must not reach the
    // destroyed object; beyond answerNext() finding a request to answer, the test passes by
    // getting to its end.
    selection.reset();
    EXPECT_TRUE(dialogs.answerNext());
    QCoreApplication::processEvents();
}

} // namespace
} // namespace paginor
