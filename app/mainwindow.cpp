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
