#include "devservice.h"

#include <sodium.h>

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QUrlQuery>

#include "samplepdf.h"

const QStringList DevServiceOptions::endpointNames = {
    QStringLiteral("probe"),     QStringLiteral("version"), QStringLiteral("list"),    QStringLiteral("installer"),
    QStringLiteral("signature"), QStringLiteral("refund"),  QStringLiteral("info"),    QStringLiteral("database"),
    QStringLiteral("image"),     QStringLiteral("upload"),  QStringLiteral("leaflet"), QStringLiteral("decision")};

namespace
{
constexpr int leafletPages = 3;
constexpr int decisionPages = 2;
const QByteArray accepted = R"({"status":"success","message":"Przyjęto przez devservice"})";

QByteArray installerScript()
{
    return "#!/bin/sh\n"
           "# Test installer of the development service: installs nothing, leaves a marker beside itself.\n"
           "marker=\"$(dirname \"$0\")/installer-ran.txt\"\n"
           "echo \"Instalator testowy uruchomiony $(date)\" > \"$marker\"\n"
           "echo \"Installer ran: $marker\"\n";
}

// A pack in a colour of its group's own, so that the photos of different groups can be told apart by eye.
QByteArray packPhoto(int gid)
{
    const QColor pack = QColor::fromHsv((gid * 67) % 360, 160, 200);
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 60; y < 180; ++y) {
        for (int x = 30; x < 210; ++x) {
            const bool band = y >= 100 && y < 120;
            image.setPixelColor(x, y, band ? Qt::white : pack);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The upload as printed: the picture's size instead of its Base64 text, which would fill the screen.
QByteArray uploadSummary(const QByteArray& body)
{
    QJsonObject upload = QJsonDocument::fromJson(body).object();
    if (upload.isEmpty()) {
        return body;
    }
    const QString image = upload.value(QStringLiteral("image")).toString();
    upload.insert(QStringLiteral("image"),
                  QStringLiteral("<%1 bytes of PNG>").arg(QByteArray::fromBase64(image.toLatin1()).size()));
    return QJsonDocument(upload).toJson(QJsonDocument::Compact);
}

QString endpointOf(const QString& path, const QString& action, const QString& file)
{
    if (path == QLatin1String("/")) {
        return QStringLiteral("probe");
    }
    if (path == QLatin1String("/api_desktop/app_version.php")) {
        if (action == QLatin1String("file")) {
            return file.endsWith(QLatin1String(".sig")) ? QStringLiteral("signature") : QStringLiteral("installer");
        }
        return action;
    }
    if (path == QLatin1String("/mobile/check.php")) {
        if (action == QLatin1String("info_refund")) {
            return QStringLiteral("refund");
        }
        if (action == QLatin1String("getImage")) {
            return QStringLiteral("image");
        }
        return action == QLatin1String("get") ? QStringLiteral("database") : action;
    }
    if (path == QLatin1String("/api_desktop/new_drug_image.php")) {
        return QStringLiteral("upload");
    }
    // Decisions lie under the images host's "/imgs/", leaflets straight under the leaflet host.
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        return path.startsWith(QLatin1String("/imgs/")) ? QStringLiteral("decision") : QStringLiteral("leaflet");
    }
    return QString();
}
} // namespace

DevService::DevService(const DevServiceOptions& options, const Announced& announced, QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_announced(announced)
    , m_installer(installerScript())
    , m_server(FakeHttpServer::Mode::Plain, nullptr, options.port)
    , m_out(stdout)
{
    QByteArray key(16, '\0');
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    m_sentryKey = key.toHex();
    m_server.setResponder([this](const FakeHttpRequest& request) { return answer(request); });
    // Told right after the request joined the log, so it is the last one.
    connect(&m_server, &FakeHttpServer::requestReceived, this, [this] { printLastRequest(); });
}

bool DevService::isListening() const
{
    return m_server.isListening();
}

QString DevService::baseUrl() const
{
    return m_server.baseUrl();
}

QString DevService::sentryDsn() const
{
    return QStringLiteral("http://%1@127.0.0.1:%2/1").arg(QString::fromLatin1(m_sentryKey)).arg(m_server.port());
}

QByteArray DevService::publicKeyBase64() const
{
    return m_key.publicKeyBase64();
}

QString DevService::installerName() const
{
    return QStringLiteral("hallmurek-setup-%1.sh").arg(m_announced.programVersion);
}

bool DevService::writeSettings(const QString& path) const
{
    QSettings settings(path, QSettings::IniFormat);
    for (const char* key : {"apiDesktopUrl", "mobileApiUrl", "imagesUrl", "homePageUrl", "leafletApiUrl"}) {
        settings.setValue(QLatin1String(key), baseUrl());
    }
    settings.setValue(QStringLiteral("sentryDsn"), sentryDsn());
    settings.setValue(QStringLiteral("installerPublicKey"), QString::fromLatin1(publicKeyBase64()));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::optional<FakeHttpAnswer> DevService::answer(const FakeHttpRequest& request) const
{
    const QString path = QString::fromUtf8(request.path());
    const int queryStart = request.target.indexOf('?');
    // The program appends values unencoded; a "+" or "%" in them means nothing here.
    const QUrlQuery query(queryStart < 0 ? QString() : QString::fromUtf8(request.target.mid(queryStart + 1)));
    const QString action = query.queryItemValue(QStringLiteral("a"));
    const QString file = query.queryItemValue(QStringLiteral("f"));
    const QString endpoint = endpointOf(path, action, file);
    if (const std::optional<FakeHttpAnswer> odd = misbehaviour(endpoint)) {
        return odd;
    }
    if (endpoint == QLatin1String("leaflet") || endpoint == QLatin1String("decision")) {
        return documentAnswer(endpoint, path);
    }
    if (endpoint == QLatin1String("probe")) {
        return FakeHttpAnswer::ok("<html><body>Hallmurek devservice</body></html>");
    }
    if (path == QLatin1String("/api_desktop/app_version.php")) {
        return programAnswer(action, file);
    }
    if (path == QLatin1String("/mobile/check.php")) {
        return databaseAnswer(action, query.queryItemValue(QStringLiteral("id")));
    }
    if (path == QLatin1String("/api_desktop/registration/is_login_available.php")) {
        return FakeHttpAnswer::ok(R"({"status":"success","message":"","is_available":"true"})");
    }
    if (path.startsWith(QLatin1String("/api_desktop/usage/")) ||
        path.startsWith(QLatin1String("/api_desktop/registration/")) ||
        path == QLatin1String("/api_desktop/new_drug_image.php")) {
        return FakeHttpAnswer::ok(accepted);
    }
    if (request.method == "POST" && path.startsWith(QLatin1String("/api/")) &&
        path.endsWith(QLatin1String("/store/"))) {
        QByteArray id(16, '\0');
        randombytes_buf(id.data(), static_cast<size_t>(id.size()));
        return FakeHttpAnswer::ok(R"({"id":")" + id.toHex() + R"("})");
    }
    return std::nullopt;
}

std::optional<FakeHttpAnswer> DevService::misbehaviour(const QString& endpoint) const
{
    if (m_options.silent.contains(endpoint)) {
        return FakeHttpAnswer::silent();
    }
    if (m_options.failing.contains(endpoint)) {
        return FakeHttpAnswer::withStatus(500, "devservice: failing on purpose");
    }
    return std::nullopt;
}

FakeHttpAnswer DevService::programAnswer(const QString& action, const QString& file) const
{
    if (action == QLatin1String("version")) {
        return FakeHttpAnswer::ok(m_announced.programVersion.toUtf8());
    }
    if (action == QLatin1String("list")) {
        // The installer's name sits at the index path 1, 0, 1, 1, 1.
        const QJsonArray inner{QStringLiteral("installer"), installerName()};
        const QJsonArray list{
            QStringLiteral("Hallmurek"),
            QJsonArray{QJsonArray{m_announced.programVersion, QJsonArray{QStringLiteral("windows"), inner}}}};
        return FakeHttpAnswer::ok(QJsonDocument(list).toJson(QJsonDocument::Compact));
    }
    if (action == QLatin1String("file") && file == installerName()) {
        return FakeHttpAnswer::ok(m_installer);
    }
    if (action == QLatin1String("file") && file == installerName() + QLatin1String(".sig")) {
        return FakeHttpAnswer::ok(m_key.sign(m_installer));
    }
    return FakeHttpAnswer::withStatus(404, "devservice: no such file");
}

FakeHttpAnswer DevService::documentAnswer(const QString& endpoint, const QString& path) const
{
    const QString name = path.section(QLatin1Char('/'), -1);
    const bool leaflet = endpoint == QLatin1String("leaflet");
    const QByteArray pdf =
        SamplePdf::make((leaflet ? QStringLiteral("Ulotka: ") : QStringLiteral("Decyzja GIF: ")) + name,
                        leaflet ? leafletPages : decisionPages);
    return FakeHttpAnswer::ok(pdf).withHeader("Content-Type", "application/pdf");
}

FakeHttpAnswer DevService::databaseAnswer(const QString& action, const QString& id) const
{
    if (action == QLatin1String("getImage")) {
        // Odd groups have a photo; the even ones have none, so the upload button can be tried.
        bool number = false;
        const int gid = id.toInt(&number);
        if (!number || gid % 2 == 0) {
            return FakeHttpAnswer::ok("[]");
        }
        const QJsonObject photo{{QStringLiteral("src"), QString::fromLatin1(packPhoto(gid).toBase64())}};
        return FakeHttpAnswer::ok(QJsonDocument(QJsonArray{photo}).toJson(QJsonDocument::Compact));
    }
    if (action == QLatin1String("info_refund")) {
        return FakeHttpAnswer::ok("lista_refundacyjna#" + m_announced.listDate.toString(Qt::ISODate).toLatin1());
    }
    if (action == QLatin1String("info")) {
        return FakeHttpAnswer::ok(QByteArray::number(m_announced.dataVersion));
    }
    if (action == QLatin1String("get")) {
        return FakeHttpAnswer::ok(m_announced.databaseArchive).withHeader("Content-Type", "application/zip");
    }
    return FakeHttpAnswer::withStatus(404, "devservice: no such action");
}

void DevService::printLastRequest()
{
    const FakeHttpRequest request = m_server.lastRequest();
    m_out << request.method << ' ' << request.target << '\n';
    if (!request.body.isEmpty()) {
        const bool upload = request.path() == "/api_desktop/new_drug_image.php";
        m_out << "    "
              << QString::fromUtf8(upload ? uploadSummary(request.body) : request.body)
                     .trimmed()
                     .replace(QLatin1Char('\n'), QStringLiteral("\n    "))
              << '\n';
    }
    m_out.flush();
}
