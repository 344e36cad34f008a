#include "devservicerun.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSettings>

#include "services/apiurls.h"

namespace
{
constexpr int startTimeoutMs = 30000;
}

DevServiceRun::~DevServiceRun()
{
    m_process.kill();
    m_process.waitForFinished();
}

bool DevServiceRun::start(const QStringList& options)
{
    m_process.start(QStringLiteral(HALLMUREK_DEVSERVICE_PATH),
                    QStringList{"--port", "0", "--settings", settingsPath()} + options);
    const QRegularExpression ready(QStringLiteral("devservice: (http:/{2}127\\.0\\.0\\.1:\\d+)\n"));
    while (m_process.waitForReadyRead(startTimeoutMs)) {
        m_output += m_process.readAllStandardOutput();
        const QRegularExpressionMatch match = ready.match(QString::fromUtf8(m_output));
        if (match.hasMatch()) {
            m_baseUrl = match.captured(1);
            return true;
        }
    }
    qWarning() << "devservice did not start:" << m_output << m_process.readAllStandardError();
    return false;
}

QString DevServiceRun::baseUrl() const
{
    return m_baseUrl;
}

QVariantMap DevServiceRun::settings() const
{
    const QSettings written(settingsPath(), QSettings::IniFormat);
    QVariantMap values;
    for (const QString& key : written.allKeys()) {
        values.insert(key, written.value(key));
    }
    return values;
}

void DevServiceRun::applySettings() const
{
    const QVariantMap values = settings();
    QSettings own;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        own.setValue(it.key(), it.value());
    }
    own.sync();
    ApiUrls::reloadForTest();
}

QByteArray DevServiceRun::output()
{
    m_output += m_process.readAllStandardOutput();
    return m_output;
}

QString DevServiceRun::settingsPath() const
{
    return m_folder.filePath(QStringLiteral("Hallmurek.conf"));
}
