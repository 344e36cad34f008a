#pragma once

#include <memory>

#include <QKeySequence>
#include <QString>
#include <QWidget>

#include "records/sectionshortcut.h"

namespace Ui
{
class ShortcutSettingsWindow;
}

class ShortcutWidget;

// Where the pharmacist binds a key chord to each description section. The store changes only on
// "Zapisz" without a clash, and on the first opening, which stores the default table at once.
class ShortcutSettingsWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortcutSettingsWindow)

public:
    explicit ShortcutSettingsWindow(QWidget* parent = nullptr);
    ~ShortcutSettingsWindow() override;

    // The table that a first run starts with, in its order.
    static SectionShortcuts defaultShortcuts();

    void addShortcut(const QString& description, const QKeySequence& sequence);
    // Marks the rows whose chords clash (two empty chords clash too) and tells whether any do.
    bool checkDuplicates();
    void saveShortcuts();

    // The rows in list order.
    QList<ShortcutWidget*> rows() const;

private slots:
    void on_ok_clicked();
    void on_defaultValues_clicked();

private:
    std::unique_ptr<Ui::ShortcutSettingsWindow> m_ui;
};
