#include "benchfiles.h"

#include <cstdio>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "db/database.h"

namespace
{
constexpr quint32 seed = 20241219;
} // namespace

const BenchDatabase::Size& BenchFiles::size()
{
    static const BenchDatabase::Size value;
    return value;
}

QString BenchFiles::root()
{
    return qEnvironmentVariable("HALLMUREK_BENCH_DIR", QDir::tempPath() + QStringLiteral("/hallmurek-bench"));
}

QString BenchFiles::fileName()
{
    return QStringLiteral("dorvalo_halmurek_desktop.sqlite3");
}

QString BenchFiles::plainFolder()
{
    return root() + QStringLiteral("/plain");
}

QString BenchFiles::indexedFolder()
{
    return root() + QStringLiteral("/indexed");
}

bool BenchFiles::prepare()
{
    const QString plain = plainFolder() + QLatin1Char('/') + fileName();
    const QString indexed = indexedFolder() + QLatin1Char('/') + fileName();
    QDir().mkpath(plainFolder());
    QDir().mkpath(indexedFolder());
    if (!QFileInfo::exists(plain)) {
        std::fprintf(stderr, "Generating %s ...\n", qPrintable(plain));
        QString error;
        if (!BenchDatabase::generate(plain + ".new", size(), seed, &error)) {
            std::fprintf(stderr, "generation failed: %s\n", qPrintable(error));
            return false;
        }
        QFile::remove(indexed);
        QFile::rename(plain + ".new", plain);
    }
    if (!QFileInfo::exists(indexed)) {
        QFile::remove(indexed + ".new");
        QFile::copy(plain, indexed + ".new");
        QElapsedTimer timer;
        timer.start();
        if (!Database::createLookupIndexes(indexed + ".new")) {
            std::fprintf(stderr, "indexes could not be made\n");
            return false;
        }
        // The updater pays this once per downloaded file, before the swap.
        std::fprintf(stderr, "createLookupIndexes took %lld ms\n", timer.elapsed());
        QFile::rename(indexed + ".new", indexed);
    }
    return true;
}
