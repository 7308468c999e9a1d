#pragma once

#include <QString>

#include <ostream>

// Readable failure messages for Qt texts (GoogleTest would print their bytes).
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
