#pragma once

#include <QProcess>
#include <QString>
#include <QTimer>

#include "utils/pagesource.h"
#include "utils/qthttpget.h"

class QNetworkReply;

// A PDF on the web turned into PNG page images in the program's "temp" folder: downloaded, counted with `pdfinfo`
// and rendered with `pdftocairo`. The pages stay there, so a document opened before (also in an earlier run) is
// ready again at once, without the network or a rendering.
class PDFDownloader final : public PageSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PDFDownloader)

public:
    static constexpr int downloadTimeoutMs = 120000;
    // How long the synchronous check of a converted document waits for `pdfinfo`.
    static constexpr int checkTimeoutMs = 30000;

    explicit PDFDownloader(QObject* parent = nullptr);
    // Ends a running job silently: a dying tool's end no longer reaches us, and what it left is removed.
    ~PDFDownloader() override;

    void download(const QString& url, const QString& name, const QString& extension) override;
    void cancel() override;
    QPixmap getPage(int index) override;
    int getPageCount() override;

    // The tools as resolved at construction; empty when found neither in the program folder nor on PATH.
    QString pdfInfoPath() const;
    QString pdfToCairoPath() const;
    QString tempPath() const;
    bool isBusy() const;

    // The page file of a page index, as pdftocairo names it for a document of `pageCount` pages.
    static QString pageFileName(const QString& name, int index, int pageCount);
    // The time-out of downloads started from now on; 0 restores the default.
    static void setDownloadTimeoutForTest(int ms);

private slots:
    void onFileGet_result(QNetworkReply* reply);
    void onConvertProcess_finished(int exitCode, QProcess::ExitStatus exitStatus);
    void onInfoProcess_finished(int exitCode, QProcess::ExitStatus exitStatus);
    void onInfoProcess_error(QProcess::ProcessError error);

private:
    enum class State
    {
        Idle,
        Downloading,
        Counting,
        Converting
    };

    void onConvertProcess_error(QProcess::ProcessError error);
    void onDownloadTimeout();
    bool isAlreadyConverted();
    bool saveFile(const QByteArray& body);
    void startInfoProcess();
    void startConvertProcess();
    void removeFiles();
    // The job's page files present in the temp folder, by their whole names only.
    QStringList pageFiles() const;
    // A crashed tool ends the job with an error; true when it did.
    bool endedByCrash(QProcess::ExitStatus exitStatus);
    void endWithError();
    // Kills a running tool and waits for it, so that nothing of it is delivered afterwards.
    static void stopProcess(QProcess& process);

    QString m_name;
    QString m_extension;
    int m_pageCount = 0;
    QString m_pdfInfoPath;
    QString m_pdfToCairoPath;
    QString m_tempPath;
    QtHttpGet m_fileGet;
    QProcess m_convertProcess;
    QProcess m_infoProcess;
    QTimer m_downloadTimer;
    State m_state = State::Idle;
};
