#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>

#include "account/registrationform.h"
#include "account/usersettingsform.h"
#include "app/contact.h"
#include "app/databaseinfo.h"
#include "app/guiresources.h"
#include "app/keyboardreader.h"
#include "app/rodoinfo.h"
#include "app/shortcutsdispatcher.h"
#include "app/shortcutsettingswindow.h"
#include "app/systemtray.h"
#include "browser/bubblebox.h"
#include "browser/drugbasewidget.h"
#include "browser/gifbubble.h"
#include "db/advertprovider.h"
#include "db/database.h"
#include "db/drugsubstituteviewmodel.h"
#include "db/drugviewmodel.h"
#include "recipes/recipewidget.h"
#include "services/posttoapi.h"
#include "services/statisticssender.h"
#include "utils/appsettings.h"
#include "utils/programfolder.h"

#include "ui_mainwindow.h"

namespace
{
const QString warningStyle = QStringLiteral("background-color: #e3502a; QStatusBar::item {border: none;}");
const QString normalStyle = QStringLiteral("QStatusBar::item {border: none;}");
const QString dbVersionLabelName = QStringLiteral("dbVersionMessage");
const QString versionLabelName = QStringLiteral("version");
constexpr int scheduledDbCheckMs = 4 * 60 * 60 * 1000;
constexpr int dbVersionLabelDelayMs = 10000;
constexpr int statusMessageMs = 10000;
constexpr int upToDateMessageMs = 1000;
// A file this small holds no drugs: the pages stay disabled until a downloaded database replaces it.
constexpr qint64 emptyDatabaseSize = 1024;

Qt::TimerType timerTypeFor(int timeout)
{
    return timeout >= 2000 ? Qt::CoarseTimer : Qt::PreciseTimer;
}

// A box of the shell: no parent, "Tak" and the refusal by role. True when "Tak" was clicked.
bool askYesNo(QMessageBox& box, const QString& noText = MainWindow::tr("Nie"))
{
    QPushButton* yes = box.addButton(MainWindow::tr("Tak"), QMessageBox::YesRole);
    box.addButton(noText, QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == yes;
}

QString drugDatabasePath()
{
    return DatabaseConnection::filePath(DatabaseConnection::drugDatabaseName());
}

void removeFiles(const QString& folderPath)
{
    QDir folder(folderPath);
    // Files only: subfolders and hidden files stay. A file still open elsewhere is skipped.
    const QStringList names = folder.entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : names) {
        folder.remove(name);
    }
}
} // namespace

MainWindow* MainWindow::s_instance = nullptr;

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::MainWindow>())
{
    initGuiResources();
    m_ui->setupUi(this);
    s_instance = this;
    // Opening the drug database at start-up: a file that cannot be opened ends the program here.
    m_database.database();
    updateLocalDbVersion();
    createStatusLabels();
    createTrayIcon();
    m_bubbleBox = std::make_unique<BubbleBox>();
    connectUpdaters();
    m_scheduledDbCheck.setObjectName(QStringLiteral("scheduledDbCheck"));
    m_scheduledDbCheck.setSingleShot(true);
    m_scheduledDbCheck.setTimerType(Qt::CoarseTimer);
    m_scheduledDbCheck.setInterval(scheduledDbCheckMs);
    connect(&m_scheduledDbCheck, &QTimer::timeout, &m_databaseUpdater, &DatabaseUpdater::check);
    m_scheduledDbCheck.start();
    setWindowState(Qt::WindowMaximized);
    Database::createStatisticsTable();
    DrugSubstituteViewModel::instance();
    DrugSubstituteViewModel::connectToDrugViewModel();
    showDrugBase();
    // Only "Tak" in the close question ends the run: with the window in the tray, closing another window
    // (the database information, the shortcut editor) would otherwise quit without asking.
    QApplication::setQuitOnLastWindowClosed(false);
    Init();
}

