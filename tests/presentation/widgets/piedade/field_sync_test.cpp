#include "presentation/widgets/piedade/field_sync.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

namespace paginor {
namespace {

// Stands for a text input: its text and cursor as plain properties.
class FakeInput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(int cursorPosition MEMBER cursorPosition)

public:
    QString text;
    int cursorPosition = 0;

    // The user types: the field changes, then the batch hears of it.
    void type(FieldSync &sync, const QString &typed, const std::function<QString(QString)> &batch)
    {
        text = typed;
        cursorPosition = int(typed.size());
        sync.typed();
        sync.setValue(batch(typed));
    }
};

QString normalised(const QString &typed)
{
    return typed.isEmpty() ? QString() : typed.rightJustified(6, QLatin1Char('0'));
}

class FieldSyncTest : public ::testing::Test
{
protected:
    FieldSyncTest()
    {
        sync.setValue(QStringLiteral("000777"));
        sync.setField(&input);
    }

    FakeInput input;
    FieldSync sync;
};

TEST_F(FieldSyncTest, StartsFromTheItemsValue)
{
    EXPECT_EQ(input.text, QStringLiteral("000777"));
}

TEST_F(FieldSyncTest, TypingKeepsTheTextAndLeavingTheFieldShowsTheBatchsValue)
{
    input.type(sync, QStringLiteral("12"), normalised);
    input.type(sync, QStringLiteral("1234"), normalised);
    EXPECT_EQ(input.text, QStringLiteral("1234"));
    EXPECT_EQ(sync.value(), QStringLiteral("001234"));

    sync.frameDrawn();
    EXPECT_FALSE(sync.typing());
    sync.focusChanged(true);
    EXPECT_EQ(input.text, QStringLiteral("1234"));
    sync.focusChanged(false);
    EXPECT_EQ(input.text, QStringLiteral("001234"));
    EXPECT_EQ(input.cursorPosition, 6);
}

TEST_F(FieldSyncTest, AChangeFromElsewhereReplacesTheTextWithTheCursorAtTheEnd)
{
    input.cursorPosition = 2;
    sync.setValue(QStringLiteral("123456"));
    EXPECT_EQ(input.text, QStringLiteral("123456"));
    EXPECT_EQ(input.cursorPosition, 6);

    sync.setValue(QString());
    EXPECT_EQ(input.text, QString());
    EXPECT_EQ(input.cursorPosition, 0);
}

TEST_F(FieldSyncTest, OnlyTheEchoOfAKeystrokeIsHeldBack)
{
    // The batch does not answer this keystroke (the value stays): after the frame, a later
    // change from elsewhere shows again.
    input.text = QStringLiteral("0007770");
    sync.typed();
    EXPECT_TRUE(sync.typing());
    sync.frameDrawn();
    EXPECT_FALSE(sync.typing());
    sync.setValue(QStringLiteral("999999"));
    EXPECT_EQ(input.text, QStringLiteral("999999"));

    // An item update that answers a keystroke clears the flag without touching the text.
    input.type(sync, QStringLiteral("5"), normalised);
    EXPECT_FALSE(sync.typing());
    EXPECT_EQ(input.text, QStringLiteral("5"));
    sync.setValue(QStringLiteral("000006"));
    EXPECT_EQ(input.text, QStringLiteral("000006"));
}

TEST_F(FieldSyncTest, AGoneFieldIsLeftAlone)
{
    {
        FakeInput shortLived;
        sync.setField(&shortLived);
    }
    sync.setValue(QStringLiteral("1"));
    sync.focusChanged(false);
    EXPECT_EQ(sync.field(), nullptr);
}

} // namespace
} // namespace paginor

#include "field_sync_test.moc"
