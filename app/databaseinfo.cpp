#include "databaseinfo.h"

#include <QDateTime>

#include "ui_databaseinfo.h"

DatabaseInfo* DatabaseInfo::s_instance = nullptr;

DatabaseInfo::DatabaseInfo(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::DatabaseInfo>())
{
    m_ui->setupUi(this);
}

DatabaseInfo::~DatabaseInfo() = default;

void DatabaseInfo::showInfo(QString dataVersion, QString listDate)
{
    if (!s_instance) {
        s_instance = new DatabaseInfo();
    }
    // toUInt gives 0 for anything that is not an unsigned decimal number.
    const QDateTime date = QDateTime::fromSecsSinceEpoch(dataVersion.toUInt(nullptr, 10), Qt::LocalTime);
    s_instance->m_ui->dbVersion->setText(date.toString(QStringLiteral("yyyy-MM-dd")));
    s_instance->m_ui->refundDate->setText(listDate);
    s_instance->show();
    s_instance->raise();
    s_instance->activateWindow();
}
