#pragma once

#include <QString>

namespace paginor::test {

// The private folder this test process runs in: HOME, TMPDIR and the XDG folders all point
// inside it, so no test touches the real home or another test's files.
QString sandboxRoot();

// Points HOME, TMPDIR and the XDG variables at a fresh folder; removed again at exit.
void enterSandbox();

} // namespace paginor::test