MainWindow::~MainWindow()
{
    disconnect(m_shortcutConnection);
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

MainWindow* MainWindow::instance()
{
    return s_instance;
}

void MainWindow::showDrugBase()
{
    m_ui->recipes->hide();
    m_ui->drugBase->show();
}

void MainWindow::showRecipes()
{
    m_ui->drugBase->hide();
    m_ui->recipes->show();
}

void MainWindow::showSubstitutes()
{
    showDrugBase();
    m_ui->drugBase->selectTab(QStringLiteral("Zamienniki"));
}

void MainWindow::showStatusMessage(const QString& text, int timeout)
{
    m_ui->statusBar->showMessage(text, timeout);
}

void MainWindow::showStatusWarning(const QString& text, int timeout)
{
    m_ui->statusBar->setStyleSheet(warningStyle);
    m_ui->statusBar->showMessage(text, timeout);
    // The status bar as context: a window destroyed before the shot fires takes the shot with it.
    QTimer::singleShot(timeout, timerTypeFor(timeout), m_ui->statusBar, [this] { resetStatusBarStyle(); });
}

void MainWindow::clearStatusMessage()
{
    m_ui->statusBar->clearMessage();
}

void MainWindow::display()
{
    // Only the minimised flag goes: a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    m_bubbleBox->remove();
    if (!AppSettings::seenShortcutsPage()) {
        AppSettings::setSeenShortcutsPage(true);
        showShortcutSettings();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Without a tray the hidden window could never be brought back, so the close asks instead.
    if (m_trayIcon->isVisible() && SystemTray::isAvailable()) {
        event->ignore();
        m_bubbleBox->remove();
        hide();
        return;
    }
    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setText(tr("Czy jesteś pewien?\n"));
    if (askYesNo(box)) {
        Database::close();
        event->accept();
        m_bubbleBox->remove();
        QCoreApplication::quit();
        return;
    }
    event->ignore();
    m_trayIcon->setVisible(true);
}

void MainWindow::onNewReading(QString ean)
{
    qDebug().noquote() << "New ean" << ean;
    m_bubbleBox->remove();
    AdvertProvider::instance()->changeAd();
    const Drug drug = Database::getDrugByEan(ean);
    if (drug.gid().isEmpty()) {
        qDebug().noquote() << ean + QStringLiteral(" not found");
        return;
    }
    DrugViewModel::instance()->addDrug(drug);
    m_bubbleBox->showDrug(drug);
    // The page changes behind the pop-ups; the window itself stays where it is.
    showDrugBase();
    m_ui->drugBase->selectTab(QStringLiteral("Informacje"));
    showGifBubbles(drug.vid());
    // Storing the report waits for a disk sync; queued behind the page's first paint, the pharmacist does not.
    QMetaObject::invokeMethod(
        this, [ean, vid = drug.vid()] { StatisticsSender::sendScannedEan(ean, vid); }, Qt::QueuedConnection);
}

void MainWindow::dbCheckFinnished()
{
    if (!m_databaseUpdater.isUpdateAvailable()) {
        showStatusMessage(tr("Baza danych jest aktualna!"), upToDateMessageMs);
        startDbVersionLabelShot();
        finishDbCheck();
        return;
    }
    // A check asked for from the menu offers the update; one of the start or of a timer takes it at once.
    if (m_dbUpdateRequested) {
        QMessageBox box;
        box.setIcon(QMessageBox::Question);
        box.setText(m_databaseUpdater.isRefundUpdate()
                        ? tr("Dostępna jest nowa wersja bazy danych uzupełniona o nową Listę Refundacji.\n"
                             "Czy chcesz ją teraz pobrać?")
                        : tr("Dostępna jest nowa wersja bazy danych.\nCzy chcesz ją teraz pobrać?"));
        if (!askYesNo(box)) {
            finishDbCheck();
            return;
        }
    }
    showStatusWarning(tr("Pobieranie aktualizacji bazy danych..."), statusMessageMs);
    m_databaseUpdater.download();
    m_dbUpdateRequested = false;
}

void MainWindow::dbDownloadFinnished()
{
    // The file is written over next; a connection opened before the swap would keep reading the old one.
    Database::hold();
    showStatusMessage(tr("Zapisywanie aktualizacji bazy danych..."), statusMessageMs);
    m_databaseUpdater.replaceDatabase(drugDatabasePath());
}

void MainWindow::dbUpdateFinnished()
{
    showStatusMessage(tr("Baza danych została zaktualizowana!"), statusMessageMs);
    updateLocalDbVersion();
    m_dbChecked = true;
    Init();
    AdvertProvider::instance()->changeAd();
}

void MainWindow::dbUpdaterError()
{
    // The chain stays where it is: a later completed check takes it on.
    if (m_dbUpdateRequested) {
        QMessageBox::information(this, tr("Błąd"),
                                 tr("Aktualizacja bazy danych nie powiodła sie. Spróbuj ponownie później"));
    }
    showStatusMessage(tr("Aktualizacja bazy danych nie powiodła sie. Spróbuj ponownie później!"), statusMessageMs);
}

void MainWindow::onProgramUpdateError()
{
    QMessageBox::critical(this, tr("Błąd"), tr("Podczas aktualizacji programu wystąpił błąd"));
    finishProgramCheck();
}

void MainWindow::onProgramOldVersion(QString current, QString available)
{
    qDebug() << "Update" << current << " ->" << available;
    QMessageBox box;
    box.setText(tr("Dostępna nowa wersja programu!"));
    box.setInformativeText(tr("Aktualnie używasz wydania ") + current.simplified() + tr(", dostępne jest ") +
                           available.simplified() + tr(". Czy chcesz zakutalizować teraz?"));
    if (askYesNo(box, tr("Anuluj"))) {
        m_programUpdater.downloadUpdate();
    }
    // The database check goes on while the installer downloads.
    finishProgramCheck();
}

void MainWindow::onProgramActVersion()
{
    finishProgramCheck();
}

void MainWindow::onTrayIconMessageClicked()
{
    m_ui->drugBase->showFirstDrug();
}

void MainWindow::on_actionZamknij_triggered()
{
    // With the tray icon hidden the close asks the question instead of going to the tray.
    m_trayIcon->hide();
    close();
}

void MainWindow::on_actionAktualizuj_baz_danych_triggered()
{
    showStatusWarning(tr("Sprawdzanie aktualizacji bazy danych..."), statusMessageMs);
    m_dbUpdateRequested = true;
    m_databaseUpdater.check();
}

void MainWindow::on_actionKontakt_triggered()
{
    Contact::showContact();
}

void MainWindow::on_actionTwoje_dane_triggered()
{
    // Kept when closed, so that updates already sent still run their course; this window deletes it at exit.
    auto* form = new UserSettingsForm(this);
    form->show();
}

void MainWindow::on_actionRejestracja_triggered()
{
    showRegistration();
}

void MainWindow::offerRegistration()
{
    if (!AppSettings::appKey().isEmpty()) {
        qDebug("D/MainWindow::offerRegistration | Installation registered");
        return;
    }
    qDebug("D/MainWindow::offerRegistration | No installation key, registration offered");
    // On a first run the shortcut editor is up and application modal: a wizard shown now would sit over it and take
    // no input. It follows once that window is gone.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        connect(modal, &QObject::destroyed, this, &MainWindow::showRegistration, Qt::QueuedConnection);
        return;
    }
    showRegistration();
}

void MainWindow::showRegistration()
{
    // Parented to the window and never deleted on close: its requests run on after it is hidden.
    auto* wizard = new RegistrationForm(this);
    wizard->show();
}

void MainWindow::on_actionInfo_triggered()
{
    DatabaseInfo::showInfo(Database::getDataVersion(), Database::getListDate());
}

void MainWindow::on_actionUsu_pliki_tymczasowe_triggered()
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Dorvalo Halmurek"));
    box.setText(tr("Czy na pewno chcesz usunąć pliki tymczasowe?"));
    if (!askYesNo(box)) {
        return;
    }
    const QDir programFolder(ProgramFolder::path());
    removeFiles(programFolder.filePath(QStringLiteral("temp")));
    removeFiles(programFolder.filePath(QStringLiteral("cache")));
}

