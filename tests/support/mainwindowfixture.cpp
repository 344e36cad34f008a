#include "mainwindowfixture.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QSystemTrayIcon>

#include "app/mainwindow.h"
#include "browser/bubblebox.h"
#include "db/drugsubstituteviewmodel.h"
#include "db/drugviewmodel.h"
#include "refusedaddress.h"
#include "services/apiurls.h"
#include "toplevelwindows.h"

MainWindowFixture::MainWindowFixture(TempProgramFolder::Schema schema, const QStringList& dataFiles)
    : m_folder(schema, dataFiles)
{
    QSettings settings;
    if (!settings.contains(QStringLiteral("seen_shortcuts_page"))) {
        settings.setValue(QStringLiteral("seen_shortcuts_page"), true);
    }
    if (!settings.contains(QStringLiteral("seen_RODO_info"))) {
        settings.setValue(QStringLiteral("seen_RODO_info"), true);
    }
    if (!settings.contains(QStringLiteral("homePageUrl"))) {
        settings.setValue(QStringLiteral("homePageUrl"), refusedUrl());
    }
    // The pack photo, the decisions and the leaflet of a drug shown go nowhere but to a refused local port.
    for (const char* key : {"mobileApiUrl", "imagesUrl", "leafletApiUrl"}) {
        if (!settings.contains(QLatin1String(key))) {
            settings.setValue(QLatin1String(key), refusedUrl());
        }
    }
    settings.sync();
    ApiUrls::reloadForTest();
}

MainWindowFixture::~MainWindowFixture() = default;

MainWindow& MainWindowFixture::build()
{
    // The pages connect to the models of the moment they are built.
    DrugViewModel::createTestInstance();
    DrugSubstituteViewModel::createTestInstance();
    m_window = std::make_unique<MainWindow>();
    return *m_window;
}

TempProgramFolder& MainWindowFixture::folder()
{
    return m_folder;
}

MainWindow& MainWindowFixture::window()
{
    return *m_window;
}

QStatusBar* MainWindowFixture::statusBar() const
{
    return m_window->statusBar();
}

QLabel* MainWindowFixture::statusLabel(const QString& objectName) const
{
    return statusBar()->findChild<QLabel*>(objectName);
}

QSystemTrayIcon* MainWindowFixture::trayIcon() const
{
    return m_window->findChild<QSystemTrayIcon*>();
}

QAction* MainWindowFixture::action(const QString& objectName) const
{
    return m_window->findChild<QAction*>(objectName);
}

BubbleBox* MainWindowFixture::bubbleBox()
{
    return topLevelWindows<BubbleBox>().value(0);
}
