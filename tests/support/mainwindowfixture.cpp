#include "mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QSystemTrayIcon>

#include "app/mainwindow.h"
#include "browser/bubblebox.h"
#include "db/drugsubstituteviewmodel.h"
#include "db/drugviewmodel.h"

MainWindowFixture::MainWindowFixture(TempProgramFolder::Schema schema, const QStringList& dataFiles)
    : m_folder(schema, dataFiles)
{
    if (!QSettings().contains(QStringLiteral("seen_shortcuts_page"))) {
        QSettings().setValue(QStringLiteral("seen_shortcuts_page"), true);
    }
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
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* box = qobject_cast<BubbleBox*>(window)) {
            return box;
        }
    }
    return nullptr;
}
