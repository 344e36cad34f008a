#include "utils/pdfdownloader.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStandardPaths>

#include "services/raven.h"
#include "utils/isplainname.h"
#include "utils/programfolder.h"

namespace
{

constexpr int errorLevel = 3;
const QString pdfExtension = QStringLiteral(".pdf");

int g_downloadTimeoutMs = 0;

// The tool from the program's own "utils/poppler" when it is there, else the system's.
QString findTool(const QString& name)
{
#ifdef Q_OS_WIN
    const QString fileName = name + QStringLiteral(".exe");
#else
    const QString& fileName = name;
#endif
    const QFileInfo bundled(ProgramFolder::path() + QStringLiteral("/utils/poppler/") + fileName);
    if (bundled.isFile() && bundled.isExecutable()) {
        return bundled.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(name);
}

// A "-" would make "12-1" the page 1 of "12"; any other character could step out of the folder. pdftocairo drops
// only ".pdf" from the stem of its page files, so no other extension gives the names the pages are looked for by.
bool isAcceptedJob(const QString& name, const QString& extension)
{
    return isPlainName(name) && !name.contains(QLatin1Char('-')) && extension == pdfExtension;
}

// pdfinfo prints the document's own strings (its title among them) raw before its "Pages:" line, so only the
// last such line is its own.
int pageCountOf(const QByteArray& output)
{
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s*(\\d{1,9})\\s*$"));
    int count = 0;
    for (QString line : QString::fromLocal8Bit(output).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        if (!line.startsWith(QLatin1String("Pages:"))) {
            continue;
        }
        const QRegularExpressionMatch match = pagesLine.match(line);
        count = match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    return count;
}

QString culprit(const char* function, int line)
{
    return Raven::locationInfo("utils/pdfdownloader", function, line);
}

} // namespace

PDFDownloader::PDFDownloader(QObject* parent)
    : PageSource(parent)
    , m_pdfInfoPath(findTool(QStringLiteral("pdfinfo")))
    , m_pdfToCairoPath(findTool(QStringLiteral("pdftocairo")))
    , m_tempPath(ProgramFolder::path() + QStringLiteral("/temp/"))
{
    m_downloadTimer.setSingleShot(true);
    connect(&m_fileGet, &QtHttpGet::result, this, &PDFDownloader::onFileGet_result);
    connect(&m_infoProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &PDFDownloader::onInfoProcess_finished);
    connect(&m_convertProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &PDFDownloader::onConvertProcess_finished);
    connect(&m_infoProcess, &QProcess::errorOccurred, this, &PDFDownloader::onInfoProcess_error);
    connect(&m_convertProcess, &QProcess::errorOccurred, this, &PDFDownloader::onConvertProcess_error);
    connect(&m_downloadTimer, &QTimer::timeout, this, &PDFDownloader::onDownloadTimeout);
}

PDFDownloader::~PDFDownloader()
{
    m_downloadTimer.stop();
    m_fileGet.disconnect(this);
    m_infoProcess.disconnect(this);
    m_convertProcess.disconnect(this);
    const bool toolRunning = m_state == State::Counting || m_state == State::Converting;
    m_state = State::Idle;
    if (toolRunning) {
        stopProcess(m_infoProcess);
        stopProcess(m_convertProcess);
        removeFiles();
    }
}

QString PDFDownloader::pdfInfoPath() const
{
    return m_pdfInfoPath;
}

QString PDFDownloader::pdfToCairoPath() const
{
    return m_pdfToCairoPath;
}

QString PDFDownloader::tempPath() const
{
    return m_tempPath;
}

bool PDFDownloader::isBusy() const
{
    return m_state != State::Idle;
}

void PDFDownloader::setDownloadTimeoutForTest(int ms)
{
    g_downloadTimeoutMs = qMax(0, ms);
}

QString PDFDownloader::pageFileName(const QString& name, int index, int pageCount)
{
    if (pageCount < 2) {
        return name + QStringLiteral(".png");
    }
    const int digits = QString::number(pageCount).size();
    return name + QLatin1Char('-') + QStringLiteral("%1").arg(index + 1, digits, 10, QLatin1Char('0')) +
           QStringLiteral(".png");
}

void PDFDownloader::download(const QString& url, const QString& name, const QString& extension)
{
    cancel();
    if (!isAcceptedJob(name, extension)) {
        qWarning().noquote() << "Not a plain document name, not downloading:" << name << extension;
        emit error();
        return;
    }
    m_name = name;
    m_extension = extension;
    if (isAlreadyConverted()) {
        qDebug("File is already converted");
        emit fileReady();
        return;
    }
    m_state = State::Downloading;
    m_downloadTimer.start(g_downloadTimeoutMs > 0 ? g_downloadTimeoutMs : downloadTimeoutMs);
    m_fileGet.get(url);
}

void PDFDownloader::cancel()
{
    switch (m_state) {
    case State::Idle:
        return;
    case State::Downloading:
        m_downloadTimer.stop();
        m_state = State::Idle;
        // Its canceled result finds us idle and is dropped.
        m_fileGet.abort();
        qDebug("Canceled");
        emit error();
        return;
    case State::Counting:
        m_state = State::Idle;
        stopProcess(m_infoProcess);
        removeFiles();
        qDebug("Canceled");
        emit error();
        return;
    case State::Converting:
        // A conversion stopped on purpose ends without a signal, as a crash of it always did.
        m_state = State::Idle;
        stopProcess(m_convertProcess);
        removeFiles();
        qDebug("Canceled");
        return;
    }
}

QPixmap PDFDownloader::getPage(int index)
{
    if (m_name.isEmpty() || index < 0 || index >= m_pageCount) {
        return QPixmap();
    }
    return QPixmap(m_tempPath + pageFileName(m_name, index, m_pageCount));
}

int PDFDownloader::getPageCount()
{
    return m_pageCount;
}

void PDFDownloader::stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    const QSignalBlocker blocker(process);
    process.kill();
    process.waitForFinished();
}

QStringList PDFDownloader::pageFiles() const
{
    const QRegularExpression pageFile(QStringLiteral("^%1(-\\d+)?\\.png$").arg(QRegularExpression::escape(m_name)));
    return QDir(m_tempPath).entryList(QDir::Files, QDir::Name).filter(pageFile);
}

bool PDFDownloader::isAlreadyConverted()
{
    m_pageCount = 0;
    qDebug().noquote() << m_tempPath;
    const int files = pageFiles().size();
    if (files == 0) {
        return false;
    }
    QProcess info;
    info.setWorkingDirectory(m_tempPath);
    info.start(m_pdfInfoPath, {m_name + m_extension}, QIODevice::ReadOnly);
    const bool ended = info.waitForFinished(checkTimeoutMs);
    if (!ended || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0) {
        stopProcess(info);
        removeFiles();
        return false;
    }
    if (pageCountOf(info.readAllStandardOutput()) != files) {
        removeFiles();
        return false;
    }
    m_pageCount = files;
    return true;
}

void PDFDownloader::onDownloadTimeout()
{
    if (m_state != State::Downloading) {
        return;
    }
    qWarning("Timeout");
    m_state = State::Idle;
    m_fileGet.abort();
    emit error();
}

void PDFDownloader::onFileGet_result(QNetworkReply* reply)
{
    if (m_state != State::Downloading) {
        // A cut answer brings a second result after its failure; a canceled one arrives after we ended the job.
        return;
    }
    m_downloadTimer.stop();
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        qDebug("Canceled");
        endWithError();
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "Error" << reply->errorString();
        Raven::capture(errorLevel, culprit("onFileGet_result", __LINE__),
                       QStringLiteral("Error:") + reply->errorString());
        endWithError();
        return;
    }
    qDebug("Ok");
    if (saveFile(reply->readAll())) {
        startInfoProcess();
    }
}

