#include "raven.h"

#include <QDateTime>
#include <QHostInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QMetaEnum>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include "services/serviceanswer.h"

namespace
{

const QString clientName = QStringLiteral("Raven-Qt");
const QString clientVersion = QStringLiteral("0.2");
constexpr char RedirectCountProperty[] = "RedirectCountProperty";

// Written only by the first instance() call (before any other thread exists) and by the test hook.
Raven* s_instance = nullptr;
// Used on the reporter's thread only.
int s_requestCounter = 0;

QString networkErrorName(QNetworkReply::NetworkError error)
{
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return QString::fromLatin1(name ? name : "UnknownNetworkError");
}

// The same rule as Qt's NoLessSafeRedirectPolicy: the report and the keys never leave TLS.
bool isSafeRedirect(const QUrl& from, const QUrl& to)
{
    const QString scheme = to.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        return true;
    }
    return scheme == QLatin1String("http") && from.scheme().toLower() == QLatin1String("http");
}

} // namespace

Raven::Raven()
    : QObject(nullptr)
{
    // Redirects are followed by slotFinished, which re-posts the body and counts the hops.
    m_networkAccessManager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

Raven::~Raven()
{
    waitForIdle();
    // Replies still in flight die with the manager below; none may reach a half-destroyed reporter.
    const auto replies = m_networkAccessManager.findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        reply->disconnect(this);
    }
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

Raven* Raven::instance()
{
    // No lock: start-up makes the first call before any other thread runs.
    if (!s_instance) {
        s_instance = new Raven;
    }
    return s_instance;
}

void Raven::createTestInstance()
{
    delete s_instance;
    s_requestCounter = 0;
    s_instance = new Raven;
}

bool Raven::initialize(const QString& dsn)
{
    if (dsn.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Raven client is disabled.");
        return true;
    }
    const QUrl url(dsn, QUrl::TolerantMode);
    if (!url.isValid()) {
        return false;
    }
    m_scheme = url.scheme();
    m_publicKey = url.userName(QUrl::FullyDecoded);
    m_secretKey = url.password(QUrl::FullyDecoded);
    m_host = url.host(QUrl::FullyDecoded);
    if (m_host.contains(QLatin1Char(':'))) {
        // An IPv6 literal needs its brackets back once the port is appended.
        m_host = QLatin1Char('[') + m_host + QLatin1Char(']');
    }
    const int port = url.port(80);
    if (port != 80) {
        m_host += QLatin1Char(':') + QString::number(port);
    }
    m_path = url.path(QUrl::FullyDecoded);
    m_projectId = m_path.section(QLatin1Char('/'), -1);
    const int lastSlash = m_path.lastIndexOf(QLatin1Char('/'));
    if (lastSlash >= 0) {
        m_path.truncate(lastSlash);
    }
    qDebug().noquote() << QStringLiteral("Raven client is ready.");
    m_initialized = true;
    return true;
}

void Raven::setGlobalTag(const QString& key, const QString& value)
{
    if (key.isEmpty() || value.isEmpty()) {
        return;
    }
    m_globalTags.insert(key, value);
}

void Raven::setUserField(const QString& key, const QString& value)
{
    if (key.isEmpty() || value.isEmpty()) {
        return;
    }
    m_userFields.insert(key, value);
}

QString Raven::storeUrl() const
{
    if (!m_initialized) {
        return QString();
    }
    return QStringLiteral("%1://%2%3/api/%4/store/").arg(m_scheme, m_host, m_path, m_projectId);
}

void Raven::waitForIdle()
{
    if (m_loop) {
        qCritical().noquote() << QStringLiteral("Recursive call Raven::waitForIdle");
        return;
    }
    if (m_pendingRequest.isEmpty()) {
        return;
    }
    QEventLoop loop;
    QTimer timer;
    // A coarse timer may run late and report more time left than it was started with.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_loop = &loop;
    timer.start(idleTimeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!timer.isActive()) {
        qDebug().noquote() << QStringLiteral("Raven loop ended on timeout.");
    } else {
        qDebug().noquote()
            << QStringLiteral("Raven client finished, took %1 ms").arg(idleTimeoutMs - timer.remainingTime());
    }
    m_loop = nullptr;
}

void Raven::capture(int level, const QString& culprit, const QString& message, const QJsonObject& extra,
                    const QJsonObject& tags)
{
    Raven* raven = instance();
    if (!raven->m_initialized) {
        qDebug().noquote() << QStringLiteral("Sentry has not been initialized succefully. Failed to send message.");
        return;
    }
    // Built here, so that the id and the time stamp are those of the call.
    const QJsonObject event = raven->makeEvent(level, culprit, message, extra, tags);
    if (QThread::currentThread() == raven->thread()) {
        raven->send(event);
        return;
    }
    // The network manager and the pending reports belong to the reporter's thread.
    QMetaObject::invokeMethod(
        raven, [raven, event] { raven->send(event); }, Qt::QueuedConnection);
}

QString Raven::locationInfo(const char* file, const char* function, int line)
{
    return QStringLiteral("%1 in %2 at %3")
        .arg(QString::fromUtf8(file), QString::fromUtf8(function), QString::number(line));
}

QString Raven::levelName(int level)
{
    switch (level) {
    case 0:
        return QStringLiteral("debug");
    case 1:
        return QStringLiteral("info");
    case 2:
        return QStringLiteral("warning");
    case 3:
        return QStringLiteral("error");
    case 4:
        return QStringLiteral("fatal");
    default:
        qDebug().noquote() << QStringLiteral("Wrong sentry log level, default to error.");
        return QStringLiteral("error");
    }
}

int Raven::levelFromSyslog(int priority)
{
    switch (priority) {
    case 0:
        return 4;
    case 1:
    case 2:
    case 3:
        return 3;
    case 4:
        return 2;
    case 5:
    case 6:
        return 1;
    default:
        return 0;
    }
}

QString Raven::ipAddressFrom(const QList<QHostAddress>& addresses)
{
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            return address.toString();
        }
    }
    return QStringLiteral("0.0.0.0");
}

