#pragma once

#include <memory>

#include <QList>

#include "db/lookupindexes.h"
#include "support/tempprogramfolder.h"
#include "utils/programfolder.h"

// The fixture database in both schema variants, each as the service ships it and with the program's lookup
// indexes: every query must give the same rows on all four.
struct QueryVariant
{
    const char* name;
    TempProgramFolder::Schema schema;
    bool indexed;
};

inline QList<QueryVariant> queryVariants()
{
    return {{"typed", TempProgramFolder::Schema::Typed, false},
            {"untyped", TempProgramFolder::Schema::Untyped, false},
            {"typed indexed", TempProgramFolder::Schema::Typed, true},
            {"untyped indexed", TempProgramFolder::Schema::Untyped, true}};
}

// One fixture folder per variant for the data rows that follow each other, for queries that only read: building
// it for every row would make the tables slow under the sanitizers.
class VariantFolder final
{
public:
    // The folder of that variant, loaded and, when asked, indexed; null when that failed (see errorString()).
    TempProgramFolder* get(TempProgramFolder::Schema schema, bool indexed, const QStringList& dataFiles)
    {
        // Another folder made since then has taken the program folder and the connections away.
        const bool current = m_folder && m_schema == schema && m_indexed == indexed && m_dataFiles == dataFiles &&
                             ProgramFolder::path() == m_folder->path();
        if (!current) {
            m_folder.reset();
            m_folder = std::make_unique<TempProgramFolder>(schema, dataFiles);
            m_schema = schema;
            m_indexed = indexed;
            m_dataFiles = dataFiles;
            m_ready = m_folder->isValid() && (!indexed || Database::createLookupIndexes(m_folder->drugDatabasePath()));
        }
        return m_ready ? m_folder.get() : nullptr;
    }

    QString errorString() const
    {
        return m_folder ? m_folder->errorString() : QString();
    }

    void reset()
    {
        m_folder.reset();
    }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    TempProgramFolder::Schema m_schema = TempProgramFolder::Schema::None;
    bool m_indexed = false;
    QStringList m_dataFiles;
    bool m_ready = false;
};
