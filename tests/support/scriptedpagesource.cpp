#include "scriptedpagesource.h"

#include <QPixmap>

ScriptedPageSource::ScriptedPageSource(QObject* parent)
    : PageSource(parent)
{
}

void ScriptedPageSource::download(const QString& url, const QString& name, const QString& extension)
{
    m_downloads.append({url, name, extension});
    m_running = true;
}

void ScriptedPageSource::cancel()
{
    ++m_cancels;
    m_running = false;
}

QPixmap ScriptedPageSource::getPage(int)
{
    QPixmap page(40, 60);
    page.fill(Qt::white);
    return page;
}

int ScriptedPageSource::getPageCount()
{
    return 1;
}

QList<ScriptedPageSource::Download> ScriptedPageSource::downloads() const
{
    return m_downloads;
}

int ScriptedPageSource::cancels() const
{
    return m_cancels;
}

bool ScriptedPageSource::isRunning() const
{
    return m_running;
}

void ScriptedPageSource::finish()
{
    m_running = false;
    emit fileReady();
}

void ScriptedPageSource::fail()
{
    m_running = false;
    emit error();
}

ScriptedPageSources::ScriptedPageSources()
{
    PageSource::setFactoryForTest([this](QObject* parent) {
        auto* source = new ScriptedPageSource(parent);
        m_made.append(source);
        return source;
    });
}

ScriptedPageSources::~ScriptedPageSources()
{
    PageSource::setFactoryForTest({});
}

QList<ScriptedPageSource*> ScriptedPageSources::made() const
{
    QList<ScriptedPageSource*> alive;
    for (const QPointer<ScriptedPageSource>& source : m_made) {
        if (source) {
            alive.append(source.data());
        }
    }
    return alive;
}

ScriptedPageSource* ScriptedPageSources::downloading() const
{
    for (ScriptedPageSource* source : made()) {
        if (!source->downloads().isEmpty()) {
            return source;
        }
    }
    return nullptr;
}

int ScriptedPageSources::downloadCount() const
{
    int count = 0;
    for (ScriptedPageSource* source : made()) {
        count += source->downloads().size();
    }
    return count;
}
