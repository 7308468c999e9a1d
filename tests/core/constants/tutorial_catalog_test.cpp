/*
 * Pins the content of the built-in tutorial catalogue and the rules of its lookups. The tests go
 * from the chapters and their steps to the texts shown for them, then to the topics that lead to a
 * chapter and a second, the web addresses and the number formats. Where a broken link or a known
 * address is needed, a test builds its own catalogue from the built-in chapters, so the built-in
 * one stays as it is.
 */
#include "core/constants/tutorial_catalog.h"

#include <QSet>

#include <gtest/gtest.h>

namespace paginor {
namespace {

const TutorialCatalog &catalog()
{
    return TutorialCatalog::builtIn();
}

TEST(TutorialCatalog, TenChaptersInOrderWithStepsInTimeOrder)
{
    // Asserted, not just expected, because the loop below reads ten chapters by index.
    ASSERT_EQ(catalog().chapters().size(), 10);
    QSet<QString> stepIds;
    for (int i = 0; i < 10; ++i) {
        const TutorialChapter &chapter = catalog().chapters().at(i);
        EXPECT_EQ(chapter.number, i + 1);
        EXPECT_EQ(chapter.fileName, chapter.id + QStringLiteral(".mp4"));
        ASSERT_FALSE(chapter.steps.isEmpty()) << chapter.id.toStdString();
        // The chapter number padded to two digits: "07_" for chapter 7, "10_" for chapter 10. It
        // ties each step id to its chapter, so ids of different chapters cannot collide.
        const QString prefix = QStringLiteral("%1_").arg(chapter.number, 2, 10, QLatin1Char('0'));
        for (int s = 0; s < chapter.steps.size(); ++s) {
            const TutorialStep &step = chapter.steps.at(s);
            EXPECT_TRUE(step.id.startsWith(prefix)) << step.id.toStdString();
            EXPECT_LT(step.startSeconds, chapter.durationSeconds);
            // Start times rise strictly within a chapter; the first step has no predecessor to
            // compare with.
            if (s > 0) {
                EXPECT_LT(chapter.steps.at(s - 1).startSeconds, step.startSeconds);
            }
            stepIds.insert(step.id);
        }
    }
    // The set drops repeats, so an id used twice would bring the count below 56.
    EXPECT_EQ(stepIds.size(), 56);

    // The full video stands outside chapters(), with number 0 and a file name that is not derived
    // from its id. Its steps are the ten chapters, so index 6 is chapter 7, which starts at 849 s,
    // or 14:09.
    const TutorialChapter &full = catalog().fullTutorial();
    EXPECT_EQ(full.number, 0);
    EXPECT_EQ(full.id, "completo");
    EXPECT_EQ(full.fileName, "00_tutorial_completo.mp4");
    ASSERT_EQ(full.steps.size(), 10);
    EXPECT_EQ(full.steps.at(6).id, "cap_07");
    EXPECT_EQ(full.steps.at(6).startSeconds, 849);
    EXPECT_EQ(full.steps.at(6).text, QStringLiteral("Capítulo 7 — Páginas, rascunho e geração do PDF"));
}

TEST(TutorialCatalog, ChaptersAsListedAndShown)
{
    struct Case
    {
        int number;
        const char *title;
        const char *duration;
        const char *vertical;
        const char *horizontal;
    };
    // Number 0 finds the full tutorial through the same lookup as the chapters. Sizes use the
    // decimal comma, and each format has its own.
    const Case cases[] = {
        {1, "Primeiro acesso", "1:38", "3,1 MB", "2,7 MB"},
        {2, "Novo documento: o formulário", "3:40", "6,2 MB", "5,4 MB"},
        {5, "Editar a página: filtros e ajustes", "2:48", "6,8 MB", "5,2 MB"},
        {9, "Modo Piedade", "6:05", "13,6 MB", "10,2 MB"},
        {10, "Configurações e ajuda", "2:28", "5,0 MB", "4,1 MB"},
        {0, "Tutorial completo", "30:06", "62,9 MB", "51,1 MB"},
    };
    for (const Case &c : cases) {
        const auto chapter = catalog().chapterByNumber(c.number);
        ASSERT_TRUE(chapter) << c.number;
        EXPECT_EQ(chapter->title, QString::fromUtf8(c.title));
        EXPECT_EQ(TutorialCatalog::formatDuration(chapter->durationSeconds), c.duration);
        EXPECT_EQ(TutorialCatalog::formatSize(chapter->sizeMb(TutorialFormat::vertical)), c.vertical);
        EXPECT_EQ(TutorialCatalog::formatSize(chapter->sizeMb(TutorialFormat::horizontal)), c.horizontal);
    }
}

TEST(TutorialCatalog, TopicsLeadToTheirChapterAndSecond)
{
    struct Case
    {
        TutorialTopic topic;
        const char *chapterId;
        int start;
    };
    // Two topics may share a chapter and differ only in the second: piedadeReview starts at 168
    // and piedadeCapture later, at 211.
    const Case cases[] = {
        {TutorialTopic::form, "02_formulario", 24},        {TutorialTopic::scanner, "03_camera", 11},
        {TutorialTopic::crop, "04_galeria_recorte", 57},   {TutorialTopic::edit, "05_edicao", 24},
        {TutorialTopic::pages, "07_paginas_pdf", 12},      {TutorialTopic::piedadeCapture, "09_piedade", 211},
        {TutorialTopic::piedadeReview, "09_piedade", 168}, {TutorialTopic::settings, "10_configuracoes", 10},
    };
    for (const Case &c : cases) {
        const auto chapter = catalog().chapterFor(c.topic);
        ASSERT_TRUE(chapter) << tutorialTopicName(c.topic).toStdString();
        EXPECT_EQ(chapter->id, c.chapterId);
        EXPECT_EQ(catalog().startSecondsFor(c.topic), c.start);
        // Name and topic must convert back and forth without loss.
        EXPECT_EQ(tutorialTopicFromName(tutorialTopicName(c.topic)), c.topic);
    }
    EXPECT_EQ(tutorialTopicFromName("unknown"), std::nullopt);
}

TEST(TutorialCatalog, UnknownTopicsChaptersAndStepsGiveNothing)
{
    // The id lookup covers the ten chapters only, so "completo" gives nothing here although number
    // 0 does find the full tutorial.
    EXPECT_EQ(catalog().chapterById("completo"), std::nullopt);
    EXPECT_EQ(catalog().chapterById("11_nada"), std::nullopt);
    EXPECT_EQ(catalog().chapterByNumber(11), std::nullopt);
    // A chapter looks only among its own steps; an id with the prefix of chapter 2 is unknown to
    // chapter 1.
    EXPECT_EQ(catalog().chapters().first().stepById("02_01"), std::nullopt);

    // Three kinds of broken link: form has no entry, crop names a real chapter with an unknown
    // step, and edit names an unknown chapter with a step id in the style of chapter 5. A missing
    // step keeps the chapter and starts at 0; a missing chapter gives no chapter and also 0.
    const TutorialCatalog partial(
        catalog().chapters(), catalog().fullTutorial(),
        {{TutorialTopic::crop, {"04_galeria_recorte", "99_99"}}, {TutorialTopic::edit, {"99_sumido", "05_02"}}},
        "https://site/videos/", "https://site/tutoriais.html");
    EXPECT_EQ(partial.chapterFor(TutorialTopic::form), std::nullopt);
    EXPECT_EQ(partial.startSecondsFor(TutorialTopic::form), 0);
    EXPECT_TRUE(partial.chapterFor(TutorialTopic::crop));
    EXPECT_EQ(partial.startSecondsFor(TutorialTopic::crop), 0);
    EXPECT_EQ(partial.chapterFor(TutorialTopic::edit), std::nullopt);
    EXPECT_EQ(partial.startSecondsFor(TutorialTopic::edit), 0);
}

TEST(TutorialCatalog, SiteAddresses)
{
    const TutorialCatalog site(catalog().chapters(), catalog().fullTutorial(), catalog().topics(),
                               "https://site/videos/", "https://site/tutoriais.html");
    const TutorialChapter first = *site.chapterByNumber(1);
    // The address is the base, the folder of the format, a slash and the file name; the base
    // brings its own final slash.
    EXPECT_EQ(site.videoUrl(first, TutorialFormat::vertical), "https://site/videos/vertical/01_primeiro_acesso.mp4");
    EXPECT_EQ(site.videoUrl(site.fullTutorial(), TutorialFormat::horizontal),
              "https://site/videos/horizontal/00_tutorial_completo.mp4");
    // The anchor pads the number to two digits, as in cap-03, while the full tutorial uses its id.
    EXPECT_EQ(site.chapterPageUrl(*site.chapterByNumber(3)), "https://site/tutoriais.html#cap-03");
    EXPECT_EQ(site.chapterPageUrl(*site.chapterByNumber(10)), "https://site/tutoriais.html#cap-10");
    EXPECT_EQ(site.chapterPageUrl(site.fullTutorial()), "https://site/tutoriais.html#completo");

    // Only the endings are checked, so the site can move without touching this test.
    EXPECT_TRUE(catalog().videosBaseUrl().endsWith("/videos/"));
    EXPECT_TRUE(catalog().tutorialsPageUrl().endsWith("/tutoriais.html"));
}

TEST(TutorialCatalog, Formats)
{
    // Minutes are padded only once there are hours: 3599 s is 59:59, 3600 s is 1:00:00, and 3723 s
    // is 3600 + 2 × 60 + 3, so 1:02:03.
    const std::pair<int, const char *> durations[] = {
        {0, "0:00"}, {11, "0:11"}, {98, "1:38"}, {1806, "30:06"}, {3599, "59:59"}, {3600, "1:00:00"}, {3723, "1:02:03"},
    };
    for (const auto &[seconds, text] : durations)
        EXPECT_EQ(TutorialCatalog::formatDuration(seconds), text) << seconds;
    EXPECT_EQ(TutorialCatalog::formatSize(5.0), "5,0 MB");
    EXPECT_EQ(TutorialCatalog::formatSize(62.9), "62,9 MB");
    EXPECT_EQ(tutorialFormatFolder(TutorialFormat::horizontal), "horizontal");
    EXPECT_EQ(tutorialFormatLabel(TutorialFormat::vertical), "Vertical");
}

} // namespace
} // namespace paginor
