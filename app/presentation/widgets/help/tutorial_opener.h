#pragma once

#include "core/constants/tutorial_catalog.h"

#include <QCoroTask>

namespace paginor {

// What a help sheet needs of the tutorials: the catalogue its topic's moment is looked up in
// and the way to play a chapter from a second. The root hands the help sheets the run's
// tutorial launcher (a page of its own, above the widgets).
class TutorialOpener
{
public:
    virtual ~TutorialOpener() = default;

    virtual const TutorialCatalog &catalog() const = 0;
    // Completes when the video has been handed over (or its screen has closed).
    virtual QCoro::Task<void> openTutorialVideo(TutorialChapter chapter, int startSeconds) = 0;
};

} // namespace paginor
