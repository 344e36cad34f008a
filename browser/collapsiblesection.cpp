#include "collapsiblesection.h"

#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "db/drugviewmodel.h"
#include "services/statisticssender.h"

namespace
{
const QString toggleStyle = QStringLiteral("QToolButton {border: none; color: #295c99;} ");
const QString titleStyle =
    QStringLiteral("QPushButton {border: none; color: #082e56; font-weight: bold; font-size: 14px;}");
constexpr int iconSize = 28;

// Titles come from the database: a lone "&" would turn into a mnemonic and vanish from the button.
QString shownAsText(QString title)
{
    return title.replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

CollapsibleSection::CollapsibleSection(int iconId, const QString& title, int animationDuration, QWidget* parent)
    : QWidget(parent)
    , m_animationDuration(animationDuration)
    , m_iconId(iconId)
    , m_title(title)
{
    m_toggleButton = new QToolButton(this);
    m_headerLine = new QFrame(this);
    m_animations = new QParallelAnimationGroup(this);
    m_contentArea = new QScrollArea(this);
    m_mainLayout = new QGridLayout(this);

    m_toggleButton->setStyleSheet(toggleStyle);
    m_toggleButton->setArrowType(Qt::DownArrow);
    m_toggleButton->setCheckable(true);
    m_toggleButton->setChecked(false);
    m_toggleButton->setAutoRaise(false);

    m_titleButton = new QPushButton(shownAsText(title));
    m_titleButton->setStyleSheet(titleStyle);

    if (m_iconId > 0) {
        const QString path = QStringLiteral(":/icons/%1.png").arg(m_iconId);
        if (!QFile::exists(path)) {
            qDebug().noquote() << QStringLiteral("Ikona ") + QStringLiteral(" ") + path +
                                      QStringLiteral(" nie istnieje; ostrzeżenie: ") + title;
        }
        m_titleButton->setIconSize(QSize(iconSize, iconSize));
        m_titleButton->setIcon(QIcon(QPixmap(path)));
    }

    m_headerLine->setFrameShape(QFrame::NoFrame);
    m_headerLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    m_contentArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_contentArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contentArea->setFrameShape(QFrame::NoFrame);
    m_contentArea->setWidgetResizable(true);
    m_contentArea->setMaximumHeight(0);
    m_contentArea->setMinimumHeight(0);

    m_animations->addAnimation(new QPropertyAnimation(this, "minimumHeight"));
    m_animations->addAnimation(new QPropertyAnimation(this, "maximumHeight"));
    m_animations->addAnimation(new QPropertyAnimation(m_contentArea, "maximumHeight"));

    m_mainLayout->setVerticalSpacing(0);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->addWidget(m_titleButton, 0, 1, 1, 1, Qt::AlignLeft);
    m_mainLayout->addWidget(m_toggleButton, 0, 3, 1, 3, Qt::AlignRight);
    m_mainLayout->addWidget(m_headerLine, 0, 2, 1, 1);
    m_mainLayout->addWidget(m_contentArea, 1, 0, 1, 3);

    // The title only clicks the arrow, so a click on either toggles once.
    connect(m_titleButton, &QPushButton::clicked, m_toggleButton, &QToolButton::click);
    connect(m_toggleButton, &QToolButton::clicked, this, &CollapsibleSection::onToggled, Qt::DirectConnection);
}

CollapsibleSection::~CollapsibleSection() = default;

void CollapsibleSection::setContentLayout(QLayout* layout)
{
    delete m_contentArea->layout();
    m_contentArea->setLayout(layout);
    const int collapsedHeight = sizeHint().height() - m_contentArea->maximumHeight();
    const int contentHeight = layout->sizeHint().height();
    const int last = m_animations->animationCount() - 1;
    for (int i = 0; i < last; ++i) {
        auto* animation = static_cast<QPropertyAnimation*>(m_animations->animationAt(i));
        animation->setDuration(m_animationDuration);
        animation->setStartValue(collapsedHeight);
        animation->setEndValue(collapsedHeight + contentHeight);
    }
    auto* contentAnimation = static_cast<QPropertyAnimation*>(m_animations->animationAt(last));
    contentAnimation->setDuration(m_animationDuration);
    contentAnimation->setStartValue(0);
    contentAnimation->setEndValue(contentHeight);
}

QScrollArea* CollapsibleSection::contentArea() const
{
    return m_contentArea;
}

QString CollapsibleSection::title() const
{
    return m_title;
}

void CollapsibleSection::expand()
{
    if (!m_toggleButton->isChecked()) {
        m_toggleButton->click();
    }
}

void CollapsibleSection::collapse()
{
    if (m_toggleButton->isChecked()) {
        m_toggleButton->click();
    }
}

bool CollapsibleSection::isExpanded() const
{
    return m_toggleButton->isChecked();
}

void CollapsibleSection::setExtraValue(int value)
{
    m_extraValue = value;
}

int CollapsibleSection::extraValue() const
{
    return m_extraValue;
}

void CollapsibleSection::onToggled(bool checked)
{
    if (checked && m_iconId <= 0) {
        const Drug* drug = DrugViewModel::instance()->selectedDrug();
        StatisticsSender::sendBigWindowClick(drug ? drug->vid() : QStringLiteral("-1"), m_title,
                                             QStringLiteral("click_big_window"));
    }
    m_toggleButton->setArrowType(checked ? Qt::UpArrow : Qt::DownArrow);
    m_animations->setDirection(checked ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_animations->start();
}
