#include "druginfotab.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "browser/druginfowidget.h"
#include "db/database.h"
#include "db/drugsubstituteviewmodel.h"
#include "db/drugviewmodel.h"
#include "services/apiurls.h"

ScriptedPageSource* downloadingSource(const ScriptedPageSources& sources)
{
    for (int i = 0; i < sources.count(); ++i) {
        ScriptedPageSource* source = sources.at(i);
        if (source && source->downloads() > 0) {
            return source;
        }
    }
    return nullptr;
}

int downloadCount(const ScriptedPageSources& sources)
{
    int count = 0;
    for (int i = 0; i < sources.count(); ++i) {
        count += sources.at(i) ? sources.at(i)->downloads() : 0;
    }
    return count;
}

DrugInfoTab::DrugInfoTab(const QStringList& dataFiles)
    : m_folder(TempProgramFolder::Schema::Typed, dataFiles)
{
    m_sources.answer = ScriptedPageSource::Answer::Later;
    QSettings().setValue(QStringLiteral("mobileApiUrl"), m_service.baseUrl());
    QSettings().setValue(QStringLiteral("apiDesktopUrl"), m_service.baseUrl());
    ApiUrls::reloadForTest();
    m_service.setDefaultAnswer(FakeHttpAnswer::ok("[]"));
    DrugViewModel::createTestInstance();
    DrugSubstituteViewModel::createTestInstance();
    DrugSubstituteViewModel::connectToDrugViewModel();
    m_tab = std::make_unique<DrugInfoWidget>();
    m_tab->resize(725, 638);
    m_tab->show();
}

DrugInfoTab::~DrugInfoTab()
{
    m_tab.reset();
    QSettings().remove(QStringLiteral("mobileApiUrl"));
    QSettings().remove(QStringLiteral("apiDesktopUrl"));
    ApiUrls::reloadForTest();
}

TempProgramFolder& DrugInfoTab::folder()
{
    return m_folder;
}

FakeHttpServer& DrugInfoTab::service()
{
    return m_service;
}

const FakeHttpServer& DrugInfoTab::service() const
{
    return m_service;
}

ScriptedPageSources& DrugInfoTab::sources()
{
    return m_sources;
}

void DrugInfoTab::useRealPageSources()
{
    PageSource::setFactoryForTest({});
}

DrugInfoWidget& DrugInfoTab::tab() const
{
    return *m_tab;
}

std::unique_ptr<DrugInfoWidget> DrugInfoTab::makeAnotherTab() const
{
    auto tab = std::make_unique<DrugInfoWidget>();
    tab->show();
    return tab;
}

void DrugInfoTab::select(const QString& vid)
{
    const Drug drug = Database::getDrug(vid);
    QVERIFY2(drug.vid() == vid, qPrintable("no drug " + vid + " in the fixture"));
    select(drug);
}

void DrugInfoTab::select(const Drug& drug)
{
    DrugViewModel::instance()->addDrug(drug);
    settle();
}

void DrugInfoTab::clearSelection()
{
    DrugViewModel::instance()->clearSelection();
    settle();
}

void DrugInfoTab::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QLabel* DrugInfoTab::label(const char* name) const
{
    return m_tab->findChild<QLabel*>(QLatin1String(name));
}

QPushButton* DrugInfoTab::button(const char* name) const
{
    return m_tab->findChild<QPushButton*>(QLatin1String(name));
}

QWidget* DrugInfoTab::widget(const char* name) const
{
    return m_tab->findChild<QWidget*>(QLatin1String(name));
}

QStringList DrugInfoTab::refundValues() const
{
    QStringList values;
    QLayout* rows = widget("refundPriceList")->layout();
    for (int i = 0; rows && i < rows->count(); ++i) {
        if (QWidget* row = rows->itemAt(i)->widget()) {
            values.append(row->findChild<QLabel*>(QStringLiteral("value"))->text());
        }
    }
    return values;
}

QString DrugInfoTab::cachePath(const QString& fileName) const
{
    return m_folder.filePath(QStringLiteral("cache/") + fileName);
}

QByteArray DrugInfoTab::photoTarget(const QString& gid)
{
    return "/mobile/check.php?a=getImage&app=halmurek&kind=desktop&id=" + gid.toUtf8();
}

QByteArray DrugInfoTab::photoAnswer(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QJsonObject photo{{QStringLiteral("src"), QString::fromLatin1(png.toBase64())}};
    return QJsonDocument(QJsonArray{photo}).toJson(QJsonDocument::Compact);
}
