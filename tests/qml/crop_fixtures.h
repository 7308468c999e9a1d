#pragma once

#include "presentation/pages/edit/book_split_view_state.h"
#include "presentation/widgets/crop/crop_editor_controller.h"

#include <QByteArray>
#include <QObject>
#include <QPromise>
#include <QVariantList>

#include <deque>
#include <memory>

namespace paginor::test {

// Stand-ins the crop and book split screens are tested with: controllers built from plain
// lists, encoded pictures, and a book split state whose detection and split the test answers.
class CropFixtures : public QObject
{
    Q_OBJECT

public:
    explicit CropFixtures(QObject *parent = nullptr);
    ~CropFixtures() override;

    // `autoQuad` and `quad` are [x0, y0, ... x3, y3] or empty.
    Q_INVOKABLE paginor::CropEditorController *controller(const QVariantList &autoQuad, const QVariantList &quad,
                                                          paginor::CropEditorController::Mode mode);
    Q_INVOKABLE QByteArray png(int width, int height, const QString &color = QStringLiteral("white"));

    // With `cached` the page carries those bytes as its cached rendering, as a rendered page does.
    Q_INVOKABLE paginor::BookSplitViewState *splitState(int width, int height, const QByteArray &cached = {});
    Q_INVOKABLE void answerGutter(double fraction);
    Q_INVOKABLE void answerSplit(bool done);
    Q_INVOKABLE int pendingGutters() const { return int(gutters_.size()); }
    Q_INVOKABLE int splitCalls() const { return splitCalls_; }
    // What assistive technology finds on an item: its accessible name and the names of its
    // actions; and one of them run by its name, as a screen reader does.
    Q_INVOKABLE QString accessibleName(QObject *item) const;
    Q_INVOKABLE QStringList accessibleActions(QObject *item) const;
    Q_INVOKABLE QStringList accessibleKeys(QObject *item, const QString &action) const;
    Q_INVOKABLE bool runAccessibleAction(QObject *item, const QString &action) const;
    // Drops every object made so far.
    Q_INVOKABLE void reset();

private:
    std::deque<std::shared_ptr<QPromise<double>>> gutters_;
    std::deque<std::shared_ptr<QPromise<bool>>> splits_;
    int splitCalls_ = 0;
    QList<QObject *> made_;
};

} // namespace paginor::test
