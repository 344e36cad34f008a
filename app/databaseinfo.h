#pragma once

#include <memory>

#include <QString>
#include <QWidget>

namespace Ui
{
class DatabaseInfo;
}

// The date of the downloaded drug database and of its refund list. One window for the whole run.
class DatabaseInfo final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatabaseInfo)

public:
    explicit DatabaseInfo(QWidget* parent = nullptr);
    ~DatabaseInfo() override;

    // dataVersion: Unix seconds as text, shown as a local date; a text that is no such number shows the epoch.
    // listDate is shown as it stands.
    static void showInfo(QString dataVersion, QString listDate);

private:
    std::unique_ptr<Ui::DatabaseInfo> m_ui;

    static DatabaseInfo* s_instance;
};