void MainWindow::on_actionAktualizuj_program_triggered()
{
    qDebug("D/MainWindow::on_actionAktualizuj_program_triggered");
    showStatusMessage(tr("Sprawdzanie aktualizacji programu..."), statusMessageMs);
    m_programUpdater.checkVersion();
}

void MainWindow::on_actionSkr_ty_klawiaturowe_triggered()
{
    qDebug("D/MainWindow::on_actionSkr_ty_klawiaturowe_triggered");
    showShortcutSettings();
}

void MainWindow::onBubbleBoxMousePressed()
{
    showWithoutActivating();
    DrugViewModel::instance()->selectFirst();
}

void MainWindow::onBubbleBoxSectionClicked(QString section)
{
    showWithoutActivating();
    openDrugSection(section);
}

bool MainWindow::openDrugSection(QString section)
{
    if (!m_ui->drugBase->hasSection(section)) {
        return false;
    }
    showDrugBase();
    m_ui->drugBase->openSection(section);
    return true;
}

void MainWindow::showWithoutActivating()
{
    show();
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::showGifBubbles(const QString& vid)
{
    const QList<GifEntry> entries = Database::getGifEntries(vid);
    KeyboardReader* reader = KeyboardReader::instance();
    QList<GifBubble*> bubbles;
    for (int k = 0; k < entries.size(); ++k) {
        const GifEntry& entry = entries.at(k);
        auto* bubble = new GifBubble();
        // The newest decision gets the highest place: it stands at the top of the stack.
        bubble->Show(entry.path(), entry.path(), entry.date(), entry.descr(), entries.size() - k, vid);
        connect(bubble, &GifBubble::gifClicked, m_ui->drugBase, &DrugBaseWidget::onGifClicked);
        connect(bubble, &GifBubble::gifClicked, m_bubbleBox.get(), &BubbleBox::remove);
        // Direct: on the next reading the old pop-ups go before the new reading is handled.
        connect(reader, &KeyboardReader::escape, bubble, &GifBubble::Hide);
        connect(reader, &KeyboardReader::newReading, bubble, &GifBubble::Hide);
        bubbles.append(bubble);
    }
    for (GifBubble* clicked : qAsConst(bubbles)) {
        for (GifBubble* other : qAsConst(bubbles)) {
            connect(clicked, &GifBubble::gifClicked, other, &GifBubble::Hide);
        }
    }
}

void MainWindow::createTrayIcon()
{
    m_trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/icons/tray")), this);
    m_trayIcon->setVisible(true);
    // Any activation brings the window back: the icon has no menu.
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::display);
}

