#pragma once

namespace paginor {
class PaginorApp;
}
class QQmlEngine;

namespace paginor::test {

// The application's composition root for the screens under test, with the stored settings
// of a later run (onboarding done, dark theme). Kept apart from the runner, whose moc cannot
// read the host names.
void buildScreenRoot();
void releaseScreenRoot();
// The root built by buildScreenRoot.
PaginorApp &screenRoot();
// Lets a test's engine reach the root as `App`, with its page pictures under "pages".
void serveScreenRoot(QQmlEngine &engine);

} // namespace paginor::test
