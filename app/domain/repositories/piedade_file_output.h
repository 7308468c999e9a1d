#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>

namespace paginor {

// One file of a Piedade batch save: its final name and the producer of its bytes, which
// the store calls only when the file's turn comes.
struct PiedadeFileOutput
{
    QString name;
    std::function<QCoro::Task<QByteArray>()> produce;
};

} // namespace paginor
