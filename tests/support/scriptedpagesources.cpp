#include "scriptedpagesources.h"

#include <QPixmap>

ScriptedPageSource::ScriptedPageSource(QObject* parent, Answer answer)
    : PageSource(parent)
    , m_answer(answer)
{
}

ScriptedPageSource::~ScriptedPageSource() = default;

void ScriptedPageSource::download(const QString& url, const QString& name, const QString& extension)
{
    m_url = url;
    m_name = name;
    m_extension = extension;
    ++m_downloads;
    if (m_answer == Answer::Ready) {
        emit fileReady();
    } else if (m_answer == Answer::Error) {
        emit error();
    }
}

void ScriptedPageSource::cancel()
{
    m_cancelled = true;
    ++m_cancels;
}

QPixmap ScriptedPageSource::getPage(int)
{
    ++m_pagesRead;
    QPixmap page(20, 30);
    page.fill(Qt::white);
    return page;
}

int ScriptedPageSource::getPageCount()
{
    return 1;
}

QString ScriptedPageSource::url() const
{
    return m_url;
}

QString ScriptedPageSource::name() const
{
    return m_name;
}

QString ScriptedPageSource::extension() const
{
    return m_extension;
}

int ScriptedPageSource::downloads() const
{
    return m_downloads;
}

int ScriptedPageSource::pagesRead() const
{
    return m_pagesRead;
}

bool ScriptedPageSource::isCancelled() const
{
    return m_cancelled;
}

int ScriptedPageSource::cancels() const
{
    return m_cancels;
}

ScriptedPageSources::ScriptedPageSources()
{
    PageSource::setFactoryForTest([this](QObject* parent) {
        auto* source = new ScriptedPageSource(parent, answer);
        m_made.append(source);
        return source;
    });
}

ScriptedPageSources::~ScriptedPageSources()
{
    PageSource::setFactoryForTest({});
}

int ScriptedPageSources::count() const
{
    return m_made.size();
}

ScriptedPageSource* ScriptedPageSources::at(int index) const
{
    return m_made.value(index);
}

ScriptedPageSource* ScriptedPageSources::last() const
{
    return m_made.isEmpty() ? nullptr : m_made.last().data();
}
