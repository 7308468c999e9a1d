#pragma once

#include "domain/entities/document_page.h"
#include "domain/entities/page_edits.h"
#include "presentation/providers/page_image_provider.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace paginor {

// The state of the book split screen: where the fold line stands (always through
// BookSplitRules), the detection that places it, the drag and the accessible steps that move
// it, and the split itself. The detection and the split are the caller's operations; the
// screen never touches the document. It answers through `finished`: true after a split,
// false on "Cancelar".
class BookSplitViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page editor for the page to split.")
    Q_PROPERTY(bool hasGutter READ hasGutter NOTIFY changed)
    Q_PROPERTY(double gutter READ gutterOrFallback NOTIFY changed)
    Q_PROPERTY(bool splitting READ splitting NOTIFY changed)
    Q_PROPERTY(bool canSplit READ canSplit NOTIFY changed)
    Q_PROPERTY(QString valueText READ valueText NOTIFY changed)
    // The line as a whole percentage of the page's width, and the range it moves in.
    Q_PROPERTY(int percent READ percent NOTIFY changed)
    Q_PROPERTY(int minPercent READ minPercent CONSTANT)
    Q_PROPERTY(int maxPercent READ maxPercent CONSTANT)
    Q_PROPERTY(QString increasedValueText READ increasedValueText NOTIFY changed)
    Q_PROPERTY(QString decreasedValueText READ decreasedValueText NOTIFY changed)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY changed)
    Q_PROPERTY(QSizeF pageSize READ pageSize NOTIFY changed)

public:
    // The detected fold as a fraction of the page's width.
    using FindGutter = std::function<QCoro::Task<double>()>;
    // Splits at the fraction provided the page still has the expected edits; true when done.
    using Split = std::function<QCoro::Task<bool>(double fraction, PageEdits expected)>;

    // The kind under which the page's cached rendering is offered to the screen.
    static inline const QString kImageKind = QStringLiteral("split");

    // `images` serves the page's cached rendering; without it the page shows from its file.
    BookSplitViewState(DocumentPage page, FindGutter findGutter, Split onSplit, PageImageProvider *images = nullptr,
                       QObject *parent = nullptr);
    ~BookSplitViewState() override;

    const DocumentPage &page() const { return page_; }
    // The page editor hands in the page again on every change of the document; a page whose
    // edits or image path differ counts as another page and is detected anew.
    void setPage(const DocumentPage &page);

    bool hasGutter() const { return gutter_.has_value(); }
    std::optional<double> gutter() const { return gutter_; }
    double gutterOrFallback() const;
    bool splitting() const { return splitting_; }
    bool canSplit() const { return gutter_ && !splitting_ && shown_; }
    QString valueText() const;
    int percent() const;
    static int minPercent();
    static int maxPercent();
    QString increasedValueText() const;
    QString decreasedValueText() const;
    QUrl imageSource() const { return imageSource_; }
    QSizeF pageSize() const;

    // The page's stored size fitted into the box, centred.
    Q_INVOKABLE QRectF imageRectIn(QSizeF box) const;

    Q_INVOKABLE void beginDrag();
    // A horizontal movement of the pointer over an image rectangle `rectWidth` wide.
    Q_INVOKABLE void dragBy(double dx, double rectWidth);
    // A position set by assistive technology, as a percentage of the page's width.
    Q_INVOKABLE void setPercent(double percent);
    Q_INVOKABLE void increase();
    Q_INVOKABLE void decrease();
    Q_INVOKABLE void split();
    // "Cancelar" and the back action: refused while a split runs.
    Q_INVOKABLE bool cancel();
    // The screen went away (its last call): late results are dropped from now on.
    Q_INVOKABLE void dismiss();
    // The opener is done with the state: it goes once its screen has gone, at once when it
    // has, so the screen reads it through its last frames (its way out, a closing window).
    void releaseWhenDismissed();

signals:
    void changed();
    void finished(bool split);

private:
    QCoro::Task<void> loadGutter();
    QCoro::Task<void> runSplit();
    void set(double fraction);
    void publishImage();

    DocumentPage page_;
    FindGutter findGutter_;
    Split onSplit_;
    QPointer<PageImageProvider> images_;
    std::optional<double> gutter_;
    bool splitting_ = false;
    bool shown_ = true;
    bool dismissed_ = false;
    bool releaseOnDismiss_ = false;
    double dragValue_ = 0;
    int loadGeneration_ = 0;
    QUrl imageSource_;
};

} // namespace paginor
