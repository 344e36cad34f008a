#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands in for the system's browser and file handlers while it lives: every address the program hands to
// QDesktopServices::openUrl with one of the schemes lands here instead of leaving the test.
class UrlCatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UrlCatcher)

public:
    explicit UrlCatcher(const QStringList& schemes = {"http", "https", "file", "ftp", "mailto", "javascript"});
    ~UrlCatcher() override;

    QList<QUrl> opened() const;
    // The same addresses as text, in the order they were opened.
    QStringList openedTexts() const;

public slots:
    void open(const QUrl& url);

private:
    QStringList m_schemes;
    QList<QUrl> m_opened;
};
