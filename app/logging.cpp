#include "logging.h"

#include <cstdio>
#include <cstdlib>

#include <QDir>
#include <QMutex>
#include <QTextCodec>

#include "utils/programfolder.h"

namespace
{

const QString logFileName = QStringLiteral("log.log");

FILE* g_logStream = nullptr;
QTextCodec* g_fileNameCodec = nullptr;
QMutex g_logMutex;

const char* typeLabel(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "Debug";
    case QtWarningMsg:
        return "Warning";
    case QtCriticalMsg:
        return "Critical";
    case QtFatalMsg:
        return "Fatal";
    case QtInfoMsg:
        return "Info";
    }
    return "Debug";
}

FILE* openLogFile()
{
#ifdef Q_OS_WIN
    return _wfopen(reinterpret_cast<const wchar_t*>(logFileName.utf16()), L"a");
#else
    return std::fopen(QFile::encodeName(logFileName).constData(), "a");
#endif
}

} // namespace

void initLog()
{
    if (qgetenv("QTDIR").isEmpty()) {
        g_logStream = openLogFile();
    }
    // A working directory we cannot write to must not cost us the log.
    if (!g_logStream) {
        g_logStream = stderr;
    }
    g_fileNameCodec = QTextCodec::codecForName("Windows-1251");
}

QByteArray formatLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message,
                         QTextCodec* fileNameCodec, const QDateTime& time)
{
    const QString file = context.file ? QString::fromUtf8(context.file) : QString();
    QByteArray line = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLocal8Bit();
    line += ' ';
    line += typeLabel(type);
    line += ": [";
    line += fileNameCodec ? fileNameCodec->fromUnicode(file) : file.toLocal8Bit();
    line += ':';
    line += QByteArray::number(static_cast<uint>(context.line));
    line += ", ";
    line += context.function ? context.function : "(null)";
    line += "] ";
    line += message.toLocal8Bit();
    line += '\n';
    return line;
}

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker locker(&g_logMutex);
        FILE* stream = g_logStream ? g_logStream : stderr;
        const QByteArray line = formatLogLine(type, context, message, g_fileNameCodec, QDateTime::currentDateTime());
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stream);
        std::fflush(stream);
    }
    if (type == QtFatalMsg) {
        std::abort();
    }
}

void setupLogging()
{
    const QString path = ProgramFolder::path() + QStringLiteral("/temp/");
    if (!QDir(path).exists()) {
        QDir().mkpath(path);
    }
}
