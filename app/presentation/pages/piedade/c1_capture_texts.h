#pragma once

#include "domain/entities/c1_side.h"
#include "presentation/widgets/common/dialog_presenter.h"
#include "presentation/widgets/help/help_tip.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace paginor {

// What the Ficha C1 capture screen offers on this host: a document scanner, a gallery, a
// desktop's file choosers.
struct C1Capabilities
{
    bool hasDocumentScanner = false;
    bool hasGallery = false;
    bool isDesktop = false;

    // From a capability record (CapabilitiesContext's field names).
    static C1Capabilities from(const QVariantMap &record);
    // The record every screen of this run sees.
    static C1Capabilities current();

    friend bool operator==(const C1Capabilities &, const C1Capabilities &) = default;
};

// The step card of the capture screen for the next side to capture: its wording and which of
// its buttons it shows.
struct C1StepCard
{
    QString title;
    QString instruction;
    QString mainButton;
    QString mainIcon;
    bool showsGallery = false;
    // The block that captures many fichas at once: only between two fichas.
    bool showsBatchBlock = false;
    bool showsScanBatch = false;
    // What assistive technology reads for "Importar várias" (also its tooltip).
    QString importBatchLabel;
    QString batchNote;

    static C1StepCard of(const C1Capabilities &host, int ficha, C1Side side, bool openPair);

    friend bool operator==(const C1StepCard &, const C1StepCard &) = default;
};

// The fixed texts of the screen that depend on the host alone.
struct C1CaptureTexts
{
    static inline const QString kScreenTitle = QStringLiteral("Ficha C1");
    static inline const QString kHelpTitle = QStringLiteral("Frente e verso");
    static inline const QString kBusyFallback = QStringLiteral("Processando imagem...");

    static QList<HelpTip> helpTips(const C1Capabilities &host);
    // "Concluir" with a front waiting for its back: capturing it answers true.
    static DialogRequest missingBackDialog(const C1Capabilities &host, int ficha);
    // Deleting both sides of ficha `ficha`: "Excluir" answers true.
    static DialogRequest deletePairDialog(int ficha);
};

} // namespace paginor
