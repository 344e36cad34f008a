#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "refusedaddress.h"
#include "utils/appidentity.h"

ProgramRun::ProgramRun(const QString& sharedTmp, const QString& executable)
    : m_tmp(sharedTmp)
    , m_environment(QProcessEnvironment::systemEnvironment())
{
    QDir root(m_root.path());
    root.mkpath("program");
    root.mkpath("work");
    root.mkpath("config");
    if (m_tmp.isEmpty()) {
        root.mkpath("tmp");
        m_tmp = root.filePath("tmp");
    }
    const QString source = executable.isEmpty() ? QStringLiteral(HALLMUREK_PROGRAM_PATH) : executable;
    m_executable = programFolder() + "/" + QFileInfo(source).fileName();
    QFile::copy(source, m_executable);
    m_environment.insert("TMPDIR", m_tmp);
    m_environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
    m_environment.insert("QT_QPA_PLATFORM", "offscreen");
    m_environment.insert("LC_ALL", "C.UTF-8");
    root.mkpath("runtime");
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_environment.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
    m_environment.remove("QTDIR");
    // A start that runs on by itself: the notice is confirmed and the connection probe is refused at once, as is
    // the pack photo of a drug shown.
    setSetting("seen_RODO_info", true);
    setSetting("homePageUrl", refusedUrl());
    setSetting("mobileApiUrl", refusedUrl());
}

ProgramRun::~ProgramRun()
{
    stop();
}

QString ProgramRun::programFolder() const
{
    return m_root.filePath("program");
}

QString ProgramRun::workingFolder() const
{
    return m_root.filePath("work");
}

QString ProgramRun::tmpFolder() const
{
    return m_tmp;
}

QProcessEnvironment& ProgramRun::environment()
{
    return m_environment;
}

QString ProgramRun::settingsFile() const
{
    return QDir(m_root.filePath("config"))
        .filePath(QStringLiteral("%1/%2.conf")
                      .arg(QLatin1String(AppIdentity::organizationName), QLatin1String(AppIdentity::applicationName)));
}

void ProgramRun::setSetting(const QString& key, const QVariant& value)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}

void ProgramRun::replaceSettings(const QVariantMap& values)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        settings.setValue(it.key(), it.value());
    }
    settings.sync();
}

QVariant ProgramRun::setting(const QString& key) const
{
    return QSettings(settingsFile(), QSettings::IniFormat).value(key);
}

QString ProgramRun::executable() const
{
    return m_executable;
}

void ProgramRun::setArguments(const QStringList& arguments)
{
    m_arguments = arguments;
}

void ProgramRun::start()
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(m_environment);
    m_process->setWorkingDirectory(workingFolder());
    m_process->start(m_executable, m_arguments);
    m_process->waitForStarted(30000);
}

QProcess& ProgramRun::process()
{
    return *m_process;
}

bool ProgramRun::waitForExit(int ms)
{
    return m_process && m_process->waitForFinished(ms);
}

void ProgramRun::stop()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(30000);
    }
}

QString ProgramRun::log() const
{
    QFile file(QDir(workingFolder()).filePath("log.log"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}
