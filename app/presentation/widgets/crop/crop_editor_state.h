#pragma once

#include "domain/entities/crop_quad.h"
#include "presentation/widgets/common/announcer.h"
#include "presentation/widgets/common/haptic_feedback.h"
#include "presentation/widgets/common/transient_message_queue.h"
#include "presentation/widgets/crop/crop_editor_controller.h"
#include "presentation/widgets/crop/quad_frame.h"

#include <QByteArray>
#include <QColor>
#include <QEasingCurve>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QVariantAnimation>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <array>
#include <chrono>
#include <optional>

namespace paginor {

// The state behind the crop canvas: decodes the crop source off the user-interface thread,
// fits it into the canvas, feeds the canvas's pointer and keyboard input to the controller,
// animates every change of the quadrilateral that does not come from a pointer, decides where
// the magnifier lens sits, and describes the eight accessible handles.
class CropEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(paginor::CropEditorController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QByteArray imageBytes READ imageBytes WRITE setImageBytes NOTIFY imageChanged)
    // Raised by the owner with every new crop source, so equal bytes can still be redecoded.
    Q_PROPERTY(int imageRevision READ imageRevision WRITE setImageRevision NOTIFY imageChanged)
    Q_PROPERTY(QSizeF boxSize READ boxSize WRITE setBoxSize NOTIFY layoutChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY frameChanged)
    Q_PROPERTY(QColor errorColor READ errorColor WRITE setErrorColor NOTIFY frameChanged)
    Q_PROPERTY(
        paginor::TransientMessageQueue *messageQueue READ messageQueue WRITE setMessageQueue NOTIFY servicesChanged)
    Q_PROPERTY(paginor::HapticFeedback *haptics READ haptics WRITE setHaptics NOTIFY servicesChanged)
    Q_PROPERTY(paginor::Announcer *announcer READ announcer WRITE setAnnouncer NOTIFY servicesChanged)

    Q_PROPERTY(bool imageReady READ imageReady NOTIFY imageChanged)
    Q_PROPERTY(bool decodeFailed READ decodeFailed NOTIFY imageChanged)
    Q_PROPERTY(QImage image READ image NOTIFY imageChanged)
    Q_PROPERTY(QRectF imageRect READ imageRect NOTIFY layoutChanged)
    Q_PROPERTY(QColor frameColor READ frameColor NOTIFY frameChanged)
    Q_PROPERTY(QVariantList displayedPoints READ displayedPoints NOTIFY frameChanged)
    Q_PROPERTY(bool lensVisible READ lensVisible NOTIFY lensChanged)
    Q_PROPERTY(bool lensOnRight READ lensOnRight NOTIFY lensChanged)
    Q_PROPERTY(QPointF lensFocus READ lensFocus NOTIFY lensChanged)
    Q_PROPERTY(QVariantList handles READ handles NOTIFY handlesChanged)

public:
    static constexpr double kInset = 16.0;
    static constexpr int kAnimationMs = 200;
    static constexpr double kHandleSize = 48.0;
    // The lens changes sides only once the corner is this fraction of the width past the middle.
    static constexpr double kLensHysteresis = 0.1;
    static constexpr std::chrono::milliseconds kWarningDuration{4000};
    static inline const QString kInvalidCropMessage = QStringLiteral("Recorte inválido — ajuste os cantos");
    static inline const QString kAreaLabel =
        QStringLiteral("Área de recorte. Arraste os cantos ou as bordas para ajustar.");
    static inline const QString kHandleHint =
        QStringLiteral("Aumente para ampliar o recorte ou diminua para reduzi-lo");
    static inline const QString kRefusedMove = QStringLiteral("não é possível mover nessa direção");

    // What a change of the crop mode made on the canvas (a drag or a key move of a handle)
    // says: "Recorte: Personalizado". A mode chosen by its segment is said by the segment.
    static QString modeAnnouncement(CropMode mode);

    explicit CropEditorState(QObject *parent = nullptr);
    ~CropEditorState() override;

    // The box inset by 16 on every side, then the largest rectangle of the image's aspect ratio
    // centred in it; an empty rectangle at the inset's corner when nothing fits.
    static QRectF fitRect(QSizeF imageSize, QSizeF boxSize);
    // "25% da esquerda, 40% do topo", either part alone when only one axis is asked for.
    static QString positionValue(QPointF point, bool horizontal, bool vertical);
    // Ease-out, cubic-bezier(0, 0, 0.58, 1).
    static QEasingCurve easeOut();

