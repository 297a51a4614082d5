#include "platform/dos/winexec.h"

#include "platform/dos/dosdrives.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>

unsigned WinExec(std::string_view commandLine, int show)
{
    (void)show; // every program is shown normally
    QStringList words = QString::fromUtf8(commandLine.data(), static_cast<qsizetype>(commandLine.size()))
                            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return WinExecFileNotFound;
    std::filesystem::path program;
    std::error_code error;
    if (TheDosDrives().Resolve(words.takeFirst().toStdString(), program) != 0 ||
        !std::filesystem::is_regular_file(program, error))
        return WinExecFileNotFound;
    const QString file = QString::fromStdString(program.string());
    const QString folder = QString::fromStdString(program.parent_path().string());
    return QProcess::startDetached(file, words, folder) ? WinExecStarted : WinExecNotStarted;
}