void MainWindow::createStatusLabels()
{
    // Added without a parent; the status bar takes it over.
    auto* dbVersionMessage = new QLabel();
    dbVersionMessage->setObjectName(dbVersionLabelName);
    m_ui->statusBar->addWidget(dbVersionMessage, 0);
    dbVersionMessage->hide();

    auto* version = new QLabel(m_ui->statusBar);
    version->setObjectName(versionLabelName);
    m_ui->statusBar->addPermanentWidget(version, 0);
}

void MainWindow::connectUpdaters()
{
    connect(&m_databaseUpdater, &DatabaseUpdater::checked, this, &MainWindow::dbCheckFinnished);
    connect(&m_databaseUpdater, &DatabaseUpdater::downloaded, this, &MainWindow::dbDownloadFinnished);
    connect(&m_databaseUpdater, &DatabaseUpdater::replaced, this, &MainWindow::dbUpdateFinnished);
    connect(&m_databaseUpdater, &DatabaseUpdater::error, this, &MainWindow::dbUpdaterError);
    connect(&m_programUpdater, &ProgramUpdater::error, this, &MainWindow::onProgramUpdateError);
    connect(&m_programUpdater, &ProgramUpdater::oldVersion, this, &MainWindow::onProgramOldVersion);
    connect(&m_programUpdater, &ProgramUpdater::actVersion, this, &MainWindow::onProgramActVersion);
    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, &MainWindow::onTrayIconMessageClicked);
}

void MainWindow::updateLocalDbVersion()
{
    const QString version = Database::getDataVersion();
    qDebug() << "Local database version:" << version;
    m_databaseUpdater.setLocalVersion(version);
}

