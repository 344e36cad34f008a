#include "shortcutsettingswindow.h"

#include <QList>
#include <QListWidgetItem>
#include <QMap>
#include <QMessageBox>

#include "app/shortcutwidget.h"
#include "utils/appsettings.h"

#include "ui_shortcutsettingswindow.h"

ShortcutSettingsWindow::ShortcutSettingsWindow(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ShortcutSettingsWindow>())
{
    m_ui->setupUi(this);
    const SectionShortcuts stored = AppSettings::sectionShortcuts();
    for (const SectionShortcut& shortcut : stored) {
        addShortcut(shortcut.description, shortcut.sequence);
    }
    if (stored.isEmpty()) {
        // Stored at once, so that chords work from the first run on even if the window is just closed.
        on_defaultValues_clicked();
        saveShortcuts();
    }
}

ShortcutSettingsWindow::~ShortcutSettingsWindow() = default;

SectionShortcuts ShortcutSettingsWindow::defaultShortcuts()
{
    // Built from key codes: parsed text would depend on the keyboard layout's key names.
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    return {
        {ctrl(Qt::Key_B), QStringLiteral("Bezpieczeństwo stosowania")},
        {ctrl(Qt::Key_H), QStringLiteral("Ciąża i laktacja")},
        {ctrl(Qt::Key_D), QStringLiteral("Dawkowanie")},
        {ctrl(Qt::Key_J), QStringLiteral("Działanie")},
        {ctrl(Qt::Key_R), QStringLiteral("Działanie i zastosowanie")},
        {ctrl(Qt::Key_N), QStringLiteral("Działania niepożądane")},
        {ctrl(Qt::Key_I), QStringLiteral("Interakcje")},
        {ctrl(Qt::Key_Q), QStringLiteral("Opis")},
        {ctrl(Qt::Key_O), QStringLiteral("Ostrzeżenia specjalne / Środki ostrożności")},
        {ctrl(Qt::Key_P), QStringLiteral("Przeciwwskazania")},
        {ctrl(Qt::Key_K), QStringLiteral("Przedawkowanie")},
        {ctrl(Qt::Key_S), QStringLiteral("Skład")},
        {ctrl(Qt::Key_T), QStringLiteral("Sposób stosowania")},
        {ctrl(Qt::Key_U), QStringLiteral("Uwagi")},
        {ctrl(Qt::Key_E), QStringLiteral("Właściwości")},
        {ctrl(Qt::Key_W), QStringLiteral("Wskazania")},
        {ctrl(Qt::Key_L), QStringLiteral("Zalecenia do stosowania")},
        {ctrl(Qt::Key_A), QStringLiteral("Zastosowanie")},
    };
}

void ShortcutSettingsWindow::addShortcut(const QString& description, const QKeySequence& sequence)
{
    auto* row = new ShortcutWidget(description, sequence);
    auto* item = new QListWidgetItem;
    item->setSizeHint(row->size());
    m_ui->listWidget->addItem(item);
    m_ui->listWidget->setItemWidget(item, row);
}

bool ShortcutSettingsWindow::checkDuplicates()
{
    const QList<ShortcutWidget*> widgets = rows();
    QMap<QKeySequence, QList<int>> rowsBySequence;
    for (int i = 0; i < widgets.size(); ++i) {
        rowsBySequence[widgets.at(i)->keySequence()].append(i);
    }
    bool clash = false;
    for (auto it = rowsBySequence.cbegin(); it != rowsBySequence.cend(); ++it) {
        for (int index : it.value()) {
            if (it.value().size() > 1) {
                widgets.at(index)->markConflict();
                clash = true;
            } else {
                widgets.at(index)->clearConflict();
            }
        }
    }
    return clash;
}

void ShortcutSettingsWindow::saveShortcuts()
{
    SectionShortcuts shortcuts;
    for (const ShortcutWidget* row : rows()) {
        shortcuts.append({row->keySequence(), row->description()});
    }
    AppSettings::storeSectionShortcuts(shortcuts);
}

QList<ShortcutWidget*> ShortcutSettingsWindow::rows() const
{
    QList<ShortcutWidget*> widgets;
    for (int i = 0; i < m_ui->listWidget->count(); ++i) {
        widgets.append(qobject_cast<ShortcutWidget*>(m_ui->listWidget->itemWidget(m_ui->listWidget->item(i))));
    }
    return widgets;
}

void ShortcutSettingsWindow::on_ok_clicked()
{
    if (!checkDuplicates()) {
        saveShortcuts();
        close();
        return;
    }
    QMessageBox box;
    box.setText(QStringLiteral("Przypisane skróty nie mogą się powtarzać"));
    box.addButton(QStringLiteral("Ok"), QMessageBox::YesRole);
    box.exec();
}

void ShortcutSettingsWindow::on_defaultValues_clicked()
{
    m_ui->listWidget->clear();
    for (const SectionShortcut& shortcut : defaultShortcuts()) {
        addShortcut(shortcut.description, shortcut.sequence);
    }
}
