#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// A key chord bound to the title of a drug's description section.
struct SectionShortcut final
{
    QKeySequence sequence;
    QString description;

    bool operator==(const SectionShortcut& other) const
    {
        return sequence == other.sequence && description == other.description;
    }
};

using SectionShortcuts = QList<SectionShortcut>;
