#include "shortcutsdispatcher.h"

ShortcutsDispatcher* ShortcutsDispatcher::instance()
{
    static ShortcutsDispatcher dispatcher;
    return &dispatcher;
}

ShortcutsDispatcher::ShortcutsDispatcher(QObject* parent)
    : QObject(parent)
{
}

ShortcutsDispatcher::~ShortcutsDispatcher() = default;

void ShortcutsDispatcher::onShortcut(QKeySequence)
{
}
