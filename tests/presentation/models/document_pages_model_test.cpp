/*
 * Checks that the page model reaches a new list of pages through row signals instead of a reset,
 * and that a changed picture gets a new address. Pages mostly carry one-letter ids, which lets a
 * whole list be written and read back as a short string. The signal counter starts at zero when it
 * is created, so where it stands decides whether the first fill is counted. The last test drives
 * the model through a session, where import, rotation and undo change the pages and the model has
 * to follow.
 */
#include "presentation/models/document_pages_model.h"
#include "presentation/providers/page_image_provider.h"
#include "presentation/providers/session_fixture.h"

#include <QAbstractItemModelTester>

namespace paginor::test {
namespace {

// The bytes are joined with the id, so pages differ by id, and page("b", "new") differs from
// page("b") by its pictures alone: "newb" against "jpegb", and "tnewb" against "tjpegb" for the
// thumbnail.
DocumentPage page(const QString &id, const QByteArray &bytes = "jpeg")
{
    return DocumentPage(id, QStringLiteral("/o/") + id + QStringLiteral(".jpg"), 10, 20, PageSource::gallery, 4, 4,
                        {.imageBytes = bytes + id.toUtf8(), .thumbnailBytes = "t" + bytes + id.toUtf8()});
}

QList<DocumentPage> pagesOf(const QString &ids)
{
    QList<DocumentPage> pages;
    for (const QChar id : ids)
        pages.append(page(QString(id)));
    return pages;
}

QString idsOf(const DocumentPagesModel &model)
{
    QString ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids += model.data(model.index(row), DocumentPagesModel::PageIdRole).toString();
    return ids;
}

// Counts what a view sees of the model's changes.
struct ModelEvents
{
    // The lambdas capture this without a context object, so the connections are not cut when the
    // counter goes: it has to outlive every later change of the model.
    explicit ModelEvents(QAbstractItemModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this] { ++inserts; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this] { ++removals; });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, [this] { ++moves; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this] { ++changes; });
    }
    int resets = 0, inserts = 0, removals = 0, moves = 0, changes = 0;
};

TEST(DocumentPagesModel, FollowsAnyNewOrderRowByRow)
{
    struct Case
    {
        const char *from;
        const char *to;
    };
    // The pairs mix several kinds of steps: "abcde" to "cxad" loses b and e, gains x and brings c
    // before a, while "abcd" to "dcba" changes the order alone.
    for (const Case &c : {Case{"", "abc"}, Case{"abc", ""}, Case{"abcd", "dcba"}, Case{"abcde", "cxad"},
                          Case{"abc", "abxc"}, Case{"abcdef", "fbdz"}, Case{"ab", "ba"}}) {
        DocumentPagesModel model;
        // Attached before the first fill, so that fill is checked too; an inconsistent signal
        // stops the run.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.reset(pagesOf(QString::fromLatin1(c.from)));
        ModelEvents events(model);
        model.update(pagesOf(QString::fromLatin1(c.to)));
        EXPECT_EQ(idsOf(model), QString::fromLatin1(c.to)) << c.from << " -> " << c.to;
        EXPECT_EQ(events.resets, 0);
        EXPECT_EQ(model.count(), int(qstrlen(c.to)));
    }
}

TEST(DocumentPagesModel, ChangedPageGetsANewPictureRevision)
{
    PageImageProvider images;
    DocumentPagesModel model;
    model.setImageProvider(&images);
    const QList<DocumentPage> pages = pagesOf(QStringLiteral("ab"));
    model.reset(pages);
    const QString before = model.data(model.index(1), DocumentPagesModel::ThumbnailSourceRole).toString();
    EXPECT_TRUE(before.startsWith(QStringLiteral("image://pages/b/thumbnail?rev="))) << before.toStdString();
    EXPECT_TRUE(model.data(model.index(1), DocumentPagesModel::ImageSourceRole).toString().contains("/rendered?rev="));

    ModelEvents events(model);
    model.update({pages[0], page("b", "new")});
    EXPECT_EQ(events.changes, 1);
    EXPECT_NE(model.data(model.index(1), DocumentPagesModel::ThumbnailSourceRole).toString(), before);
    // Dropping b from the list also drops its revision in the provider, which then answers 0.
    model.update({pages[0]});
    EXPECT_EQ(images.revision(QStringLiteral("b"), DocumentPagesModel::kThumbnailKind), 0);

    model.setRenderingIds({QStringLiteral("a")});
    EXPECT_TRUE(model.data(model.index(0), DocumentPagesModel::RenderingRole).toBool());
    // One change for the new picture of b and one for the rendering flag of a; the removal in
    // between is not a data change.
    EXPECT_EQ(events.changes, 2);
}

TEST(DocumentPagesModel, ShowsEachPageSizeInMegabytes)
{
    DocumentPagesModel model;
    model.reset({DocumentPage(QStringLiteral("a"), QStringLiteral("/o/a.jpg"), 10, 20, PageSource::gallery, 4, 1572864,
                              {.imageBytes = "jpeg"})});
    // 1572864 bytes are 1.5 * 1024 * 1024, so a megabyte is counted in binary units.
    EXPECT_EQ(model.data(model.index(0), DocumentPagesModel::SizeTextRole).toString(), QStringLiteral("1.5 MB"));
}

using SessionModel = SessionTest;

TEST_F(SessionModel, ImportEditAndUndoNeverResetTheRows)
{
    PageImageProvider images;
    DocumentPagesModel &model = *session_->pagesModel();
    model.setImageProvider(&images);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ModelEvents events(model);

    addPages(2);
    run(session_->addPages({QStringLiteral("x.jpg")}, PageSource::gallery, 0));
    EXPECT_EQ(events.inserts, 3);
    const QString first = session_->pages()[0].id();
    EXPECT_EQ(model.data(model.index(0), DocumentPagesModel::PageIdRole).toString(), first);
    const QString thumbnail = model.data(model.index(1), DocumentPagesModel::ThumbnailSourceRole).toString();

    run(session_->rotatePages({1}));
    EXPECT_NE(model.data(model.index(1), DocumentPagesModel::ThumbnailSourceRole).toString(), thumbnail);
    // The first undo takes back the rotation, the second the last import, so three rows become two
    // with a single removal.
    session_->undo();
    session_->undo();
    EXPECT_EQ(model.count(), 2);
    EXPECT_EQ(events.removals, 1);
    EXPECT_EQ(events.resets, 0);
    for (int row = 0; row < model.count(); ++row)
        EXPECT_EQ(model.data(model.index(row), DocumentPagesModel::PageIdRole).toString(), session_->pages()[row].id());

    // Listeners read the model in step with the pages inside the notification.
    int mismatches = 0;
    QObject::connect(session_.get(), &DocumentProvider::changed, [&] {
        if (model.count() != session_->pageCount())
            ++mismatches;
    });
    addPages(2);
    EXPECT_EQ(mismatches, 0);

    // A different document replaces the rows.
    session_->clearDocument();
    EXPECT_EQ(events.resets, 1);
    EXPECT_EQ(model.count(), 0);
}

} // namespace
} // namespace paginor::test
