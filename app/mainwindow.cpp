#include "mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>

#include "account/usersettingsform.h"
#include "app/contact.h"
#include "app/databaseinfo.h"
#include "app/guiresources.h"
#include "app/keyboardreader.h"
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

Qt::TimerType timerTypeFor(int timeout)
{
    return timeout >= 2000 ? Qt::CoarseTimer : Qt::PreciseTimer;
}

// A box of the shell: no parent, "Tak" and "Nie" by role. True when "Tak" was clicked.
bool askYesNo(QMessageBox& box)
{
    QPushButton* yes = box.addButton(MainWindow::tr("Tak"), QMessageBox::YesRole);
    box.addButton(MainWindow::tr("Nie"), QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == yes;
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
    QTimer::singleShot(scheduledDbCheckMs, Qt::CoarseTimer, this, [this] { m_databaseUpdater.check(); });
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
    StatisticsSender::sendScannedEan(ean, drug.vid());
}

void MainWindow::dbCheckFinnished()
{
}

void MainWindow::dbDownloadFinnished()
{
}

void MainWindow::dbUpdateFinnished()
{
}

void MainWindow::dbUpdaterError()
{
}

void MainWindow::onProgramUpdateError()
{
}

void MainWindow::onProgramOldVersion(QString, QString)
{
}

void MainWindow::onProgramActVersion()
{
}

void MainWindow::onTrayIconMessageClicked()
{
}

void MainWindow::on_actionZamknij_triggered()
{
    // With the tray icon hidden the close asks the question instead of going to the tray.
    m_trayIcon->hide();
    close();
}

void MainWindow::on_actionAktualizuj_baz_danych_triggered()
{
}

void MainWindow::on_actionKontakt_triggered()
{
    Contact::showContact();
}

void MainWindow::on_actionTwoje_dane_triggered()
{
    auto* form = new UserSettingsForm(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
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
    auto* dbVersionMessage = m_ui->statusBar->findChild<QLabel*>(dbVersionLabelName);
    dbVersionMessage->setText(QStringLiteral("Baza danych: ") + Database::getDataVersionDate());
    m_ui->statusBar->findChild<QLabel*>(versionLabelName)
        ->setText(QStringLiteral("Wersja aplikacji: ") + QCoreApplication::applicationVersion());
    QTimer::singleShot(dbVersionLabelDelayMs, Qt::CoarseTimer, dbVersionMessage, [this] { showDbVersionLabel(); });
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
