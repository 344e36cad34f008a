#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "utils/pagesource.h"

// A page source that answers every download as it was told when made, and remembers what it was asked.
class ScriptedPageSource final : public PageSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScriptedPageSource)

public:
    enum class Answer
    {
        // fileReady inside download, as for a document converted before.
        Ready,
        // error inside download.
        Error,
        // Nothing until the test emits a signal of its own.
        Later
    };

    ScriptedPageSource(QObject* parent, Answer answer);
    ~ScriptedPageSource() override;

    void download(const QString& url, const QString& name, const QString& extension) override;
    void cancel() override;
    // One white page; each call counts as a page read.
    QPixmap getPage(int index) override;
    int getPageCount() override;

    QString url() const;
    QString name() const;
    QString extension() const;
    int downloads() const;
    int pagesRead() const;
    bool isCancelled() const;
    // How often cancel was called, to tell a cancel of the running download from an earlier one.
    int cancels() const;

private:
    Answer m_answer;
    QString m_url;
    QString m_name;
    QString m_extension;
    int m_downloads = 0;
    int m_pagesRead = 0;
    bool m_cancelled = false;
    int m_cancels = 0;
};

// While it lives, PageSource::create makes scripted sources, answering as `answer` says at the time each is made.
class ScriptedPageSources final
{
public:
    ScriptedPageSources();
    ~ScriptedPageSources();
    Q_DISABLE_COPY_MOVE(ScriptedPageSources)

    int count() const;
    // In the order made; null once that source was deleted.
    ScriptedPageSource* at(int index) const;
    ScriptedPageSource* last() const;

    ScriptedPageSource::Answer answer = ScriptedPageSource::Answer::Ready;

private:
    QList<QPointer<ScriptedPageSource>> m_made;
};
