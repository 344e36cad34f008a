#pragma once

#include <memory>

#include <QTranslator>

class MainWindow;
class QSplashScreen;
class SingleInstance;

// Everything `main` sets up around the event loop. Members are destroyed in reverse order:
// the local server, the main window, the splash screen, then the translators.
class Startup final
{
public:
    Startup();
    ~Startup();
    Q_DISABLE_COPY_MOVE(Startup)

    // Runs start-up up to the event loop; false when another instance is already running.
    bool run();

    // Turns Qt's OpenGL integration of X11 off unless the environment chooses one. Read when the application
    // object is made, so called before it.
    static void chooseGlIntegration();

private:
    void loadTranslations();
    static void initErrorReporter();

    QTranslator m_qtTranslator;
    QTranslator m_qtBaseTranslator;
    std::unique_ptr<QSplashScreen> m_splash;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<SingleInstance> m_singleInstance;
};
