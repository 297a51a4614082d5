/*
 * Splits a command line into a program path and arguments, resolves the path through the shared
 * DOS drives to a host file and launches it detached. Failures before the launch give
 * WinExecFileNotFound; WinExecNotStarted comes only from the launch itself.
 */
#include "platform/dos/winexec.h"

#include "platform/dos/dosdrives.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>

unsigned WinExec(std::string_view commandLine, int show)
{
    (void)show; // every program is shown normally
    QString line = QString::fromUtf8(commandLine.data(), static_cast<qsizetype>(commandLine.size())).trimmed();
    // A program path in double quotes may hold blanks; the arguments follow it.
    QString programPath;
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
        if (close < 0)
            return WinExecFileNotFound;
        // For "C:\MY APPS\PROG" ARG the closing quote is at 16, so the 15 characters from 1 are
        // the path.
        programPath = line.mid(1, close - 1);
        line = line.mid(close + 1);
    } else {
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        // Without a blank the index is -1, and left(-1) gives the whole line.
        programPath = line.left(blank);
        line = blank < 0 ? QString() : line.mid(blank + 1);
    }
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (programPath.isEmpty())
        return WinExecFileNotFound;
    std::filesystem::path program;
    std::error_code error;
    // The error_code overload answers false instead of throwing.
    if (TheDosDrives().Resolve(programPath.toStdString(), program) != 0 ||
        !std::filesystem::is_regular_file(program, error))
        return WinExecFileNotFound;
    const QString file = QString::fromStdString(program.string());
    const QString folder = QString::fromStdString(program.parent_path().string());
    return QProcess::startDetached(file, words, folder) ? WinExecStarted : WinExecNotStarted;
}
