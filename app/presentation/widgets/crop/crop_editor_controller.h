#pragma once

#include "domain/entities/crop_mode.h"
#include "domain/entities/crop_quad.h"
#include "domain/entities/page_edits.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace paginor {

// The model of one page's crop review: the quadrilateral being adjusted, its mode, the detected
// quadrilateral, the quarter turns added during the review and the drag in progress. It knows
// nothing of the document or the picture; the page editor owns it and turns `applyTo` into the
// page's new edits. Positions handed in are display pixels relative to the image rectangle's
// top-left corner; the quadrilaterals are unit image coordinates.
class CropEditorController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page editor from a page's edits.")
    Q_PROPERTY(Mode mode READ modeForView NOTIFY changed)
    Q_PROPERTY(bool hasAutoQuad READ hasAutoQuad NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
    Q_PROPERTY(bool isInvalid READ isInvalid NOTIFY changed)
    Q_PROPERTY(bool dragging READ isDragging NOTIFY changed)
    Q_PROPERTY(int activeCorner READ activeCornerIndex NOTIFY changed)
    Q_PROPERTY(int activeEdge READ activeEdgeIndex NOTIFY changed)
    Q_PROPERTY(int rotation READ rotation NOTIFY changed)
    Q_PROPERTY(QSizeF displaySize READ displaySize NOTIFY changed)
    Q_PROPERTY(QVariantList quadPoints READ quadPoints NOTIFY changed)

public:
    // The crop modes as the screens compare and pass them: each is the CropMode of its name.
    enum class Mode {
        Auto = int(CropMode::automatic),
        Full = int(CropMode::full),
        Custom = int(CropMode::custom),
    };
    Q_ENUM(Mode)
    static_assert(kCropModes.size() == 3, "every CropMode needs its Mode");

    // Grab radii around a corner and an edge midpoint, in display pixels.
    static constexpr double kCornerRadius = 28.0;
    static constexpr double kEdgeRadius = 24.0;
    // A keyboard or assistive step: a fiftieth of the image's width or height.
    static constexpr double kNudgeStep = 0.02;
    // Invalid-crop warnings closer together than this are swallowed.
    static constexpr std::int64_t kWarningIntervalMicros = 1'200'000;

    // What a touch at a position would grab; at most one of the two is set.
    struct Grab
    {
        std::optional<int> corner;
        std::optional<int> edge;
        bool any() const { return corner || edge; }
    };

    CropEditorController(std::optional<CropQuad> autoQuad, std::optional<CropQuad> quad, CropMode mode,
                         QObject *parent = nullptr);

    const std::optional<CropQuad> &autoQuad() const { return autoQuad_; }
    const CropQuad &quad() const { return quad_; }
    CropMode mode() const { return mode_; }
    Mode modeForView() const { return Mode(mode_); }
    bool hasAutoQuad() const { return autoQuad_.has_value(); }
    QSizeF displaySize() const { return displaySize_; }
    bool hasDisplaySize() const;
    int rotation() const { return rotation_; }
    std::optional<int> activeCorner() const { return activeCorner_; }
    std::optional<int> activeEdge() const { return activeEdge_; }
    // -1 when none, for QML.
    int activeCornerIndex() const { return activeCorner_.value_or(-1); }
    int activeEdgeIndex() const { return activeEdge_.value_or(-1); }
    bool isDragging() const { return activeCorner_ || activeEdge_; }
    bool isInvalid() const { return isInvalid_; }
    // True before the first layout (nothing to measure the crop against yet).
    bool canApply() const;
    // The dragged corner's position; none without a corner drag.
    std::optional<QPointF> activePoint() const;
    // The corners as [x0, y0, ... x3, y3].
    QVariantList quadPoints() const;

    void setDisplaySize(QSizeF size);
    void selectMode(CropMode mode);
    // The same for QML (a Mode value); a number no mode has changes nothing.
    Q_INVOKABLE void selectMode(int mode);

    // The corner or edge a touch at `position` would take (nothing before the first layout).
    Grab hitTest(QPointF position) const;
    Q_INVOKABLE bool startDrag(QPointF position);
    Q_INVOKABLE void updateDrag(QPointF delta);
    Q_INVOKABLE bool endDrag();
    // `nowMicros` from a monotonic clock.
    bool shouldWarn(std::int64_t nowMicros);

    Q_INVOKABLE bool nudgeCorner(int index, QPointF direction);
    Q_INVOKABLE bool nudgeEdge(int index, QPointF direction);
    Q_INVOKABLE void rotate90();

    PageEdits applyTo(const PageEdits &edits) const;
    // What `applyTo` does now, kept apart from this controller: the session may run it after
    // the controller is gone.
    std::function<PageEdits(const PageEdits &)> applyTransform() const;
    // The detected quadrilateral in auto mode, or the full page when nothing was detected.
    static PageEdits acceptDetection(const PageEdits &edits);

signals:
    void changed();

private:
    bool isValid(const CropQuad &quad) const;
    bool nudge(const CropQuad &candidate);

    std::optional<CropQuad> autoQuad_;
    CropQuad quad_;
    CropMode mode_;
    QSizeF displaySize_{0, 0};
    int rotation_ = 0;
    std::optional<int> activeCorner_;
    std::optional<int> activeEdge_;
    std::optional<CropQuad> dragStartQuad_;
    std::optional<CropMode> dragStartMode_;
    QPointF dragDelta_{0, 0};
    std::optional<CropQuad> lastValidQuad_;
    bool isInvalid_ = false;
    std::optional<std::int64_t> lastWarning_;
};

} // namespace paginor
