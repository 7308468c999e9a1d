#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QPromise>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <optional>

namespace paginor {

// One run of the PDF renderer helper (paginor-pdf-renderer, built beside the App library):
// started with an argument list, its address space limited with RLIMIT_AS and bound to die
// with the program, its output read line by line with a time bound for each line. The helper
// is killed when a bound is hit, on kill(), when the program is about to quit, and when this
// object goes away.
class PdfRendererProcess : public QObject
{
    Q_OBJECT

public:
    explicit PdfRendererProcess(qint64 addressSpaceBytes, QObject *parent = nullptr);
    ~PdfRendererProcess() override;

    // False when the helper is missing or cannot be started.
    bool start(const QStringList &arguments);

    // The next line without its end; none when the helper ended or was killed first, or when
    // no line came within the bound (the helper is then killed).
    QCoro::Task<std::optional<QByteArray>> nextLine(std::chrono::milliseconds bound);

    void kill();

    // Where the helper is looked for: beside the App library (in the build), else beside the
    // program (installed, both lie in libexec/paginor).
    static QString helperPath();

private:
    void readOutput();
    // Resumes a waiting nextLine: a line arrived, the helper ended or the bound passed.
    void wake();

    QProcess process_;
    QTimer bound_;
    std::optional<QPromise<void>> wake_;
    QByteArray pending_;
    QList<QByteArray> lines_;
    bool ended_ = false;
};

} // namespace paginor
