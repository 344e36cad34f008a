#include "statisticsrecorder.h"

#include <QJsonDocument>

#include "services/statisticssender.h"

QJsonObject StatisticsRecorder::Report::json() const
{
    return QJsonDocument::fromJson(body).object();
}

StatisticsRecorder::StatisticsRecorder()
{
    StatisticsSender::setRecorderForTest([this](const QString& url, const QByteArray& body) {
        m_reports.append({url, body});
    });
}

StatisticsRecorder::~StatisticsRecorder()
{
    StatisticsSender::setRecorderForTest({});
}

QList<StatisticsRecorder::Report> StatisticsRecorder::reports() const
{
    return m_reports;
}

QList<StatisticsRecorder::Report> StatisticsRecorder::reportsTo(const QString& path) const
{
    QList<Report> matching;
    for (const Report& report : m_reports) {
        if (report.url.endsWith(path)) {
            matching.append(report);
        }
    }
    return matching;
}
