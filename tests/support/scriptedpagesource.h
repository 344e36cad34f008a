#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "utils/pagesource.h"

// A page source that fetches nothing: it records what it was asked and signals only when the test says so. While
// a ScriptedPageSources lives, every PageSource::create makes one of these.
class ScriptedPageSource final : public PageSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScriptedPageSource)

public:
    struct Download
    {
        QString url;
        QString name;
        QString extension;
    };

    explicit ScriptedPageSource(QObject* parent = nullptr);

    void download(const QString& url, const QString& name, const QString& extension) override;
    void cancel() override;
    QPixmap getPage(int index) override;
    int getPageCount() override;

    QList<Download> downloads() const;
    int cancels() const;
    // Whether a download is running: asked for and neither cancelled nor finished.
    bool isRunning() const;
    void finish();
    void fail();

private:
    QList<Download> m_downloads;
    int m_cancels = 0;
    bool m_running = false;
};

// Installs the scripted sources for its lifetime and keeps track of those made, in order of creation.
class ScriptedPageSources final
{
public:
    ScriptedPageSources();
    ~ScriptedPageSources();
    Q_DISABLE_COPY_MOVE(ScriptedPageSources)

    QList<ScriptedPageSource*> made() const;
    // The first made source that was asked for a download, or null.
    ScriptedPageSource* downloading() const;
    int downloadCount() const;

private:
    QList<QPointer<ScriptedPageSource>> m_made;
};
