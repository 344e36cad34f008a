#pragma once

#include <QString>
#include <QStringList>

// A full-size drug database made from a fixed seed, without the program's lookup indexes, for timing
// the queries the way a pharmacy's file stresses them.
class BenchDatabase final
{
public:
    struct Size
    {
        int versions = 100000;
        int codes = 150000;
        int groups = 30000;
        int substances = 2500;
        int sectionsPerGroup = 4;
    };

    // Builds the file at `path` (replacing it) and returns false with `error` set on failure.
    static bool generate(const QString& path, const Size& size, quint32 seed, QString* error);

    // Sample keys of the generated data, for the benchmarks to look up.
    static QString knownEan(const Size& size);
    static QString knownGid(const Size& size);
    static QString knownVid(const Size& size);
};
