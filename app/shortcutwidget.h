#pragma once

#include <memory>

#include <QKeySequence>
#include <QString>
#include <QWidget>

namespace Ui
{
class ShortcutWidget;
}

// One row of the shortcut editor: a section title and the one chord bound to it.
class ShortcutWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortcutWidget)

public:
    ShortcutWidget(const QString& description, const QKeySequence& sequence, QWidget* parent = nullptr);
    ~ShortcutWidget() override;

    QString description() const;
    QKeySequence keySequence() const;

    // The editor turns red while the row's chord clashes with another row's, white again once it does not.
    void markConflict();
    void clearConflict();
    void setSequenceColor(const QString& color);

private slots:
    // A row holds one chord: whatever the editor reports is cut to its first.
    void on_sequence_keySequenceChanged(const QKeySequence& keySequence);

private:
    std::unique_ptr<Ui::ShortcutWidget> m_ui;
    bool m_conflict = false;
};
