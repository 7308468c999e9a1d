/*
 * Covers the life of a batch: starting and discarding sessions, numbering items, pairing the two
 * sides of a ficha and removing items or pages. The batch and the document session hold two views
 * of the same captures, so a removal on either side must reach the other. What happens to the
 * second side of a pair depends on the session: a fichaC1 session deletes both, a mixed one keeps
 * the partner. Item ids are written out in many tests and follow from one counter that pairs share
 * with items.
 */
#include "presentation/providers/piedade_fixture.h"

#include "domain/entities/argument_error.h"
#include "domain/entities/state_error.h"

namespace paginor::test {
namespace {

using PiedadeBatch = PiedadeTest;
using Type = PiedadeDocumentType;

const QString kWholeC1 = QStringLiteral("A ficha C1 foi excluída inteira: frente e verso ficam sempre juntos.");

TEST_F(PiedadeBatch, FiveCapturesOfAFichaC1SessionAlternateSidesUnderOneCounter)
{
    start(Type::fichaC1);
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        EXPECT_EQ(capture({QString::fromLatin1(name)}), 1);

    const QList<PiedadeItem> items = batch_->items();
    ASSERT_EQ(items.size(), 5);
    const struct
    {
        const char *id;
        const char *pair;
        C1Side side;
    } expected[] = {{"i1", "c0", C1Side::front},
                    {"i2", "c0", C1Side::back},
                    {"i4", "c3", C1Side::front},
                    {"i5", "c3", C1Side::back},
                    {"i7", "c6", C1Side::front}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(items[i].id(), QString::fromLatin1(expected[i].id));
        EXPECT_EQ(items[i].pairId(), QString::fromLatin1(expected[i].pair));
        EXPECT_EQ(items[i].side(), expected[i].side);
        EXPECT_EQ(items[i].type(), Type::fichaC1);
        EXPECT_EQ(sourceName(items[i]), QString(QChar(u'a' + i)) + QStringLiteral(".jpg"));
    }
    // Five captures are two whole fichas and the front of the third, so the back of ficha 3 comes
    // next.
    EXPECT_EQ(batch_->nextC1Step(), (PiedadeProvider::C1Step{3, C1Side::back}));
    EXPECT_EQ(batch_->incompletePairFicha(), 3);
    EXPECT_TRUE(batch_->incompletePair());
    EXPECT_EQ(batch_->completePairs(), 2);
    const QList<PiedadeProvider::C1Pair> pairs = batch_->c1Pairs();
    ASSERT_EQ(pairs.size(), 3);
    EXPECT_EQ(pairs[2].ficha, 3);
    EXPECT_EQ(pairs[2].pairId, QStringLiteral("c6"));
    EXPECT_TRUE(pairs[2].front);
    EXPECT_FALSE(pairs[2].back);
    EXPECT_EQ(pairs[0].back->id(), QStringLiteral("i2"));

    // A second session starts empty, keeps counting and waits for its own listing.
    batch_->startSession(batchForm(Type::envelope), false, PiedadeFileFormat::pdf, false);
    // The new session must not pass off the previous listing as its own, so the flag drops at once
    // and is awaited again.
    EXPECT_FALSE(batch_->existingLoaded());
    EXPECT_TRUE(batch_->items().isEmpty());
    EXPECT_FALSE(session_->hasPages());
    ASSERT_TRUE(waitUntil([this] { return batch_->existingLoaded(); }));
    capture({"f.jpg"});
    // The counter stood at i7 and an envelope takes no number for a pair, so the next item is i8.
    // Ids are thus not reused across sessions of one batch.
    EXPECT_EQ(itemIds(), QStringList{"i8"});
    EXPECT_EQ(batch_->items().first().type(), Type::envelope);
}

TEST_F(PiedadeBatch, ABackCapturedAfterATypedFrontCarriesItsProntuario)
{
    start(Type::fichaC1);
    capture({"front.jpg"});
    // The pair took number 0, so the front is i1. The typed text is trimmed and padded to six
    // digits, " 4321 " becoming 004321, before the back inherits it along with its edited mark.
    batch_->setProntuario(QStringLiteral("i1"), QStringLiteral(" 4321 "));
    capture({"back.jpg"});
    const PiedadeItem back = *batch_->itemById(QStringLiteral("i2"));
    EXPECT_EQ(back.prontuario(), QStringLiteral("004321"));
    EXPECT_TRUE(back.prontuarioEdited());
}

TEST_F(PiedadeBatch, StartingNeedsAPiedadeFormAndOperationsNeedASession)
{
    start(Type::envelope);
    capture({"a.jpg"});
    // The spy is made after the capture so that it counts only what the refused start does. The
    // form is rejected before anything changes: no signal, and the running session keeps its item.
    QSignalSpy notified(batch_.get(), &PiedadeProvider::changed);
    EXPECT_THROW(batch_->startSession(form(), false, PiedadeFileFormat::pdf, false), ArgumentError);
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(batch_->items().size(), 1);
    EXPECT_TRUE(batch_->isActive());

    run(batch_->discardSession());
    EXPECT_FALSE(batch_->isActive());
    EXPECT_FALSE(session_->isPiedadeSession());
    try {
        // This call is not a task and throws directly; the two below throw through run().
        batch_->addCapturedPages({QStringLiteral("x")});
        FAIL();
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Nenhuma sessão da Piedade ativa."));
    }
    EXPECT_THROW(run(batch_->importCaptured({QStringLiteral("b.jpg")}, PageSource::gallery)), StateError);
    EXPECT_THROW(run(batch_->readAll()), StateError);
}

TEST_F(PiedadeBatch, DeletingOneSideOfACompleteFichaC1DeletesTheOtherInAFichaC1Session)
{
    start(Type::fichaC1);
    capture({"a.jpg", "b.jpg", "c.jpg"});
    ASSERT_EQ(session_->pageCount(), 3);
    // Page 0 is the front of pair c0. Removing it through the session still takes the back, i2,
    // and leaves the open front i4 of the next pair.
    EXPECT_TRUE(session_->removePage(0));
    EXPECT_EQ(itemIds(), QStringList{"i4"});
    EXPECT_EQ(session_->pageCount(), 1);
    ASSERT_TRUE(batch_->uiError());
    EXPECT_EQ(batch_->uiError()->message, kWholeC1);

    // The open side of a pair never completed goes alone, without a message.
    batch_->clearUiError();
    EXPECT_TRUE(session_->removePage(0));
    EXPECT_TRUE(batch_->items().isEmpty());
    EXPECT_FALSE(batch_->uiError());
}

TEST_F(PiedadeBatch, InAMixedSessionThePartnerOfADeletedSideStaysUnpaired)
{
    start();
    capture({"a.jpg", "b.jpg"});
    EXPECT_FALSE(batch_->pairWithNext(QStringLiteral("i0"))); // untyped: nothing to pair
    // Items captured without a type take no pair number, so the first is i0. Only the first item
    // needs the type; pairing then makes the next one its back.
    batch_->setType(QStringLiteral("i0"), Type::fichaC1);
    ASSERT_TRUE(batch_->pairWithNext(QStringLiteral("i0")));
    ASSERT_EQ(batch_->completePairs(), 1);
    EXPECT_TRUE(session_->removePage(1));
    EXPECT_EQ(itemIds(), QStringList{"i0"});
    EXPECT_EQ(session_->pageCount(), 1);
    EXPECT_FALSE(batch_->uiError());
    EXPECT_EQ(batch_->completePairs(), 0);
    // The remaining side keeps its place as half of a ficha, so it now counts as an incomplete
    // pair.
    EXPECT_TRUE(batch_->incompletePair());
}

TEST_F(PiedadeBatch, RemovingAnItemTakesItsPagesAndInAFichaC1SessionItsOtherSide)
{
    const struct
    {
        const char *name;
        std::optional<PiedadeDocumentType> type;
        QStringList left;
        int pagesLeft;
    } cases[] = {
        {"Ficha C1 session", Type::fichaC1, {}, 1},
        {"mixed session", std::nullopt, {"b"}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.type);
        capture({"a.jpg", "b.jpg"});
        if (!c.type) {
            batch_->setType(itemIds()[0], Type::fichaC1);
            ASSERT_TRUE(batch_->pairWithNext(itemIds()[0]));
        }
        capture({"z.jpg"});
        // Ids keep counting from one case to the next, so they are looked up rather than written
        // out.
        const QString first = itemIds()[0];
        EXPECT_EQ(batch_->deletesPair(first), c.type.has_value());
        QSignalSpy notified(batch_.get(), &PiedadeProvider::changed);
        EXPECT_TRUE(batch_->removeItem(first));
        EXPECT_GE(notified.count(), 1);
        QStringList left;
        // Removing the four characters of ".jpg" leaves the letter, and z is then dropped because
        // it only shows that an unrelated item survives.
        for (const PiedadeItem &item : batch_->items())
            left.append(sourceName(item).chopped(4));
        left.removeAll(QStringLiteral("z"));
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(session_->pageCount(), c.pagesLeft);
        EXPECT_FALSE(batch_->removeItem(QStringLiteral("nope")));
    }
}

TEST_F(PiedadeBatch, RemovingWhileTheDocumentRendersChangesNothing)
{
    start(Type::envelope);
    capture({"a.jpg"});
    pipeline_.holdRender = [](const QString &, const PageEdits &) { return true; };
    // The edit starts at once and stops at the held render, so the session is already busy before
    // run() is called on it.
    auto edit = session_->updateEdits(0, session_->pages()[0].edits().rotate(90));
    ASSERT_TRUE(session_->isProcessing());
    EXPECT_FALSE(batch_->canAddDocuments());
    // The refusal is a plain false, with the item still in place; the caller has to try again once
    // the render is done.
    EXPECT_FALSE(batch_->removeItem(QStringLiteral("i0")));
    EXPECT_EQ(batch_->items().size(), 1);
    pipeline_.releaseRenders();
    run(std::move(edit));
    EXPECT_TRUE(batch_->canAddDocuments());
}

TEST_F(PiedadeBatch, AvailabilityFollowsTheDocumentSessionWithoutExtraChangeNotifications)
{
    start(Type::envelope);
    QSignalSpy changes(batch_.get(), &PiedadeProvider::changed);
    QSignalSpy availability(batch_.get(), &PiedadeProvider::availabilityChanged);
    // The page goes straight into the session, so no item changes. Availability must still be
    // announced at least twice, once when the session gets busy and once when it is free again.
    run(session_->addPages({QStringLiteral("loose.jpg")}, PageSource::gallery));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_GE(availability.count(), 2);
}

TEST_F(PiedadeBatch, AfterAStrandedPageGoesTheCaptureStillRegistersEveryNewPage)
{
    start();
    // A page that belongs to no item and waits to be removed, as a rejected ficha leaves one.
    run(session_->addPages({QStringLiteral("stray.jpg")}, PageSource::gallery));
    const QString stray = session_->pages().first().id();
    PiedadeProviderTestAccess::strand(*batch_, stray);

    // The stray page is removed during this capture, so the list shrinks from 1 to 0 and then
    // grows to 2. Taking the new pages to be those after the old count of 1 would miss a.jpg.
    EXPECT_EQ(capture({"a.jpg", "b.jpg"}), 2);
    QStringList sources;
    for (const PiedadeItem &item : batch_->items())
        sources.append(sourceName(item));
    EXPECT_EQ(sources, (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(session_->pageCount(), 2);
    EXPECT_FALSE(PiedadeProviderTestAccess::isStranded(*batch_, stray));
}

} // namespace
} // namespace paginor::test
