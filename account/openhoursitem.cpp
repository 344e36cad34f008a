#include "openhoursitem.h"

#include <QRegExp>
#include <QRegExpValidator>

#include "ui_openhoursitem.h"

OpenHoursItem::OpenHoursItem(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::OpenHoursItem>())
{
    m_ui->setupUi(this);
    const QRegExp time(QStringLiteral("(([0-1]?\\d|2[0-3]):[0-5]\\d)"), Qt::CaseSensitive);
    m_ui->lineEdit->setValidator(new QRegExpValidator(time, this));
    // After the validator, so that a given time is coloured; an empty one changes nothing and stays uncoloured.
    m_ui->lineEdit->setText(text);
}

OpenHoursItem::~OpenHoursItem() = default;

QString OpenHoursItem::text() const
{
    return m_text;
}

void OpenHoursItem::on_lineEdit_textChanged(const QString& arg1)
{
    QString checked = arg1;
    int position = 0;
    const bool complete = m_ui->lineEdit->validator()->validate(checked, position) == QValidator::Acceptable;
    m_ui->lineEdit->setStyleSheet(complete ? QStringLiteral("QLineEdit {background-color: white;}")
                                           : QStringLiteral("QLineEdit {background-color: red;}"));
    m_text = arg1;
}
