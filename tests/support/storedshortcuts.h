#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "records/sectionshortcut.h"

// The section-shortcut table as the settings hold it, written and read without the program's own code,
// so that tests see exactly what is stored.
namespace StoredShortcuts
{
struct Entry
{
    QVariant shortcut; // a key sequence, or whatever else a store may give back
    QString description;
};

// Removes the array and the reload flag.
void clear();
// Writes the array as given; the reload flag is left alone.
void write(const QList<Entry>& entries);
void write(const SectionShortcuts& shortcuts);
SectionShortcuts read();
// The top-level reload flag, false when missing.
bool refreshRequested();
void setRefreshRequested(bool refresh);
// Every stored key with its value, to show that nothing changed.
QVariantMap snapshot();
} // namespace StoredShortcuts
