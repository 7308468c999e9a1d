#pragma once

#include "presentation/widgets/home/split_groups.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace paginor {

// The state of the split dialog while it is open: the mode, each mode's own text, the
// delete box, and what they give (groups, the error under the field, the summary). Every
// opening makes a new one, so nothing carries over between openings.
class SplitPdfDialogController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pageCount READ pageCount WRITE setPageCount NOTIFY changed)
    // A SplitModes value, written by the screen as a plain number.
    Q_PROPERTY(int mode READ modeValue WRITE setModeValue NOTIFY changed)
    Q_PROPERTY(QString countText READ countText WRITE setCountText NOTIFY changed)
    Q_PROPERTY(QString rangesText READ rangesText WRITE setRangesText NOTIFY changed)
    Q_PROPERTY(bool deleteOriginal READ deleteOriginal WRITE setDeleteOriginal NOTIFY changed)
    Q_PROPERTY(QString pageCountText READ pageCountText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool canSplit READ canSplit NOTIFY changed)

public:
    explicit SplitPdfDialogController(QObject *parent = nullptr);

    int pageCount() const { return pageCount_; }
    void setPageCount(int count);
    SplitMode mode() const { return mode_; }
    void setMode(SplitMode mode);
    int modeValue() const { return int(mode_); }
    // A number no mode has changes nothing.
    void setModeValue(int mode);
    QString countText() const { return countText_; }
    // Digits only: anything else typed is dropped.
    void setCountText(const QString &text);
    QString rangesText() const { return rangesText_; }
    void setRangesText(const QString &text);
    bool deleteOriginal() const { return deleteOriginal_; }
    void setDeleteOriginal(bool value);

    SplitGroups current() const;
    QString pageCountText() const;
    // Empty while the ranges field is still empty: nothing typed is no mistake yet.
    QString errorText() const;
    QString summary() const;
    bool canSplit() const { return !current().groups.isEmpty(); }
    SplitRequest request() const { return SplitRequest{current().groups, deleteOriginal_}; }
    // {groups: [[0-based pages]], deleteOriginal}
    Q_INVOKABLE QVariantMap requestValue() const;

signals:
    void changed();

private:
    int pageCount_ = 1;
    SplitMode mode_ = SplitMode::EveryN;
    QString countText_ = QStringLiteral("1");
    QString rangesText_;
    bool deleteOriginal_ = false;
};

} // namespace paginor