void MainWindow::Init()
{
    qDebug("D/MainWindow::Init");
    if (!AppSettings::seenRodoInfo()) {
        auto* notice = new RODOInfo();
        if (notice->exec() == QDialog::Accepted) {
            AppSettings::setSeenRodoInfo(true);
        }
        notice->deleteLater();
    }
    m_ui->centralWidget->setEnabled(true);
    const bool online = internetConnection();
    if (QFileInfo(drugDatabasePath()).size() <= emptyDatabaseSize) {
        qDebug("D/MainWindow::Init | No DB");
        m_ui->centralWidget->setEnabled(false);
    }
    // Each pass starts at most one check; the slot of its answer runs the next pass.
    if (online && !m_programChecked) {
        qDebug("D/MainWindow::Init | Checking update");
        showStatusMessage(tr("Sprawdzanie aktualizacji programu..."), statusMessageMs);
        m_programUpdater.checkVersion();
        return;
    }
    if (online && !m_dbChecked) {
        qDebug("D/MainWindow::Init | Checking db update");
        m_dbUpdateRequested = false;
        showStatusMessage(tr("Sprawdzanie aktualizacji bazy danych..."), statusMessageMs);
        m_databaseUpdater.check();
        return;
    }
    if (!online) {
        qDebug("D/MainWindow::Init | No internet connection");
        showStatusMessage(tr("Brak połączenia z internetem"), statusMessageMs);
    }
    finishChecks();
}

bool MainWindow::internetConnection()
{
    qDebug("D/MainWindow::internetConnection | Checking internet connection");
    return isInternetAvailable();
}

void MainWindow::finishChecks()
{
    qDebug("D/MainWindow::Init | Finnished checks");
    if (m_dbChecked && m_programChecked) {
        m_ui->drugBase->installAdvertEventFilter();
        m_ui->recipes->fillRecipeGroups();
        if (!m_readerConnected) {
            connectReader();
            m_readerConnected = true;
        }
    }
    m_ui->statusBar->findChild<QLabel*>(dbVersionLabelName)
        ->setText(QStringLiteral("Baza danych: ") + Database::getDataVersionDate());
    m_ui->statusBar->findChild<QLabel*>(versionLabelName)
        ->setText(QStringLiteral("Wersja aplikacji: ") + QCoreApplication::applicationVersion());
    startDbVersionLabelShot();
}

void MainWindow::connectReader()
{
    // Queued: a reading, a chord or an Escape is handled from the event loop, after the keyboard hook returned.
    KeyboardReader* reader = KeyboardReader::instance();
    connect(reader, &KeyboardReader::newReading, this, &MainWindow::onNewReading, Qt::QueuedConnection);
    m_shortcutConnection = connect(reader, &KeyboardReader::shortcut, ShortcutsDispatcher::instance(),
                                   &ShortcutsDispatcher::onShortcut, Qt::QueuedConnection);
    connect(reader, &KeyboardReader::escape, m_bubbleBox.get(), &BubbleBox::remove, Qt::QueuedConnection);
    connect(m_bubbleBox.get(), &BubbleBox::mousePressed, this, &MainWindow::onBubbleBoxMousePressed);
    connect(m_bubbleBox.get(), &BubbleBox::sectionClicked, this, &MainWindow::onBubbleBoxSectionClicked);
}

void MainWindow::finishProgramCheck()
{
    m_programChecked = true;
    Init();
}

void MainWindow::finishDbCheck()
{
    m_dbChecked = true;
    Init();
    m_dbUpdateRequested = false;
}

void MainWindow::startDbVersionLabelShot()
{
    QLabel* label = m_ui->statusBar->findChild<QLabel*>(dbVersionLabelName);
    QTimer::singleShot(dbVersionLabelDelayMs, Qt::CoarseTimer, label, [this] { showDbVersionLabel(); });
}

void MainWindow::showDbVersionLabel()
{
    m_ui->statusBar->findChild<QLabel*>(dbVersionLabelName)->show();
}

void MainWindow::resetStatusBarStyle()
{
    m_ui->statusBar->setStyleSheet(normalStyle);
}

void MainWindow::showShortcutSettings()
{
    auto* window = new ShortcutSettingsWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}
