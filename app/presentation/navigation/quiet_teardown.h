#pragma once

class QCoreApplication;
class QObject;

namespace paginor {

// Makes a part of the scene that is about to be destroyed go without a sound: every item it
// holds (its child items, the items its objects own, a popup's own item) is hidden explicitly.
//
// While an item is destroyed, Qt Quick unparents its children; a child that was hidden only by
// its parent becomes visible again for a moment, and with assistive technology listening that
// change reaches the accessibility code of controls already half destroyed (a crash). An item
// hidden in its own right stays hidden when unparented, so the teardown changes nobody's
// visibility. Call it on anything that leaves for good: a screen, a sheet, a dialog, a slot's
// item.
void quietTeardown(QObject *root);

// Quiets every item that leaves by deleteLater before it goes: screens, sheets, the delegates a
// list lets go of (Qt's views destroy theirs that way), items a script destroys.
void quietEveryDeferredTeardown(QCoreApplication &application);

} // namespace paginor
