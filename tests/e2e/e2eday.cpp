#include "e2eday.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include "support/xdotool.h"

namespace
{
constexpr int sqliteMs = 30000;
const QString databaseName = QStringLiteral("dorvalo_halmurek_desktop.sqlite3");

// As the run script builds it: the content, then the lookup and trigram indexes.
const char* const sampleFiles[] = {"schema.sql", "sample.sql", "indexes.sql", "trigrams.sql"};
// Read through a connection of its own, read-only, gone again on return.
QVariantList firstColumn(const QString& file, const QString& query)
{
    const QString connection = QUuid::createUuid().toString();
    QVariantList values;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlQuery select(db);
        if (db.open() && select.exec(query)) {
            while (select.next()) {
                values.append(select.value(0));
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return values;
}
} // namespace

E2eDay::E2eDay()
    : m_output(QStringLiteral(HALLMUREK_E2E_OUTPUT))
{
    QDir(m_output).removeRecursively();
    QDir().mkpath(m_output);
}

bool E2eDay::prepare(const QStringList& serviceOptions)
{
    QByteArray sql;
    for (const char* name : sampleFiles) {
        QFile file(QStringLiteral(HALLMUREK_DATA_DIR "/") + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("cannot read ") + file.fileName();
            return false;
        }
        sql += file.readAll() + '\n';
    }
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), databasePath()});
    sqlite.write(sql);
    sqlite.closeWriteChannel();
    if (!sqlite.waitForFinished(sqliteMs) || sqlite.exitCode() != 0) {
        m_error = QStringLiteral("the sample database was not built: ") + sqlite.readAllStandardError();
        return false;
    }
    if (!m_service.start(serviceOptions)) {
        m_error = QStringLiteral("the development service did not start");
        return false;
    }
    m_program.replaceSettings(m_service.settings());
    QProcessEnvironment& environment = m_program.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    return true;
}

QString E2eDay::errorString() const
{
    return m_error;
}

ProgramRun& E2eDay::program()
{
    return m_program;
}

void E2eDay::startSecond(QProcess& process)
{
    process.setProcessEnvironment(m_program.environment());
    process.setWorkingDirectory(m_program.workingFolder());
    process.start(m_program.executable(), QStringList());
}

QList<ServiceRequest> E2eDay::requests()
{
    QList<ServiceRequest> requests;
    for (const QByteArray& line : serviceOutput().split('\n')) {
        if (line.startsWith("    ") && !requests.isEmpty()) {
            requests.last().body += line.trimmed();
            continue;
        }
        const int space = line.indexOf(' ');
        const QByteArray method = line.left(space);
        if (method == "GET" || method == "POST") {
            requests.append({method, line.mid(space + 1), QByteArray()});
        }
    }
    return requests;
}

int E2eDay::findRequest(const QByteArray& prefix, int from, const QByteArray& bodyPart)
{
    const QList<ServiceRequest> all = requests();
    for (int k = qMax(0, from); k < all.size(); ++k) {
        if (all.at(k).target.startsWith(prefix) && all.at(k).body.contains(bodyPart)) {
            return k;
        }
    }
    return -1;
}

int E2eDay::countRequests(const QByteArray& prefix, const QByteArray& bodyPart)
{
    int count = 0;
    for (int k = findRequest(prefix, 0, bodyPart); k >= 0; k = findRequest(prefix, k + 1, bodyPart)) {
        ++count;
    }
    return count;
}

QByteArray E2eDay::serviceOutput()
{
    return m_service.output();
}

QString E2eDay::serviceBaseUrl() const
{
    return m_service.baseUrl();
}

QString E2eDay::log() const
{
    return m_program.log();
}

QVariant E2eDay::databaseValue(const QString& query) const
{
    const QVariantList values = firstColumn(databasePath(), query);
    return values.isEmpty() ? QVariant() : values.first();
}

QList<QByteArray> E2eDay::queuedReports() const
{
    QList<QByteArray> reports;
    const QString statistics = QDir(m_program.programFolder()).filePath(QStringLiteral("statistics.sqlite3"));
    for (const QVariant& data : firstColumn(statistics, QStringLiteral("SELECT data FROM json"))) {
        reports.append(data.toByteArray());
    }
    return reports;
}

QString E2eDay::databasePath() const
{
    return QDir(m_program.programFolder()).filePath(databaseName);
}

QString E2eDay::outputFile(const QString& name) const
{
    return QDir(m_output).filePath(name);
}

QString E2eDay::screenshot(const QString& name) const
{
    const QString path = outputFile(name + QStringLiteral(".png"));
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    return path;
}

QString E2eDay::keepEvidence(const QString& step)
{
    const QString folder = QDir(m_output).filePath(QStringLiteral("failed-") + step);
    QDir().mkpath(folder);
    screenshot(QStringLiteral("failed-") + step + QStringLiteral("/screen"));
    const auto write = [&folder](const QString& name, const QByteArray& content) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(content);
        }
    };
    write(QStringLiteral("log.log"), log().toUtf8());
    write(QStringLiteral("devservice.txt"), serviceOutput());
    QByteArray windows;
    for (qulonglong window : xdotoolMappedWindows(QString())) {
        const QRect at = xdotoolWindowGeometry(window);
        windows += QByteArray::number(window) + ' ' + xdotoolWindowName(window) + ' ' + QByteArray::number(at.x()) +
                   ',' + QByteArray::number(at.y()) + ' ' + QByteArray::number(at.width()) + 'x' +
                   QByteArray::number(at.height()) + '\n';
    }
    write(QStringLiteral("windows.txt"), windows);
    QFile::copy(m_program.settingsFile(), QDir(folder).filePath(QStringLiteral("Hallmurek.conf")));
    return folder;
}
