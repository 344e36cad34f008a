#include "shortcutwidget.h"

#include "ui_shortcutwidget.h"

ShortcutWidget::ShortcutWidget(const QString& description, const QKeySequence& sequence, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ShortcutWidget>())
{
    m_ui->setupUi(this);
    m_ui->label->setText(description);
    // Set after the slot is bound, so that a stored sequence of several chords is cut too.
    m_ui->sequence->setKeySequence(sequence);
    setSequenceColor(QStringLiteral("white"));
}

ShortcutWidget::~ShortcutWidget() = default;

QString ShortcutWidget::description() const
{
    return m_ui->label->text();
}

QKeySequence ShortcutWidget::keySequence() const
{
    return m_ui->sequence->keySequence();
}

void ShortcutWidget::markConflict()
{
    if (m_conflict) {
        return;
    }
    m_conflict = true;
    setSequenceColor(QStringLiteral("red"));
}

void ShortcutWidget::clearConflict()
{
    if (!m_conflict) {
        return;
    }
    m_conflict = false;
    setSequenceColor(QStringLiteral("white"));
}

void ShortcutWidget::setSequenceColor(const QString& color)
{
    m_ui->sequence->setStyleSheet(QStringLiteral("background-color: ") + color + QLatin1Char(';'));
}

void ShortcutWidget::on_sequence_keySequenceChanged(const QKeySequence& keySequence)
{
    if (!keySequence.isEmpty()) {
        m_ui->sequence->setKeySequence(QKeySequence(keySequence[0]));
    }
}
