/*
 * Checks how FileActions opens PDFs and links and reveals files, and when a failure is told to the
 * user. The fixture gives it callables that record their argument and then answer or throw, plus a
 * fake navigator and a message queue that the tests read afterwards. With an in-app viewer a PDF
 * becomes a pushed screen whose pop value is the task's result; without one its path goes to the
 * system opener as a file URL. A failed open puts up a message if the screen is still shown when
 * the answer arrives, or if the services are marked screenless.
 */
#include "presentation/widgets/common/file_actions.h"

#include "presentation/widgets/common/transient_message_queue.h"
#include "support/fake_navigator.h"
#include "support/task_runner.h"

#include <QCoroTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <stdexcept>

namespace paginor::test {
namespace {

// The service lambdas capture this, so a Fixture has to stay where it was built; the tests keep it
// as a local and do not copy or move it.
struct Fixture
{
    explicit Fixture(bool inAppViewer, std::optional<bool> revealAnswer = true)
    {
        FileActions::Services services;
        services.navigator = &navigator;
        services.messages = &messages;
        services.hasInAppPdfViewer = inAppViewer;
        // With std::nullopt the reveal service stays unset, which is a different case from a
        // service that is set and answers false.
        if (revealAnswer) {
            // Copied to a local because the lambda runs after the constructor has returned, when
            // revealAnswer no longer exists.
            const bool answer = *revealAnswer;
            services.reveal = [this, answer](QString path) -> QCoro::Task<bool> {
                revealed << path;
                co_return answer;
            };
        }
        services.open = [this](QUrl url) -> QCoro::Task<bool> {
            // Recorded before the possible throw, so a test can check the URL even when the opener
            // fails.
            opened << url;
            if (openThrows)
                throw std::runtime_error("no handler");
            co_return openAnswer;
        };
        actions.setServices(std::move(services));
    }

