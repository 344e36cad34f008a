#include "rodoinfo.h"

#include <QFile>

#include "app/guiresources.h"

#include "ui_rodoinfo.h"

RODOInfo::RODOInfo(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::RODOInfo>())
{
    initGuiResources();
    m_ui->setupUi(this);
    m_ui->label->setText(noticeText());
}

RODOInfo::~RODOInfo() = default;

QString RODOInfo::noticeText()
{
    QFile file(QStringLiteral(":/texts/rodo"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

void RODOInfo::on_pushButton_2_clicked()
{
    accept();
}