bool PDFDownloader::saveFile(const QByteArray& body)
{
    QDir().mkpath(m_tempPath);
    QFile file(m_tempPath + m_name + m_extension);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning("Could not save file");
        endWithError();
        return false;
    }
    const bool written = file.write(body) == body.size() && file.flush();
    file.close();
    if (!written) {
        // A half-written document would be counted and rendered as if it were whole.
        qWarning("Could not save file");
        file.remove();
        endWithError();
        return false;
    }
    return true;
}

void PDFDownloader::startInfoProcess()
{
    m_infoProcess.close();
    m_infoProcess.setWorkingDirectory(m_tempPath);
    qDebug().noquote() << "Temp path = " << m_tempPath;
    m_state = State::Counting;
    m_infoProcess.start(m_pdfInfoPath, {m_name + m_extension}, QIODevice::ReadWrite);
}

void PDFDownloader::onInfoProcess_error(QProcess::ProcessError processError)
{
    if (m_state != State::Counting) {
        return;
    }
    qDebug() << processError;
    Raven::capture(errorLevel, culprit("onInfoProcess_error", __LINE__),
                   QStringLiteral("PDF info error: %1").arg(static_cast<int>(processError)));
    if (processError == QProcess::FailedToStart) {
        endWithError();
    }
    // A crash ends in onInfoProcess_finished, which reports it to the caller once.
}

void PDFDownloader::onInfoProcess_finished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (m_state != State::Counting || endedByCrash(exitStatus)) {
        return;
    }
    if (exitCode != 0) {
        endWithError();
        return;
    }
    m_pageCount = pageCountOf(m_infoProcess.readAllStandardOutput());
    qDebug() << "Page count" << m_pageCount;
    if (m_pageCount < 1) {
        // Without a count there is no telling the page files pdftocairo would write.
        qWarning("No page count");
        endWithError();
        return;
    }
    startConvertProcess();
}

void PDFDownloader::startConvertProcess()
{
    m_convertProcess.close();
    m_convertProcess.setWorkingDirectory(m_tempPath);
    qDebug().noquote() << "Temp path" << m_tempPath;
    QStringList arguments{QStringLiteral("-png")};
    if (m_pageCount == 1) {
        arguments << QStringLiteral("-singlefile");
    }
    arguments << m_name + m_extension;
    m_state = State::Converting;
    m_convertProcess.start(m_pdfToCairoPath, arguments);
}

void PDFDownloader::onConvertProcess_error(QProcess::ProcessError processError)
{
    if (m_state != State::Converting || processError != QProcess::FailedToStart) {
        return;
    }
    qWarning() << "Could not start pdftocairo" << processError;
    endWithError();
}

void PDFDownloader::onConvertProcess_finished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (m_state != State::Converting || endedByCrash(exitStatus)) {
        return;
    }
    if (exitCode != 0) {
        Raven::capture(errorLevel, culprit("onConvertProcess_finished", __LINE__),
                       QStringLiteral("Error converting pdf file, exitCode: %1").arg(exitCode));
        endWithError();
        return;
    }
    m_state = State::Idle;
    emit fileReady();
}

bool PDFDownloader::endedByCrash(QProcess::ExitStatus exitStatus)
{
    if (exitStatus != QProcess::CrashExit) {
        return false;
    }
    // Whatever a crashed tool left may be half written.
    removeFiles();
    endWithError();
    return true;
}

void PDFDownloader::endWithError()
{
    m_state = State::Idle;
    emit error();
}

void PDFDownloader::removeFiles()
{
    QStringList files = pageFiles();
    files << m_name + m_extension;
    for (const QString& file : files) {
        QFile::remove(m_tempPath + file);
    }
}
