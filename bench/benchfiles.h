#pragma once

#include <QString>

#include "bench/benchdatabase.h"

// The generated drug database the benchmarks share: made once from a fixed seed in the bench folder, as it is
// and as a copy with the program's lookup indexes.
class BenchFiles final
{
public:
    BenchFiles() = delete;

    static const BenchDatabase::Size& size();
    // `HALLMUREK_BENCH_DIR`, else "hallmurek-bench" in the temporary folder.
    static QString root();
    // The database file's name, as the program looks for it in its folder.
    static QString fileName();
    static QString plainFolder();
    static QString indexedFolder();

    // Makes what is missing; false with the reason printed.
    static bool prepare();
};
