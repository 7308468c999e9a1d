#pragma once

#include "domain/repositories/text_recognition_repository.h"
#include "presentation/providers/piedade_provider.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace paginor::test {

// A Piedade batch over the root's document session whose recogniser reads a script: each page
// is made with its own width, which tells the recogniser which page it is given.
class PiedadeFixtures : public QObject
{
    Q_OBJECT
    Q_PROPERTY(paginor::PiedadeProvider *batch READ batch CONSTANT)

public:
    explicit PiedadeFixtures(QObject *parent = nullptr);
    ~PiedadeFixtures() override;

    PiedadeProvider *batch();

    // A session of that PiedadeDocumentTypes type (NoType for a mixed one), waited until its
    // folder is listed.
    Q_INVOKABLE void start(int type, bool c1Merged = false);
    // One captured page per script line, read at once:
    //   "transit:<prontuario>:<numero>", "transit:<prontuario>" (no número on the page),
    //   "front:<prontuario>", "back:<prontuario>", "blank".
    Q_INVOKABLE int addPages(const QStringList &scripts);
    // Ends the session and empties the document.
    Q_INVOKABLE void reset();
    // Turns the batch mode on (its terms accepted now) or off in the root's settings.
    Q_INVOKABLE static void setBatchModeAvailable(bool available);
    // The face list of a text item's font, which QML shows only by its first name.
    Q_INVOKABLE static QStringList fontFamilies(const QObject *item);
    // Before the root goes.
    void release();

private:
    class Recognizer;

    std::unique_ptr<Recognizer> recognizer_;
    std::unique_ptr<PiedadeProvider> batch_;
    QTemporaryDir folder_;
    int made_ = 0;
};

} // namespace paginor::test
