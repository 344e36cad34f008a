#include "mainwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "db/database.h"
#include "db/drugsubstituteviewmodel.h"

#include "ui_mainwindow.h"

MainWindow* MainWindow::s_instance = nullptr;

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
    s_instance = this;
    // Opening the drug database at start-up: a file that cannot be opened ends the program here.
    m_database.database();
    Database::createStatisticsTable();
    DrugSubstituteViewModel::instance();
    DrugSubstituteViewModel::connectToDrugViewModel();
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
}

void MainWindow::showRecipes()
{
}

void MainWindow::showSubstitutes()
{
}

void MainWindow::showStatusMessage(const QString& text, int timeout)
{
    m_ui->statusBar->showMessage(text, timeout);
}

void MainWindow::showStatusWarning(const QString& text, int timeout)
{
    m_ui->statusBar->showMessage(text, timeout);
}

void MainWindow::clearStatusMessage()
{
    m_ui->statusBar->clearMessage();
}

void MainWindow::display()
{
    show();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Database::close();
    event->accept();
    QCoreApplication::quit();
}
