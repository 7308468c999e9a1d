#pragma once

namespace paginor {
class PaginorApp;
}

namespace paginor::test {

// The application's composition root for the screens under test, with the stored settings
// of a later run (onboarding done, dark theme). Kept apart from the runner, whose moc cannot
// read the host names.
void buildScreenRoot();
void releaseScreenRoot();
// The root built by buildScreenRoot.
PaginorApp &screenRoot();

} // namespace paginor::test
