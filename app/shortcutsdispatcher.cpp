#include "shortcutsdispatcher.h"

#include <memory>

#include "utils/appsettings.h"

namespace
{
// Destroyed at process exit like a function-local static, but replaceable by tests.
std::unique_ptr<ShortcutsDispatcher>& holder()
{
    static std::unique_ptr<ShortcutsDispatcher> dispatcher;
    return dispatcher;
}
} // namespace

ShortcutsDispatcher* ShortcutsDispatcher::instance()
{
    if (!holder()) {
        holder() = std::make_unique<ShortcutsDispatcher>();
    }
    return holder().get();
}

void ShortcutsDispatcher::createTestInstance()
{
    holder() = std::make_unique<ShortcutsDispatcher>();
}

ShortcutsDispatcher::ShortcutsDispatcher(QObject* parent)
    : QObject(parent)
{
    loadShortcuts(true);
}

ShortcutsDispatcher::~ShortcutsDispatcher() = default;

void ShortcutsDispatcher::loadShortcuts(bool force)
{
    if (!force && !AppSettings::refreshShortcuts()) {
        return;
    }
    m_shortcuts = AppSettings::sectionShortcuts();
    AppSettings::setRefreshShortcuts(false);
}

QKeySequence ShortcutsDispatcher::shortcutFor(const QString& description)
{
    loadShortcuts(false);
    for (const SectionShortcut& shortcut : qAsConst(m_shortcuts)) {
        if (shortcut.description == description) {
            return shortcut.sequence;
        }
    }
    return QKeySequence();
}

void ShortcutsDispatcher::onShortcut(QKeySequence sequence)
{
    loadShortcuts(false);
    // A key without a name gives an empty chord, which must not match a row left without one.
    if (sequence.isEmpty()) {
        return;
    }
    QString description;
    for (const SectionShortcut& shortcut : qAsConst(m_shortcuts)) {
        if (shortcut.sequence == sequence) {
            description = shortcut.description;
        }
    }
    if (!description.isEmpty()) {
        emit shortcut(description);
    }
}