void Raven::slotFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply) {
        return;
    }
    const int id = getRequestId(reply);
    if (!m_pendingRequest.contains(id)) {
        reply->deleteLater();
        quitWaitLoopWhenIdle();
        return;
    }
    QString failure;
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!target.isEmpty()) {
        const QUrl next = reply->url().resolved(target);
        const int hops = reply->property(RedirectCountProperty).toInt();
        // A redirect that is not followed leaves the report unstored, so it is logged as a failure.
        if (next == reply->url() || hops >= maxRedirects) {
            failure = QStringLiteral("TooManyRedirectsError");
        } else if (!isSafeRedirect(reply->url(), next)) {
            failure = QStringLiteral("InsecureRedirectError");
        } else {
            repost(reply, next, id, hops + 1);
            quitWaitLoopWhenIdle();
            reply->deleteLater();
            return;
        }
    }
    const QString body = ServiceAnswer::forLog(QString::fromUtf8(reply->read(ServiceAnswer::logLimit * 4)));
    if (failure.isEmpty() && reply->error() == QNetworkReply::NoError) {
        qDebug().noquote() << QStringLiteral("Sentry log ID ") + body;
    } else {
        const QString name = failure.isEmpty() ? networkErrorName(reply->error()) : failure;
        qWarning().noquote() << QStringLiteral("Failed to send log to sentry: [") + name + QStringLiteral("]:") + body;
    }
    m_pendingRequest.remove(id);
    quitWaitLoopWhenIdle();
    reply->deleteLater();
}

void Raven::slotSslError(const QList<QSslError>& errors)
{
    // Certificate problems are never ignored: the reply fails and slotFinished logs it.
    Q_UNUSED(errors)
}

QJsonObject Raven::makeEvent(int level, const QString& culprit, const QString& message, const QJsonObject& extra,
                             QJsonObject tags) const
{
    QJsonObject event;
    event.insert(QStringLiteral("event_id"), QUuid::createUuid().toString());
    event.insert(QStringLiteral("timestamp"),
                 QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-ddThh:mm:ss")));
    event.insert(QStringLiteral("server_name"), QHostInfo::localHostName());
    event.insert(QStringLiteral("user"), userObject());
    event.insert(QStringLiteral("level"), levelName(level));
    event.insert(QStringLiteral("culprit"), culprit);
    event.insert(QStringLiteral("message"), message);
    event.insert(QStringLiteral("logger"), clientName);
    event.insert(QStringLiteral("platform"), QStringLiteral("C++/Qt"));
    for (auto it = m_globalTags.constBegin(); it != m_globalTags.constEnd(); ++it) {
        tags.insert(it.key(), it.value());
    }
    if (!tags.isEmpty()) {
        event.insert(QStringLiteral("tags"), tags);
    }
    if (!extra.isEmpty()) {
        event.insert(QStringLiteral("extra"), extra);
    }
    return event;
}

void Raven::send(const QJsonObject& event)
{
    const QString client = QStringLiteral("%1/%2").arg(clientName, clientVersion);
    const QString auth =
        QStringLiteral("Sentry sentry_version=5,sentry_client=%1,sentry_timestamp=%2,sentry_key=%3,sentry_secret=%4")
            .arg(client, QString::number(QDateTime::currentSecsSinceEpoch()), m_publicKey, m_secretKey);
    QNetworkRequest request{QUrl(storeUrl())};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setHeader(QNetworkRequest::UserAgentHeader, client);
    request.setRawHeader("X-Sentry-Auth", auth.toUtf8());
    const QByteArray body = QJsonDocument(event).toJson(QJsonDocument::Indented);
    QNetworkReply* reply = m_networkAccessManager.post(request, body);
    ++s_requestCounter;
    reply->setProperty(RequestIdProperty, s_requestCounter);
    m_pendingRequest.insert(s_requestCounter, body);
    connectReply(reply);
}

void Raven::repost(QNetworkReply* reply, const QUrl& target, int id, int hops)
{
    QNetworkRequest request = reply->request();
    request.setUrl(target);
    QNetworkReply* next = m_networkAccessManager.post(request, m_pendingRequest.value(id));
    next->setProperty(RequestIdProperty, id);
    next->setProperty(RedirectCountProperty, hops);
    connectReply(next);
}

QJsonObject Raven::userObject() const
{
    QJsonObject user = m_userFields;
    user.insert(QStringLiteral("ip_address"), localIpAddress());
    return user;
}

QString Raven::localIpAddress()
{
    return ipAddressFrom(QNetworkInterface::allAddresses());
}

void Raven::connectReply(QNetworkReply* reply)
{
    connect(reply, &QNetworkReply::finished, this, &Raven::slotFinished);
    connect(reply, &QNetworkReply::sslErrors, this, &Raven::slotSslError);
}

int Raven::getRequestId(QObject* reply)
{
    const QVariant id = reply->property(RequestIdProperty);
    if (!id.isValid() || id.userType() != QMetaType::Int) {
        return -1;
    }
    return id.toInt();
}

void Raven::quitWaitLoopWhenIdle()
{
    if (m_pendingRequest.isEmpty() && m_loop) {
        m_loop->quit();
    }
}