    FakeNavigator navigator;
    TransientMessageQueue messages;
    FileActions actions;
    QList<QUrl> opened;
    QStringList revealed;
    bool openAnswer = true;
    bool openThrows = false;
};

TEST(FileActions, OpensPdfsInTheViewerAndAnswersItsChoice)
{
    Fixture f(true);
    // A QCoro task runs at once up to its first suspension, so the viewer is on the fake stack
    // before runTask is called; the task then waits for the pop.
    auto task = f.actions.openPdfTask("Recibos.pdf", "/docs/Recibos.pdf", true);
    ASSERT_EQ(f.navigator.opened.size(), 1);
    const Screen &viewer = f.navigator.opened[0].screen;
    EXPECT_EQ(viewer.route, Route::pdfViewer);
    EXPECT_EQ(viewer.properties.value("path"), "/docs/Recibos.pdf");
    EXPECT_EQ(viewer.properties.value("fileName"), "Recibos.pdf");
    EXPECT_EQ(viewer.properties.value("hasEdit"), true);
    f.navigator.popWith(QVariant("edit"));
    EXPECT_EQ(runTask(std::move(task)), QString("edit"));

    auto closed = f.actions.openPdfTask("Recibos.pdf", "/docs/Recibos.pdf", false);
    // A pop without a value gives std::nullopt, not an empty string.
    f.navigator.popWith();
    EXPECT_EQ(runTask(std::move(closed)), std::nullopt);
    EXPECT_TRUE(f.opened.isEmpty());
}

TEST(FileActions, WithoutTheViewerTheSystemOpensTheFileAndFailuresAreTold)
{
    struct Case
    {
        const char *name;
        bool answer, throws, shown;
        bool told;
    };
    // told is true where the open failed, by answer or by exception, while the screen is shown.
    // The task gives std::nullopt in all four cases, so its result alone does not reveal a
    // failure.
    const Case cases[] = {
        {"opened", true, false, true, false},
        {"refused", false, false, true, true},
        {"threw", false, true, true, true},
        {"refused, screen gone", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(false);
        f.openAnswer = c.answer;
        f.openThrows = c.throws;
        f.navigator.shown = c.shown;
        EXPECT_EQ(runTask(f.actions.openPdfTask("A.pdf", "/docs/A b.pdf", true)), std::nullopt);
        EXPECT_TRUE(f.navigator.opened.isEmpty());
        EXPECT_EQ(f.opened, QList<QUrl>{QUrl::fromLocalFile("/docs/A b.pdf")});
        EXPECT_EQ(f.messages.hasCurrent(), c.told);
        if (c.told) {
            EXPECT_EQ(f.messages.currentText(), "Não foi possível abrir o arquivo.");
            EXPECT_EQ(f.messages.currentDuration(), 4000);
        }
    }
}

// A web address goes out the way a file does and its failure is told the same way; an
// opener no screen declared tells it whatever is shown.
TEST(FileActions, ALinkTheSystemCannotOpenIsTold)
{
    const struct
    {
        const char *name;
        bool answer, throws, shown, screenless;
        bool told;
    } cases[] = {
        {"opened", true, false, true, false, false},
        {"no browser", false, false, true, false, true},
        {"threw", false, true, true, false, true},
        {"screen gone", false, false, false, false, false},
        {"the application's own", false, false, false, true, true},
    };
    const QUrl site("https://paginor.app/");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(false);
        // This opener refuses and records nothing, which is why f.opened is checked for the other
        // cases only. The case also sets shown to false, so its message has to come from
        // screenless.
        if (c.screenless) {
            FileActions::Services services;
            services.navigator = &f.navigator;
            services.messages = &f.messages;
            services.open = [](QUrl) -> QCoro::Task<bool> { co_return false; };
            services.screenless = true;
            f.actions.setServices(std::move(services));
        }
        f.openAnswer = c.answer;
        f.openThrows = c.throws;
        f.navigator.shown = c.shown;
        // answer doubles as the expected result: the throwing case has it false, so the exception
        // must end as a plain false and not leave the task.
        EXPECT_EQ(runTask(f.actions.openLinkTask(site)), c.answer);
        if (!c.screenless) {
            EXPECT_EQ(f.opened, QList<QUrl>{site});
        }
        EXPECT_EQ(f.messages.hasCurrent(), c.told);
        if (c.told) {
            EXPECT_EQ(f.messages.currentText(), "Não foi possível abrir o link.");
            EXPECT_EQ(f.messages.currentDuration(), 4000);
        }
    }
}

// The opener answers only once its program has ended: the message waits for that answer, and
// stays away when the screen went away meanwhile.
TEST(FileActions, TheSystemsLateRefusalIsToldWhileTheScreenIsShown)
{
    for (const bool shownAtTheEnd : {true, false}) {
        SCOPED_TRACE(shownAtTheEnd ? "still shown" : "gone");
        Fixture f(false);
        FileActions::Services services;
        services.navigator = &f.navigator;
        services.messages = &f.messages;
        services.open = [](QUrl) -> QCoro::Task<bool> {
            // Suspending here hands control back to the test with the task unfinished, which
            // leaves room to change shown before the refusal arrives.
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            co_return false;
        };
        f.actions.setServices(std::move(services));
        auto task = f.actions.openWithSystemTask("/docs/A.pdf", "Não foi possível abrir o arquivo.");
        EXPECT_FALSE(f.messages.hasCurrent());
        // Changed after the open began: a flow that read shown at its start would end alike in
        // both iterations, and one of them would fail.
        f.navigator.shown = shownAtTheEnd;
        EXPECT_FALSE(runTask(std::move(task)));
        EXPECT_EQ(f.messages.hasCurrent(), shownAtTheEnd);
    }
}

TEST(FileActions, RevealTellsWhenNoFileManagerShowedTheFile)
{
    Fixture shown(true, true);
    EXPECT_TRUE(runTask(shown.actions.revealTask("/docs/A.pdf")));
    EXPECT_EQ(shown.revealed, QStringList{"/docs/A.pdf"});
    EXPECT_FALSE(shown.messages.hasCurrent());

    Fixture refused(true, false);
    refused.messages.show("Outra mensagem");
    refused.messages.show("Na fila");
    EXPECT_FALSE(runTask(refused.actions.revealTask("/docs/A.pdf")));
    // The message shown gives way at once.
    EXPECT_EQ(refused.messages.currentText(), "Na fila");
    // One message was shown and one waited. The failure joins the queue and the shown one is
    // dropped, so "Na fila" moves up and 1 + 1 - 1 = 1 is left pending.
    EXPECT_EQ(refused.messages.pendingCount(), 1);

    // An unset reveal service is reported like a refusal: the task gives false and the folder
    // message appears.
    Fixture none(true, std::nullopt);
    EXPECT_FALSE(runTask(none.actions.revealTask("/docs/A.pdf")));
    EXPECT_EQ(none.messages.currentText(), "Não foi possível abrir a pasta.");
}

} // namespace
} // namespace paginor::test
