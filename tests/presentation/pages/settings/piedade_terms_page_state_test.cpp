/*
 * Checks how a terms page decides that its text has been read, and which answers it then hands
 * back through the navigator. The three layout numbers and two margins go into checkReadToEnd,
 * which sets a lasting flag. That flag drives the hint and decides whether accept() may answer.
 * Accept, decline and back each end in a pop on the navigator, so the tests read the answer from
 * the fake's popped list. The navigator has to be set before any of them is called.
 */
#include "presentation/pages/settings/piedade_terms_page_state.h"

#include "support/fake_navigator.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// A text 1000 high in a viewport 400 high, 16 above and 24 below it: its offsets run from
// -16 to 624, so the end is within reach from 600 on.
TEST(PiedadeTermsPageState, ReadToEndWithin24PixelsOfTheMaximumExtent)
{
    // The largest offset is content height plus bottom margin minus viewport height: 1000 + 24 -
    // 400 = 624. With 300 high content it is 300 + 24 - 400 = -76, so the resting offset of -16 is
    // already past the end. A height of zero means that layout or text is still to come and must
    // not count as read, although the same sum could say so.
    struct Case
    {
        const char *what;
        double contentHeight;
        double viewportHeight;
        double contentY;
        bool read;
    };
    const Case cases[] = {
        {"at the top", 1000, 400, -16, false},       {"25 before the end", 1000, 400, 599, false},
        {"24 before the end", 1000, 400, 600, true}, {"at the end", 1000, 400, 624, true},
        {"a text that fits", 300, 400, -16, true},   {"not laid out yet", 1000, 0, -16, false},
        {"no text yet", 0, 400, -16, false},
    };
    for (const Case &c : cases) {
        // A fresh state for each case, because the flag is never taken back and one read case
        // would colour the next.
        PiedadeTermsPageState state;
        state.checkReadToEnd(c.contentHeight, c.viewportHeight, c.contentY, 16, 24);
        EXPECT_EQ(state.readToEnd(), c.read) << c.what;
        EXPECT_EQ(state.showsHint(), !c.read) << c.what;
    }
}

TEST(PiedadeTermsPageState, TheFlagStaysOnceSetAndAResizeCanSetIt)
{
    PiedadeTermsPageState state;
    state.checkReadToEnd(1000, 400, -16, 16, 24);
    EXPECT_FALSE(state.readToEnd());
    // The offset stays at -16 and only the viewport grows: 1000 + 24 - 1200 = -176, so the end is
    // in view without any scrolling.
    state.checkReadToEnd(1000, 1200, -16, 16, 24);
    EXPECT_TRUE(state.readToEnd()) << "a window enlarged until the end shows";
    state.checkReadToEnd(1000, 400, -16, 16, 24);
    EXPECT_TRUE(state.readToEnd()) << "scrolling back up keeps it";
}

TEST(PiedadeTermsPageState, AnswersOfTheButtonsAndTheBackAction)
{
    {
        test::FakeNavigator navigator;
        PiedadeTermsPageState state;
        state.setNavigator(navigator);
        // Accepting before the text is read must not pop, otherwise consent could be given to
        // unseen terms.
        state.accept();
        EXPECT_TRUE(navigator.popped.isEmpty()) << "not read yet";
        state.checkReadToEnd(300, 400, -16, 16, 24);
        state.accept();
        // The first answer closes the page, so a decline arriving after it must not pop a second
        // screen.
        state.decline();
        EXPECT_EQ(navigator.popped, QList<QVariant>{true}) << "one answer only";
    }
    {
        test::FakeNavigator navigator;
        PiedadeTermsPageState state;
        state.setNavigator(navigator);
        state.decline();
        EXPECT_EQ(navigator.popped, QList<QVariant>{false});
    }
    {
        test::FakeNavigator navigator;
        PiedadeTermsPageState state;
        state.setNavigator(navigator);
        state.back();
        ASSERT_EQ(navigator.popped.size(), 1);
        // An invalid QVariant keeps leaving with back distinct from an explicit false.
        EXPECT_FALSE(navigator.popped.first().isValid()) << "back answers nothing";
    }
    {
        test::FakeNavigator navigator;
        PiedadeTermsPageState state;
        state.setNavigator(navigator);
        state.setReadOnly(true);
        EXPECT_FALSE(state.showsHint());
        // The text counts as read here, so read-only mode is the one thing left that can stop
        // accept().
        state.checkReadToEnd(300, 400, -16, 16, 24);
        state.accept();
        EXPECT_TRUE(navigator.popped.isEmpty()) << "read only cannot accept";
        // With the page no longer shown, a pop would hit whichever screen is on top now.
        navigator.shown = false;
        state.decline();
        EXPECT_TRUE(navigator.popped.isEmpty()) << "a screen already gone is left alone";
    }
}

TEST(PiedadeTermsPageState, SevenSectionsUnderTheHeading)
{
    EXPECT_EQ(PiedadeTermsPageState::heading(), "Termo de uso e proteção de dados — Revi ve Rovadez");
    QStringList titles;
    for (const QVariant &section : PiedadeTermsPageState::sections()) {
        titles << section.toMap().value("title").toString();
        EXPECT_FALSE(section.toMap().value("text").toString().isEmpty());
    }
    EXPECT_EQ(titles,
              QStringList({"1. Para que serve", "2. Tudo acontece no aparelho",
                           "3. São dados pessoais, alguns deles sensíveis", "4. O que fica guardado",
                           "5. Seus cuidados como operador", "6. Este aceite não basta sozinho", "7. Base legal"}));
}

} // namespace
} // namespace paginor
