#include "startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QSplashScreen>
#include <QSysInfo>

#include "app/guiresources.h"
#include "app/logging.h"
#include "app/mainwindow.h"
#include "app/singleinstance.h"
#include "services/raven.h"
#include "utils/appidentity.h"
#include "utils/appsettings.h"

Startup::Startup() = default;

Startup::~Startup() = default;

bool Startup::run()
{
    initGuiResources();
    AppIdentity::apply();
    initLog();
    qInstallMessageHandler(messageHandler);
    qInfo("*** App start ***");

    loadTranslations();
    initErrorReporter();

    m_splash = std::make_unique<QSplashScreen>(QPixmap(QStringLiteral(":/icons/splash")));
    m_splash->show();

    if (SingleInstance::isAnotherInstanceRunning()) {
        return false;
    }

    m_mainWindow = std::make_unique<MainWindow>();

    m_singleInstance = std::make_unique<SingleInstance>();
    MainWindow* window = m_mainWindow.get();
    QObject::connect(m_singleInstance.get(), &SingleInstance::activationRequested, window,
                     [window] { bringMainWindowToFront(window); });
    m_singleInstance->listen();

    setupLogging();

    MainWindow::instance()->display();
    MainWindow::instance()->offerRegistration();
    m_splash->finish(m_mainWindow.get());
    return true;
}

void Startup::chooseGlIntegration()
{
    static const char* const variable = "QT_XCB_GL_INTEGRATION";
    // A choice of the user's, even an empty one, is theirs to keep.
    if (!qEnvironmentVariableIsSet(variable)) {
        qputenv(variable, "none");
    }
}

void Startup::loadTranslations()
{
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (m_qtTranslator.load(QLocale::system(), QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        qDebug("qtTranslator ok");
        QCoreApplication::installTranslator(&m_qtTranslator);
    }
    if (m_qtBaseTranslator.load(QStringLiteral("qtbase_") + QLocale::system().name(), folder)) {
        qDebug("qtBaseTranslator ok");
        QCoreApplication::installTranslator(&m_qtBaseTranslator);
    }
}

void Startup::initErrorReporter()
{
    Raven* raven = Raven::instance();
    raven->initialize(AppSettings::sentryDsn());
    raven->setGlobalTag(QStringLiteral("Version"), QString::fromLatin1(AppIdentity::applicationVersion));
    raven->setGlobalTag(QStringLiteral("Type"), QStringLiteral("HalmurekDesktop"));
    raven->setGlobalTag(QStringLiteral("OS"), QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion());
    raven->setGlobalTag(QStringLiteral("ENV"), QStringLiteral("Produkcja"));
}
