#pragma once

#include <memory>

#include <QMainWindow>
#include <QString>
#include <QTimer>

#include "db/databaseconnection.h"
#include "db/databaseupdater.h"
#include "services/programupdater.h"

class BubbleBox;
class QCloseEvent;
class QSystemTrayIcon;

namespace Ui
{
class MainWindow;
}

// The program's one main window: menus, status bar, tray icon and the two pages. Other windows reach it through
// instance() to switch pages, write the status bar and bring it up.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Null before the form is built, so the pages must not ask for it while they are constructed.
    static MainWindow* instance();

    void showDrugBase();
    void showRecipes();
    void showSubstitutes();
    void showStatusMessage(const QString& text, int timeout);
    // In the warning colour, which goes again after the same time-out.
    void showStatusWarning(const QString& text, int timeout);
    void clearStatusMessage();
    // Opens the section on the drug page when the selected drug has it, leaving the window as it is.
    bool openDrugSection(QString section);

    // A new installation is offered the registration wizard once the start-up notice is over.
    void offerRegistration();

public slots:
    void display();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onNewReading(QString ean);
    void dbCheckFinnished();
    void dbDownloadFinnished();
    void dbUpdateFinnished();
    void dbUpdaterError();
    void onProgramUpdateError();
    void onProgramOldVersion(QString current, QString available);
    void onProgramActVersion();
    void onTrayIconMessageClicked();
    void on_actionZamknij_triggered();
    void on_actionAktualizuj_baz_danych_triggered();
    void on_actionKontakt_triggered();
    void on_actionTwoje_dane_triggered();
    void on_actionRejestracja_triggered();
    void on_actionInfo_triggered();
    void on_actionUsu_pliki_tymczasowe_triggered();
    void on_actionAktualizuj_program_triggered();
    void on_actionSkr_ty_klawiaturowe_triggered();
    void onBubbleBoxMousePressed();
    void onBubbleBoxSectionClicked(QString section);

private:
    void createTrayIcon();
    void createStatusLabels();
    void connectUpdaters();
    void updateLocalDbVersion();
    void Init();
    bool internetConnection();
    // The end of a pass that starts no check.
    void finishChecks();
    void connectReader();
    void finishProgramCheck();
    void finishDbCheck();
    void startDbVersionLabelShot();
    void showDbVersionLabel();
    void resetStatusBarStyle();
    void showShortcutSettings();
    void showRegistration();
    // Shown and focused for the pharmacist who clicked a pop-up, but not activated.
    void showWithoutActivating();
    // One pop-up per inspectorate decision of the scanned drug, linked so that any click closes them all.
    void showGifBubbles(const QString& vid);

    std::unique_ptr<Ui::MainWindow> m_ui;
    QSystemTrayIcon* m_trayIcon = nullptr;
    // A top-level window of its own; it goes with the main window.
    std::unique_ptr<BubbleBox> m_bubbleBox;
    DatabaseUpdater m_databaseUpdater;
    bool m_dbUpdateRequested = false;
    ProgramUpdater m_programUpdater;
    bool m_dbChecked = false;
    bool m_programChecked = false;
    bool m_readerConnected = false;
    // The dispatcher outlives the window; its chords must not reach it through a window that is gone.
    QMetaObject::Connection m_shortcutConnection;
    // The database check four hours after start.
    QTimer m_scheduledDbCheck{this};
    DatabaseConnection m_database;

    static MainWindow* s_instance;
};
