#pragma once

#include "domain/entities/document_page.h"
#include "presentation/widgets/edit/edit_tool.h"
#include "presentation/widgets/edit/filter_preview_cache.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace paginor {

// What the edit mode view keeps while it is shown: the tool panel chosen, whether a
// hold-to-compare press happened, whether the page is zoomed, and the filter pictures of the
// pages it showed. A trip to the crop review and back makes a fresh one. The page shown and
// the preview loader come from the page editor; the view owns no document data.
class EditModeViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(paginor::EditTools::EditTool tool READ tool NOTIFY changed)
    Q_PROPERTY(bool compareHintShown READ compareHintShown NOTIFY changed)
    Q_PROPERTY(bool zoomed READ zoomed NOTIFY changed)
    // What the filter strip shows: null while loading, an empty map after a failure,
    // otherwise filter name -> picture source.
    Q_PROPERTY(QVariant previews READ previews NOTIFY previewsChanged)
    // Where its pictures (filter previews, comparison pictures) are served from; none serves
    // none.
    Q_PROPERTY(QObject *pageImages READ pageImagesObject NOTIFY pageImagesChanged)

public:
    // Scales up to this count as not zoomed.
    static constexpr double kZoomThreshold = 1.01;
    // Estimates above this many MiB are shown in the warning colour.
    static constexpr double kSizeWarningMB = 9.9;

    // "Total: 9.9 MB": one decimal with a point.
    Q_INVOKABLE static QString sizeText(double megabytes);
    // Strictly above the limit, also when the text reads the limit (9.94).
    Q_INVOKABLE static bool sizeWarns(double megabytes) { return megabytes > kSizeWarningMB; }
    // "3 de 12".
    Q_INVOKABLE static QString pageTitle(int index, int count);

    explicit EditModeViewState(QObject *parent = nullptr);
    ~EditModeViewState() override;

    EditTool tool() const { return tool_; }
    bool compareHintShown() const { return compareHintShown_; }
    bool zoomed() const { return zoomed_; }
    QVariant previews() const;
    FilterPreviewCache &previewCache() { return cache_; }

    void setPreviewLoader(FilterPreviewCache::Loader loader) { cache_.setLoader(std::move(loader)); }
    void setPageImages(PageImageProvider *images);
    QObject *pageImagesObject() const;
    // The page shown (none when the index is not a page); previews are asked for when needed.
    void setCurrentPage(int index, std::optional<DocumentPage> page);

    void selectTool(EditTool tool);
    // The same for QML (an EditTools value); a number no tool has changes nothing.
    Q_INVOKABLE void selectTool(int tool);
    // A hold-to-compare press began somewhere in the view.
    Q_INVOKABLE void markHold();
    // The largest scale of the shown page's zoom.
    Q_INVOKABLE void setZoomScale(double scale);
    // The view went away: loads still running change nothing.
    Q_INVOKABLE void close();

signals:
    void changed();
    void previewsChanged();
    void pageImagesChanged();

private:
    void request();

    EditTool tool_ = EditTool::Filters;
    bool compareHintShown_ = false;
    bool zoomed_ = false;
    int currentIndex_ = -1;
    std::optional<DocumentPage> currentPage_;
    FilterPreviewCache cache_;
    QPointer<PageImageProvider> images_;
};

} // namespace paginor
