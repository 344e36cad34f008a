#pragma once

#include <memory>

#include <QMainWindow>
#include <QString>

#include "db/databaseconnection.h"

namespace Ui
{
class MainWindow;
}

class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    static MainWindow* instance();

    void showDrugBase();
    void showRecipes();
    void showSubstitutes();
    void showStatusMessage(const QString& text, int timeout);
    void showStatusWarning(const QString& text, int timeout);
    void clearStatusMessage();

public slots:
    void display();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::MainWindow> m_ui;
    DatabaseConnection m_database;

    static MainWindow* s_instance;
};
