#pragma once

#include <optional>

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QTextStream>

#include "devserviceoptions.h"
#include "signingkey.h"
#include "support/fakehttpserver.h"

// The program's services in one process on 127.0.0.1: the connection probe, the program and database checks, the
// database download, a signed test installer, leaflets and decisions as PDFs, and the usage, account and error-report
// posts, which it prints.
class DevService final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DevService)

public:
    struct Announced
    {
        QString programVersion;
        qint64 dataVersion = 0;
        QDate listDate;
        QByteArray databaseArchive;
    };

    DevService(const DevServiceOptions& options, const Announced& announced, QObject* parent = nullptr);

    bool isListening() const;
    QString baseUrl() const;
    // Names only a public key: the store accepts reports without a secret.
    QString sentryDsn() const;
    QByteArray publicKeyBase64() const;
    QString installerName() const;
    // The settings that point a fresh program at this service, written as the program reads them.
    bool writeSettings(const QString& path) const;

private:
    std::optional<FakeHttpAnswer> answer(const FakeHttpRequest& request) const;
    std::optional<FakeHttpAnswer> misbehaviour(const QString& endpoint) const;
    FakeHttpAnswer programAnswer(const QString& action, const QString& file) const;
    // Every leaflet and decision is a generated PDF naming the file asked for.
    FakeHttpAnswer documentAnswer(const QString& endpoint, const QString& path) const;
    FakeHttpAnswer databaseAnswer(const QString& action, const QString& id) const;
    void printLastRequest();

    DevServiceOptions m_options;
    Announced m_announced;
    SigningKey m_key;
    QByteArray m_installer;
    QByteArray m_sentryKey;
    FakeHttpServer m_server;
    QTextStream m_out;
};
