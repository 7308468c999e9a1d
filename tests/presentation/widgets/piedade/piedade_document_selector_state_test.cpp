/*
 * Tests the state behind a document type selector: which types it offers, when its line shows a
 * prompt, a note or nothing, and how a choice reaches the form. select takes known types,
 * announces a new choice through chosen and empties the linked description unless the type is
 * Outros. The initial type goes another way: it is taken once, and later form values are ignored.
 */
#include "presentation/widgets/piedade/piedade_document_selector_state.h"

#include <QObject>
#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// The form's description holder: any object with a `text` property.
struct Description
{
    // Starts with text, so that a test can tell an emptied description from an untouched one.
    // QObject declares no "text" property, so this one is dynamic.
    Description() { holder.setProperty("text", QStringLiteral("Laudo médico")); }
    QString text() const { return holder.property("text").toString(); }
    QObject holder;
};

TEST(PiedadeDocumentSelectorState, OffersTheSixTypesInTheirOrder)
{
    QStringList names;
    QStringList labels;
    for (const QVariant &type : PiedadeDocumentSelectorState::types()) {
        names << type.toMap().value("name").toString();
        labels << type.toMap().value("label").toString();
    }
    // List equality compares element by element, so a changed order fails just as a changed name
    // does.
    EXPECT_EQ(
        names,
        QStringList({"envelope", "reciboAtendimento", "fichaC1", "reciboManual", "declaracaoTransito", "outros"}));
    EXPECT_EQ(labels,
              QStringList({"Envelope", "Recibo de Atendimento", "Ficha C1", "Recibo de Atendimento (manual)",
                           "Declaração de Trânsito", "Outros"}));
}

TEST(PiedadeDocumentSelectorState, InitialTypeIsReadOnceAndTheLineShowsUntilAChoice)
{
    PiedadeDocumentSelectorState withoutNote;
    EXPECT_FALSE(withoutNote.hasSelection());
    EXPECT_EQ(withoutNote.lineText(), "Selecione o tipo de documento");
    // With no choice and no note the prompt counts as an error. A note takes its place and does
    // not.
    EXPECT_TRUE(withoutNote.lineIsError());

    PiedadeDocumentSelectorState withNote;
    withNote.setNote("Para importar uma pasta, o tipo é escolhido na revisão.");
    EXPECT_EQ(withNote.lineText(), "Para importar uma pasta, o tipo é escolhido na revisão.");
    EXPECT_FALSE(withNote.lineIsError());
    withNote.setNote({});
    EXPECT_EQ(withNote.lineText(), "Selecione o tipo de documento") << "the form drops the note after a failed submit";

    PiedadeDocumentSelectorState chosen;
    chosen.setInitialType(PiedadeDocumentTypes::FichaC1);
    // Has no effect, because the first call used up the single read.
    chosen.setInitialType(PiedadeDocumentTypes::Envelope);
    EXPECT_EQ(chosen.selected(), PiedadeDocumentTypes::FichaC1);
    EXPECT_EQ(chosen.selectedLabel(), "Ficha C1");
    EXPECT_EQ(chosen.lineText(), QString());

    PiedadeDocumentSelectorState none;
    // NoType uses up the single read too, so the Envelope that follows comes too late.
    none.setInitialType(PiedadeDocumentTypes::NoType);
    none.setInitialType(PiedadeDocumentTypes::Envelope);
    EXPECT_FALSE(none.hasSelection()) << "a later form value is not a choice";
}

TEST(PiedadeDocumentSelectorState, ChoicesOtherThanOutrosEmptyTheDescription)
{
    Description description;
    PiedadeDocumentSelectorState state;
    state.setLabelController(&description.holder);
    QSignalSpy chosen(&state, &PiedadeDocumentSelectorState::chosen);

    state.select(PiedadeDocumentTypes::Outros);
    EXPECT_TRUE(state.describesDocument());
    // Outros is the type that needs a description, so the text survives this choice and is emptied
    // by the next one.
    EXPECT_EQ(description.text(), "Laudo médico");

    state.select(PiedadeDocumentTypes::Envelope);
    EXPECT_FALSE(state.describesDocument());
    EXPECT_EQ(description.text(), QString());

    // These three calls leave the state as it is: the name of the type already selected, the none
    // value and a number that is no known type. The signal count of 2 below shows that they are
    // not announced either.
    state.select(QStringLiteral("envelope"));
    state.select(PiedadeDocumentTypes::NoType);
    state.select(42);
    EXPECT_EQ(state.selected(), PiedadeDocumentTypes::Envelope) << "no way back to none, nor to an unknown type";
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[0][0].toInt(), PiedadeDocumentTypes::Outros);
    EXPECT_EQ(chosen[1][0].toInt(), PiedadeDocumentTypes::Envelope);
}

TEST(PiedadeDocumentSelectorState, DescriptionNeedsALetterOrADigit)
{
    struct Case
    {
        QString text;
        bool accepted;
    };
    // Spaces and punctuation alone are refused, while accented capitals count as letters and a
    // single digit is enough, even with spaces around it.
    const Case cases[] = {
        {"", false}, {"   ", false}, {"--- !!", false}, {"Laudo médico", true}, {"ÉÇÃ", true}, {" 2 ", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PiedadeDocumentSelectorState::descriptionError(c.text).isEmpty(), c.accepted) << c.text.toStdString();
    }
    EXPECT_EQ(PiedadeDocumentSelectorState::descriptionError("?"), "Informe a descrição do documento");
}

TEST(PiedadeDocumentSelectorState, SheetShowsThisState)
{
    PiedadeDocumentSelectorState state;
    const QVariantMap sheet = state.sheetRequest();
    EXPECT_EQ(sheet.value("kind"), "sheet");
    EXPECT_EQ(sheet.value("content").toUrl(), PiedadeDocumentSelectorState::sheetContent());
    // The request carries a pointer to the state and not a copy, so the state has to outlive the
    // sheet that shows it.
    EXPECT_EQ(sheet.value("contentProperties").toMap().value("selector").value<QObject *>(), &state);
    EXPECT_FALSE(sheet.contains("buttons")) << "\"Incluir\" belongs to the sheet's own content";
}

} // namespace
} // namespace paginor