    CropEditorController *controller() const { return controller_; }
    void setController(CropEditorController *controller);
    QByteArray imageBytes() const { return imageBytes_; }
    void setImageBytes(const QByteArray &bytes);
    int imageRevision() const { return imageRevision_; }
    void setImageRevision(int revision);
    QSizeF boxSize() const { return boxSize_; }
    void setBoxSize(QSizeF size);
    QColor primaryColor() const { return primaryColor_; }
    void setPrimaryColor(const QColor &color);
    QColor errorColor() const { return errorColor_; }
    void setErrorColor(const QColor &color);
    TransientMessageQueue *messageQueue() const { return messageQueue_; }
    void setMessageQueue(TransientMessageQueue *queue);
    HapticFeedback *haptics() const { return haptics_; }
    void setHaptics(HapticFeedback *haptics);
    Announcer *announcer() const { return announcer_; }
    void setAnnouncer(Announcer *announcer);

    bool imageReady() const { return !image_.isNull(); }
    bool decodeFailed() const { return decodeFailed_; }
    const QImage &image() const { return image_; }
    QRectF imageRect() const { return imageRect_; }
    QColor frameColor() const;
    // The quadrilateral shown now: the controller's, or on its way there.
    CropQuad displayedQuad() const;
    QuadFrame quadFrame() const;
    // The displayed quadrilateral as [x0, y0, ... x3, y3].
    QVariantList displayedPoints() const;
    bool lensVisible() const { return lensFocus_.has_value(); }
    bool lensOnRight() const { return lensOnRight_.value_or(true); }
    QPointF lensFocus() const { return lensFocus_.value_or(QPointF()); }
    QVariantList handles() const { return handles_; }
    // The animation's clock, running 0 to 1 over 200 ms; the curve is applied on top.
    QVariantAnimation *clock() { return &clock_; }
    bool animating() const { return animationStart_.has_value(); }

    // Pointer input, in canvas pixels. `press` grabs what lies under the press point.
    Q_INVOKABLE bool press(QPointF canvasPoint);
    Q_INVOKABLE void drag(QPointF delta);
    Q_INVOKABLE void release();
    // The cursor over a point: a resize cursor where a press would grab something.
    Q_INVOKABLE int cursorAt(QPointF canvasPoint) const;
    // Which handle a press at the point would grab (0-3 corners, 4-7 edges), -1 for none.
    Q_INVOKABLE int handleAt(QPointF canvasPoint) const;

    // Accessible handles: node 0-3 the corners, 4-7 the edges. Each answers the announcement.
    Q_INVOKABLE QString increase(int node);
    Q_INVOKABLE QString decrease(int node);
    // One of the node's own moves (an arrow key); empty when the node has no such move.
    Q_INVOKABLE QString moveHandle(int node, int dx, int dy);

signals:
    void controllerChanged();
    void imageChanged();
    void layoutChanged();
    void frameChanged();
    void lensChanged();
    void handlesChanged();
    void servicesChanged();

private:
    void onControllerChanged();
    void scheduleDecode();
    QCoro::Task<void> decode();
    void relayout();
    void scheduleDisplaySize();
    void updateLens();
    void rebuildHandles();
    QString move(int node, QPointF direction);
    void warnInvalidCrop();
    void announceModeChangeFrom(CropMode before);

    QPointer<CropEditorController> controller_;
    QMetaObject::Connection subscription_;
    QByteArray imageBytes_;
    int imageRevision_ = 0;
    bool decodeScheduled_ = false;
    int decodeGeneration_ = 0;
    QImage image_;
    bool decodeFailed_ = false;
    QSizeF boxSize_{0, 0};
    QRectF imageRect_;
    bool displaySizeScheduled_ = false;
    QColor primaryColor_{0x1e, 0x6b, 0x52};
    QColor errorColor_{0xba, 0x1a, 0x1a};
    QPointer<TransientMessageQueue> messageQueue_;
    QPointer<HapticFeedback> haptics_;
    QPointer<Announcer> announcer_;
    // The mode as the drag under way began.
    CropMode modeAtPress_ = CropMode::automatic;

    QVariantAnimation clock_;
    CropQuad target_;
    int rotation_ = 0;
    std::optional<CropQuad> animationStart_;
    QEasingCurve curve_;
    bool snapBack_ = false;

    std::optional<bool> lensOnRight_;
    std::optional<QPointF> lensFocus_;
    QVariantList handles_;
    // Which axis each corner's value follows: the one it last moved along (across first).
    std::array<bool, 4> cornerAlongY_{};
};

} // namespace paginor
