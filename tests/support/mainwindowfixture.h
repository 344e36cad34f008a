#pragma once

#include <memory>

#include <QStringList>

#include "tempprogramfolder.h"

class BubbleBox;
class MainWindow;
class QAction;
class QLabel;
class QStatusBar;
class QSystemTrayIcon;

// A main window over a temporary program folder, built the way the program builds it, with fresh drug and
// substitute models so that its pages connect to models of their own. The shortcut editor and the personal-data
// notice are taken as seen and the connection probe is refused at once, unless a test stores "seen_shortcuts_page",
// "seen_RODO_info" or "homePageUrl" of its own before the fixture is made; so is the pack photo of a drug shown,
// unless a test stores "mobileApiUrl".
class MainWindowFixture final
{
public:
    explicit MainWindowFixture(TempProgramFolder::Schema schema = TempProgramFolder::Schema::Typed,
                               const QStringList& dataFiles = {});
    ~MainWindowFixture();
    Q_DISABLE_COPY_MOVE(MainWindowFixture)

    // Builds the window; before it, the folder can still be filled (cfg rows, files).
    MainWindow& build();

    TempProgramFolder& folder();
    MainWindow& window();
    QStatusBar* statusBar() const;
    QLabel* statusLabel(const QString& objectName) const;
    QSystemTrayIcon* trayIcon() const;
    QAction* action(const QString& objectName) const;
    // The scanned-drug pop-up of the window: the only one alive.
    static BubbleBox* bubbleBox();

private:
    TempProgramFolder m_folder;
    std::unique_ptr<MainWindow> m_window;
};
