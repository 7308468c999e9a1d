/*
 * Drives the about page's controller through fake services: a version lookup whose answer the test
 * gives by hand, and a link opener that only records addresses. The version line is checked before
 * and after the answer, and links are checked by both the returned flag and the recorded list.
 */
#include "presentation/pages/about/about_page_controller.h"

#include "support/fake_navigator.h"

#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace paginor {
namespace {

struct About
{
    test::FakeNavigator navigator;
    std::shared_ptr<QPromise<QString>> answer = std::make_shared<QPromise<QString>>();
    QList<QUrl> opened;
    // Declared last, so it is destroyed first, while the navigator and the list its services refer
    // to still exist.
    AboutPageController controller;

    About()
    {
        answer->start();
        controller.setServices({
            .navigator = &navigator,
            .version = [promise = answer] { return promise->future(); },
            .linkOpener = [this](const QUrl &url) { opened << url; },
        });
    }
    void answerWith(const QString &version)
    {
        answer->addResult(version);
        answer->finish();
    }
};

TEST(AboutVersion, EmptyUntilTheAnswerThenVersionAndBuild)
{
    About a;
    a.controller.start();
    QTest::qWait(10);
    EXPECT_EQ(a.controller.versionLine(), QString());
    a.answerWith(QStringLiteral("1.0.0 (1)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.controller.versionLine().isEmpty(); }));
    EXPECT_EQ(a.controller.versionLine(), "Versão 1.0.0 (1)");
}

TEST(AboutVersion, AClosedScreenOrAFailedLookupLeavesTheLineEmpty)
{
    About closed;
    closed.controller.start();
    // Hidden after start() and before the answer, so it is the arriving answer that finds the
    // screen gone.
    closed.navigator.shown = false;
    closed.answerWith(QStringLiteral("1.0.0 (1)"));
    QTest::qWait(20);
    EXPECT_EQ(closed.controller.versionLine(), QString());

    About failed;
    failed.controller.start();
    failed.answerWith(QString());
    QTest::qWait(20);
    EXPECT_EQ(failed.controller.versionLine(), QString());
}

TEST(AboutLinks, OnlyWebAndMailAddressesOpen)
{
    About a;
    const struct
    {
        const char *address;
        bool opens;
    } cases[] = {
        {"https://paginor.app/", true},
        {"http://exemplo.com.br/pagina", true},
        {"mailto:contato@paginor.app", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://exemplo.com", false},
        {"https://", false},
        {"", false},
        {"paginor.app", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(a.controller.openLink(QString::fromUtf8(c.address)), c.opens) << c.address;
    // Three of the nine addresses are allowed, so a size of 3 also shows that no refused one
    // reached the opener.
    ASSERT_EQ(a.opened.size(), 3);
    EXPECT_EQ(a.opened[2].toString(), "mailto:contato@paginor.app");
    EXPECT_TRUE(AboutPageController::isOpenable(QUrl(AboutPageController::siteUrl())));
    EXPECT_TRUE(AboutPageController::isOpenable(QUrl(AboutPageController::developerUrl())));
    EXPECT_TRUE(AboutPageController::isOpenable(QUrl(QStringLiteral("mailto:") + AboutPageController::contactEmail())));
}

} // namespace
} // namespace paginor
