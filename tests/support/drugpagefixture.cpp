#include "drugpagefixture.h"

#include <QSettings>

#include "browser/drugbasewidget.h"
#include "db/advertprovider.h"
#include "db/drugviewmodel.h"
#include "refusedaddress.h"
#include "services/apiurls.h"
#include "statisticsrecorder.h"

namespace
{
constexpr int aDay = 86400000;
} // namespace

DrugPageFixture::DrugPageFixture()
    : m_recorder(std::make_unique<StatisticsRecorder>())
{
    // The information tab asks for the pack photo of every drug shown: a refused local port answers.
    QSettings().setValue(QStringLiteral("mobileApiUrl"), refusedUrl());
    ApiUrls::reloadForTest();
    AdvertProvider::setIntervalsForTest(aDay, aDay);
    AdvertProvider::createTestInstance();
    DrugViewModel::createTestInstance();
    m_page = std::make_unique<DrugBaseWidget>();
    m_page->resize(1226, 950);
    m_page->show();
}

DrugPageFixture::~DrugPageFixture()
{
    m_page.reset();
    AdvertProvider::setIntervalsForTest(0, 0);
    QSettings().remove(QStringLiteral("mobileApiUrl"));
    ApiUrls::reloadForTest();
}

DrugBaseWidget& DrugPageFixture::page()
{
    return *m_page;
}

StatisticsRecorder& DrugPageFixture::recorder()
{
    return *m_recorder;
}
