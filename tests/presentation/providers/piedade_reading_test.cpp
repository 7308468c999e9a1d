/*
 * Covers reading: recognising each page, detecting its type, pairing sides and filling in the
 * values. Recognised text belongs to one version of a page, so unchanged pages are not recognised
 * again and an edit makes their text stale. Values typed by hand outlive readings and edits until
 * a forced reading replaces them. The tests script the text per file and use the number of
 * recogniser calls to tell a fresh recognition from a cached one.
 */
#include "presentation/providers/piedade_fixture.h"
#include "support/console_capture.h"

namespace paginor::test {
namespace {

using Type = PiedadeDocumentType;

class PiedadeReading : public PiedadeTest
{
protected:
    PiedadeReading()
    {
        // The recorded lines are shared between tests, so they are cleared here. The earlier
        // handler goes back before the base destructor runs, so messages from closing the batch
        // are not recorded.
        previous_ = qInstallMessageHandler(recordConsole);
        consoleLines().clear();
    }
    ~PiedadeReading() override { qInstallMessageHandler(previous_); }

    // Returns a copy of the item as it is now; call it again after each step to see changes.
    PiedadeItem item(int index) const { return batch_->items().at(index); }

    QtMessageHandler previous_ = nullptr;
};

TEST_F(PiedadeReading, AMixedSessionIsTypedPairedAndReadOneGroupAtATime)
{
    start();
    const QStringList names{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg", "h.jpg"};
    // Pair 0 reads 1000 on both sides and pair 2 reads 1002, but pair 1 has 1001 on the front and
    // 9999 on the back. g.jpg is a transit form and h.jpg gets no text.
    for (int pair = 0; pair < 3; ++pair) {
        const QString prontuario = QString::number(1000 + pair);
        scripted_.texts.insert(names[2 * pair], c1Front(prontuario));
        scripted_.texts.insert(names[2 * pair + 1], c1Back(pair == 1 ? QStringLiteral("9999") : prontuario));
    }
    scripted_.texts.insert(QStringLiteral("g.jpg"), transit(QStringLiteral("4321"), QStringLiteral("123456")));
    ASSERT_EQ(capture(names), 8);

    QStringList statuses;
    // Connected after the capture, so the list holds only statuses of readings. It stays connected
    // for the second reading below.
    QObject::connect(batch_.get(), &PiedadeProvider::changed, batch_.get(), [this, &statuses] {
        if (batch_->status() && (statuses.isEmpty() || statuses.last() != *batch_->status()))
            statuses.append(*batch_->status());
    });
    run(batch_->readAll());
    // Before their types are known, every item is a group of its own.
    EXPECT_EQ(statuses.first(), QStringLiteral("Lendo documentos (1 de 8)"));
    EXPECT_FALSE(batch_->status());
    EXPECT_FALSE(batch_->isReading());
    EXPECT_EQ(scripted_.calls, 8);

    EXPECT_EQ(batch_->completePairs(), 3);
    EXPECT_EQ(item(0).type(), Type::fichaC1);
    EXPECT_EQ(item(0).side(), C1Side::front);
    EXPECT_EQ(item(1).side(), C1Side::back);
    EXPECT_EQ(item(0).pairId(), item(1).pairId());
    EXPECT_EQ(item(0).prontuario(), QStringLiteral("001000"));
    EXPECT_EQ(item(1).prontuario(), QStringLiteral("001000"));
    EXPECT_FALSE(item(0).prontuarioUncertain());
    // Sides that disagree both take the front's value, marked uncertain.
    EXPECT_EQ(item(3).prontuario(), QStringLiteral("001001"));
    EXPECT_TRUE(item(2).prontuarioUncertain());
    EXPECT_TRUE(item(3).prontuarioUncertain());
    EXPECT_EQ(item(6).type(), Type::declaracaoTransito);
    EXPECT_EQ(item(6).prontuario(), QStringLiteral("004321"));
    EXPECT_EQ(item(6).numero(), QStringLiteral("123456"));
    // Nothing recognised: no type, no values; the item still counts as read.
    EXPECT_FALSE(item(7).type());
    EXPECT_EQ(batch_->issueFor(item(7)), PiedadeIssue::missingType);

    // Read again with nothing changed: five groups, all current, no recognition.
    statuses.clear();
    run(batch_->readAll());
    // Three pairs plus g.jpg and h.jpg make the five groups. Progress is still shown for groups
    // that need no recognition.
    EXPECT_EQ(statuses,
              (QStringList{"Lendo documentos (1 de 5)", "Lendo documentos (2 de 5)", "Lendo documentos (3 de 5)",
                           "Lendo documentos (4 de 5)", "Lendo documentos (5 de 5)"}));
    EXPECT_EQ(scripted_.calls, 8);
}

TEST_F(PiedadeReading, CallersOfARunningReadingShareItAndEachPageIsRecognisedOnce)
{
    start(Type::declaracaoTransito);
    scripted_.texts.insert(QStringLiteral("a.jpg"), transit(QStringLiteral("1"), QStringLiteral("654321")));
    capture({"a.jpg", "b.jpg"});
    // The hold is set before the reading starts, which keeps the first page waiting while the
    // second caller arrives.
    scripted_.hold = true;
    auto first = batch_->readAll();
    auto second = batch_->readAll();
    EXPECT_TRUE(batch_->isReading());
    EXPECT_FALSE(batch_->canAddDocuments());
    // Only one page is sent at a time: with a.jpg held, b.jpg has not been asked for yet.
    ASSERT_TRUE(waitUntil([this] { return scripted_.calls == 1; }));
    scripted_.release();
    run(std::move(first));
    run(std::move(second));
    // Two pages give two calls; a second reading of its own would have made four.
    EXPECT_EQ(scripted_.calls, 2);
    EXPECT_EQ(item(0).prontuario(), QStringLiteral("000001"));
    EXPECT_FALSE(batch_->isReading());
}

TEST_F(PiedadeReading, TypedValuesSurviveAReadingAndAForcedOneReplacesThem)
{
    start(Type::fichaC1);
    scripted_.texts.insert(QStringLiteral("f.jpg"), c1Front(QStringLiteral("111")));
    scripted_.texts.insert(QStringLiteral("b.jpg"), c1Back(QStringLiteral("111")));
    capture({"f.jpg", "b.jpg"});
    // The pair is c0 with front i1 and back i2, so this types on the back.
    batch_->setProntuario(QStringLiteral("i2"), QStringLiteral("222"));
    // Typing on the back fills both sides; a reading keeps it and copies it to the front.
    run(batch_->readAll());
    EXPECT_EQ(item(0).prontuario(), QStringLiteral("000222"));
    EXPECT_EQ(item(1).prontuario(), QStringLiteral("000222"));
    EXPECT_TRUE(item(0).prontuarioEdited());

    // Forcing one side reads the whole ficha again: two calls from the first reading and two from
    // this one make four. The typed 222 and its edited mark both give way to the recognised 111.
    run(batch_->readItem(QStringLiteral("i2"), true));
    EXPECT_EQ(item(0).prontuario(), QStringLiteral("000111"));
    EXPECT_EQ(item(1).prontuario(), QStringLiteral("000111"));
    EXPECT_FALSE(item(1).prontuarioEdited());
    EXPECT_EQ(scripted_.calls, 4);
}

TEST_F(PiedadeReading, WithoutRecognitionItemsAreReadEmptyAndFailuresOnlyReachTheConsole)
{
    start(Type::declaracaoTransito);
    scripted_.texts.insert(QStringLiteral("a.jpg"), transit(QStringLiteral("1"), QStringLiteral("654321")));
    scripted_.failing.insert(QStringLiteral("b.jpg"));
    capture({"a.jpg", "b.jpg"});
    scripted_.available = false;
    run(batch_->readAll());
    // With recognition unavailable the recogniser is not called at all, and the missing value
    // shows as an issue of the item instead of an error.
    EXPECT_EQ(scripted_.calls, 0);
    EXPECT_FALSE(item(0).prontuario());
    EXPECT_EQ(batch_->issueFor(item(0)), PiedadeIssue::missingProntuario);
    EXPECT_FALSE(batch_->uiError());

    scripted_.available = true;
    // Both items already count as read, so only a forced reading looks at them again.
    run(batch_->readItem(QStringLiteral("i0"), true));
    run(batch_->readItem(QStringLiteral("i1"), true));
    EXPECT_EQ(item(0).prontuario(), QStringLiteral("000001"));
    EXPECT_FALSE(item(1).prontuario());
    // One line for the failed b.jpg and none for a.jpg. It names the kind of exception but leaves
    // out its text.
    EXPECT_EQ(consoleLines(), QStringList{"Piedade: leitura falhou (TextRecognitionException)"});
    EXPECT_FALSE(batch_->uiError());
}

TEST_F(PiedadeReading, AnEditedPageLosesWhatWasReadUnlessTyped)
{
    start();
    scripted_.texts.insert(QStringLiteral("a.jpg"), transit(QStringLiteral("1"), QStringLiteral("654321")));
    scripted_.texts.insert(QStringLiteral("b.jpg"), transit(QStringLiteral("2"), QStringLiteral("111111")));
    capture({"a.jpg", "b.jpg"});
    // i1 gets its type by hand while i0 will have it detected, so the same edit can be seen to
    // treat them differently.
    batch_->setType(QStringLiteral("i1"), Type::declaracaoTransito);
    run(batch_->readAll());
    ASSERT_EQ(item(0).type(), Type::declaracaoTransito);
    // Replaces the 654321 that was read, making this the one typed value of i0.
    batch_->setNumero(QStringLiteral("i0"), QStringLiteral("222222"));

    // A detected type goes with the page version it came from; a type chosen by hand stays.
    const auto rotate = [](const PageEdits &edits) { return edits.rotate(90); };
    run(session_->updateEditsWith(0, rotate));
    run(session_->updateEditsWith(1, rotate));
    EXPECT_FALSE(item(0).type());
    EXPECT_FALSE(item(0).prontuario());
    EXPECT_EQ(item(0).numero(), QStringLiteral("222222"));
    EXPECT_EQ(item(1).type(), Type::declaracaoTransito);
    EXPECT_FALSE(item(1).prontuario());

    run(batch_->readAll());
    // Two calls for the first reading and two for the rotated pages. The typed 222222 wins over
    // the 654321 recognised again.
    EXPECT_EQ(scripted_.calls, 4);
    EXPECT_EQ(item(0).numero(), QStringLiteral("222222"));
    EXPECT_EQ(item(1).prontuario(), QStringLiteral("000002"));
}

TEST_F(PiedadeReading, APageEditedWhileItIsReadStaysUnread)
{
    start(Type::declaracaoTransito);
    scripted_.texts.insert(QStringLiteral("a.jpg"), transit(QStringLiteral("1"), QStringLiteral("654321")));
    capture({"a.jpg"});
    scripted_.hold = true;
    auto reading = batch_->readAll();
    ASSERT_TRUE(waitUntil([this] { return scripted_.calls == 1; }));
    const auto rotate = [](const PageEdits &edits) { return edits.rotate(90); };
    // The recognition under way was given the bytes from before this rotation, so its result no
    // longer fits the page and must be dropped when it arrives.
    run(session_->updateEditsWith(0, rotate));
    scripted_.release();
    run(std::move(reading));
    EXPECT_FALSE(item(0).prontuario());
    // The reading has ended but its only item is still unread, so saving stays closed until the
    // next reading.
    EXPECT_FALSE(batch_->canSave());

    run(batch_->readAll());
    EXPECT_EQ(scripted_.calls, 2);
    EXPECT_EQ(item(0).prontuario(), QStringLiteral("000001"));
}

TEST_F(PiedadeReading, ATypeChosenByHandIsExtractedFromTheCachedText)
{
    start();
    // The text has a number in each field but no form title, so no type can be detected and the
    // values stay unused for now.
    scripted_.texts.insert(QStringLiteral("a.jpg"),
                           {line(QStringLiteral("Pront.: 777"), 0.1), line(QStringLiteral("Nº 123456"), 0.2)});
    capture({"a.jpg", "b.jpg"});
    run(batch_->readAll());
    ASSERT_FALSE(item(0).type());
    EXPECT_EQ(scripted_.calls, 2);

    batch_->setType(QStringLiteral("i0"), Type::declaracaoTransito);
    // Still two calls: the values come from the lines kept from the reading, with 777 padded to
    // 000777.
    EXPECT_EQ(scripted_.calls, 2);
    EXPECT_EQ(item(0).prontuario(), QStringLiteral("000777"));
    EXPECT_EQ(item(0).numero(), QStringLiteral("123456"));

    // A Ficha C1 without a side is a front; one side of a pair changed leaves the other alone.
    batch_->setType(QStringLiteral("i1"), Type::fichaC1);
    EXPECT_EQ(item(1).side(), C1Side::front);
    // The front gets a pair id at once, although no back exists yet.
    EXPECT_TRUE(item(1).pairId());
}

} // namespace
} // namespace paginor::test
