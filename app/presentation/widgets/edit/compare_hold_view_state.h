#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "presentation/widgets/common/announcer.h"

#include <functional>
#include <optional>

namespace paginor {

class DocumentPage;
class PageImageProvider;

// Hold to compare: while a press on the page is held, the page without its filter and
// adjustments is shown. The comparison picture is loaded on the first press and kept while
// `compareKey` (photo, rotation and crop, compared by value) stays the same; a release never
// cancels a running load, whose picture then serves the next press.
class CompareHoldViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pageId READ pageId WRITE setPageId NOTIFY inputsChanged)
    Q_PROPERTY(QVariant compareKey READ compareKey WRITE setCompareKey NOTIFY inputsChanged)
    Q_PROPERTY(bool showHint READ showHint WRITE setShowHint NOTIFY inputsChanged)
    // Answers the picture's encoded bytes, or null (directly or through a promise).
    Q_PROPERTY(QJSValue loadOriginal READ loadOriginalScript WRITE setLoadOriginalScript NOTIFY inputsChanged)
    // Where the picture is handed to the screens (a PageImageProvider); none hands it nowhere.
    Q_PROPERTY(QObject *pageImages READ pageImagesObject WRITE setPageImagesObject NOTIFY inputsChanged)
    // Told "Original" each time the caption comes to show: a screen reader's user hears the
    // comparison begin, which the picture alone shows.
    Q_PROPERTY(paginor::Announcer *announcer READ announcer WRITE setAnnouncer NOTIFY inputsChanged)

    Q_PROPERTY(bool pressed READ pressed NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY changed)
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY changed)
    // Set by the view: the picture at `imageSource` is decoded and can be drawn.
    Q_PROPERTY(bool pictureReady READ pictureReady WRITE setPictureReady NOTIFY changed)
    Q_PROPERTY(bool showCover READ showCover NOTIFY changed)
    Q_PROPERTY(bool showPicture READ showPicture NOTIFY changed)
    Q_PROPERTY(bool showSpinner READ showSpinner NOTIFY changed)
    Q_PROPERTY(bool showCaption READ showCaption NOTIFY changed)
    Q_PROPERTY(bool showHintBadge READ showHintBadge NOTIFY changed)

public:
    using Loader = std::function<QCoro::Task<std::optional<QByteArray>>()>;

    static inline const QString kImageKind = QStringLiteral("compare");
    static inline const QString kCaption = QStringLiteral("Original");

    explicit CompareHoldViewState(QObject *parent = nullptr);
    ~CompareHoldViewState() override;

    // The key of a page's comparison picture: its photo, rotation and effective crop.
    static QVariant compareKeyFor(const DocumentPage &page);

    QString pageId() const { return pageId_; }
    void setPageId(const QString &pageId);
    QVariant compareKey() const { return compareKey_; }
    void setCompareKey(const QVariant &key);
    bool showHint() const { return showHint_; }
    void setShowHint(bool show);
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    QJSValue loadOriginalScript() const { return loadOriginalScript_; }
    void setLoadOriginalScript(const QJSValue &function);
    // Where the picture is handed to the screens; none hands it nowhere.
    void setImageProvider(PageImageProvider *images);
    QObject *pageImagesObject() const;
    void setPageImagesObject(QObject *images);
    Announcer *announcer() const { return announcer_; }
    void setAnnouncer(Announcer *announcer);

    bool pressed() const { return pressed_; }
    bool loading() const { return loading_; }
    bool hasImage() const { return image_.has_value(); }
    int generation() const { return generation_; }
    const std::optional<QByteArray> &image() const { return image_; }
    QString imageSource() const { return imageSource_; }
    bool pictureReady() const { return pictureReady_; }
    void setPictureReady(bool ready);
    // The comparison picture can be drawn: loaded and decoded.
    bool pictureShown() const { return hasImage() && pictureReady_; }
    // While held, the edited page stays in sight with a spinner until the comparison picture
    // can be drawn; then the picture covers it (on black, fitted) under the caption
    // "Original". So the caption never labels the edited page, and no empty black frame
    // stands in for the picture while it loads or decodes.
    bool showCover() const { return pressed_ && pictureShown(); }
    // The picture is laid out (and so decoded) as soon as it is there, drawn only under the cover.
    bool showPicture() const { return pressed_ && hasImage(); }
    bool showSpinner() const { return pressed_ && (loading_ || (hasImage() && !pictureReady_)); }
    bool showCaption() const { return showCover(); }
    bool showHintBadge() const { return showHint_ && !hintDismissed_; }

    // The hold began: `held` is emitted, then the picture is shown or loaded.
    Q_INVOKABLE void start();
    // The hold ended or was cancelled.
    Q_INVOKABLE void end();
    // The view closed: a load still running changes nothing, the picture is released.
    Q_INVOKABLE void close();

signals:
    void inputsChanged();
    void changed();
    // Every press, before anything else.
    void held();

private:
    QCoro::Task<void> load();
    void setImage(std::optional<QByteArray> image);
    PageImageProvider *images() const;
    void followCaption();

    QString pageId_;
    QVariant compareKey_;
    bool showHint_ = false;
    Loader loader_;
    QJSValue loadOriginalScript_;
    QPointer<PageImageProvider> images_;
    QPointer<Announcer> announcer_;
    bool captionShown_ = false;

    std::optional<QByteArray> image_;
    QString imageSource_;
    bool pictureReady_ = false;
    bool pressed_ = false;
    bool loading_ = false;
    bool hintDismissed_ = false;
    bool closed_ = false;
    int generation_ = 0;
};

} // namespace paginor
