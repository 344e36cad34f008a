#include <cstdio>
#include <string>

#include <QCoreApplication>

#include "bench/benchdatabase.h"
#include "bench/benchfiles.h"
#include "bench/ratioreporter.h"
#include "bench/rawsqlite.h"
#include "db/database.h"
#include "db/sqlbinding.h"
#include "utils/programfolder.h"

#include <benchmark/benchmark.h>

namespace
{
const BenchDatabase::Size& size = BenchFiles::size();

struct Variant
{
    const char* name;
    QString folder;
    QString file() const
    {
        return folder + QLatin1Char('/') + BenchFiles::fileName();
    }
};

Variant g_plain{"plain", {}};
Variant g_indexed{"indexed", {}};
const Variant* g_current = nullptr;

void use(const Variant& variant)
{
    if (g_current == &variant) {
        return;
    }
    Database::unregisterConnectionsForTest();
    ProgramFolder::setPathForTest(variant.folder);
    g_current = &variant;
}

// The statements a Drug costs: its row, then the refund look-ups of each price ("-1" needs none).
void rawDrug(RawSqlite& raw, const QString& vid)
{
    const QList<QStringList> rows = raw.rows(Database::Sql::drugByVid, {SqlBinding::id(vid)});
    if (rows.isEmpty()) {
        return;
    }
    const QStringList tokens = rows.first().value(8).split(QLatin1Char('|'));
    for (int i = 0; i + 3 < tokens.size(); i += 4) {
        const QString* ids[] = {&tokens.at(i), &tokens.at(i + 2), &tokens.at(i + 3)};
        const QString* statements[] = {&Database::Sql::refundLevel, &Database::Sql::refundScope,
                                       &Database::Sql::refundIndication};
        for (int k = 0; k < 3; ++k) {
            if (*ids[k] != QLatin1String("-1")) {
                benchmark::DoNotOptimize(raw.rows(*statements[k], {SqlBinding::id(*ids[k])}));
            }
        }
    }
}

// The searches timed, each with its words and a limit of 20, as the search pop-up asks.
struct Search
{
    const char* name;
    QStringList words;
};

const QList<Search>& searches()
{
    static const QList<Search> list{
        // Three letters and more that no name or code holds.
        {"searchDrugs", {QStringLiteral("qqxzyv")}},
        // The start of a name, and digits of its code.
        {"searchDrugsTwoWords", {QStringLiteral("dor"), QStringLiteral("0001")}},
        // The start of about one name in twenty-five.
        {"searchDrugsMany", {QStringLiteral("dor")}},
        // The same with a word too short for the trigram indexes, which most codes hold.
        {"searchDrugsShortWord", {QStringLiteral("dor"), QStringLiteral("5")}},
    };
    return list;
}

// The search as one statement over versions joined with their codes, with every word tested on the upper-cased
// name or the code: the plain form of what the program's statement computes.
QString joinedSearch(int wordCount)
{
    QStringList terms;
    for (int i = 0; i < wordCount; ++i) {
        terms.append(QStringLiteral("(UPPER(v.name) LIKE UPPER(?) OR UPPER(v.name) LIKE UPPER(?) OR ve.ekd LIKE ?)"));
    }
    return QStringLiteral("SELECT ") + Database::Sql::drugColumns +
           QStringLiteral(" FROM v LEFT JOIN g ON g.gid = v.gid LEFT JOIN xp ON xp.id = v.pid"
                          " LEFT JOIN ve ON ve.vid = v.vid WHERE ") +
           (terms.isEmpty() ? QStringLiteral("1") : terms.join(QStringLiteral(" AND "))) + QStringLiteral(" LIMIT ?");
}

QVariantList joinedSearchValues(const QStringList& words, int limit)
{
    QVariantList values;
    for (const QString& word : words) {
        values << SqlBinding::text(QStringLiteral("% ") + word + QLatin1Char('%'))
               << SqlBinding::text(word + QLatin1Char('%'))
               << SqlBinding::text(QLatin1Char('%') + word + QLatin1Char('%'));
    }
    values << limit;
    return values;
}

void registerQuery(const std::string& query, const Variant& variant, const std::function<void()>& program,
                   const std::function<void(RawSqlite&)>& rawRun)
{
    benchmark::RegisterBenchmark((query + "/program/" + variant.name).c_str(), [&variant,
                                                                                program](benchmark::State& state) {
        use(variant);
        for (auto _ : state) {
            program();
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((query + "/raw/" + variant.name).c_str(), [&variant, rawRun](benchmark::State& state) {
        RawSqlite raw(variant.file());
        for (auto _ : state) {
            rawRun(raw);
        }
    })->Unit(benchmark::kMillisecond);
}

void registerAll(const Variant& variant)
{
    const QString ean = BenchDatabase::knownEan(size);
    const QString vid = BenchDatabase::knownVid(size);
    use(variant);
    const Drug drug = Database::getDrug(vid);
    const QString substitutesStatement = Database::Sql::substitutes(Database::scopeIdsOf(drug.prices()).size());
    const QVariantList substitutesValues = Database::Sql::substitutesValues(drug);

    registerQuery(
        "getDrugByEan", variant, [ean] { benchmark::DoNotOptimize(Database::getDrugByEan(ean)); },
        [ean](RawSqlite& raw) {
            const QList<QStringList> rows = raw.rows(Database::Sql::drugByEan, {SqlBinding::text(ean)});
            if (!rows.isEmpty()) {
                rawDrug(raw, rows.first().value(0));
            }
        });
    // The program reads the trigram indexes where createLookupIndexes made them.
    const bool trigrams = &variant == &g_indexed;
    for (const Search& search : searches()) {
        const QStringList words = search.words;
        registerQuery(
            search.name, variant, [words] { benchmark::DoNotOptimize(Database::searchDrugs(words, 20)); },
            [words, trigrams](RawSqlite& raw) {
                for (const QStringList& row : raw.rows(Database::Sql::searchDrugs(words, trigrams),
                                                       Database::Sql::searchDrugsValues(words, 20, trigrams))) {
                    rawDrug(raw, row.value(0));
                }
            });
        benchmark::RegisterBenchmark((std::string(search.name) + "/join/" + variant.name).c_str(),
                                     [&variant, words](benchmark::State& state) {
                                         RawSqlite raw(variant.file());
                                         for (auto _ : state) {
                                             for (const QStringList& row :
                                                  raw.rows(joinedSearch(words.size()), joinedSearchValues(words, 20))) {
                                                 rawDrug(raw, row.value(0));
                                             }
                                         }
                                     })
            ->Unit(benchmark::kMillisecond);
    }
    registerQuery(
        "getSubstitutes", variant,
        [vid] { benchmark::DoNotOptimize(Database::getSubstitutes(Database::getDrug(vid))); },
        [vid, substitutesStatement, substitutesValues](RawSqlite& raw) {
            rawDrug(raw, vid);
            for (const QStringList& row : raw.rows(substitutesStatement, substitutesValues)) {
                rawDrug(raw, row.value(0));
            }
        });
    registerQuery(
        "getCharacteristics", variant, [vid] { benchmark::DoNotOptimize(Database::getCharacteristics(vid)); },
        [vid](RawSqlite& raw) {
            benchmark::DoNotOptimize(raw.rows(Database::Sql::characteristics, {SqlBinding::id(vid)}));
        });
}

// The queries log what they run; here that would only bury the timings.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietHandler);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!BenchFiles::prepare()) {
        return 1;
    }
    g_plain.folder = BenchFiles::plainFolder();
    g_indexed.folder = BenchFiles::indexedFolder();
    registerAll(g_plain);
    registerAll(g_indexed);
    std::vector<RatioReporter::Pair> pairs;
    for (const char* variant : {"plain", "indexed"}) {
        for (const char* query : {"getDrugByEan", "searchDrugs", "searchDrugsTwoWords", "searchDrugsMany",
                                  "searchDrugsShortWord", "getSubstitutes", "getCharacteristics"}) {
            const std::string name(query);
            pairs.push_back({name + ' ' + variant, name + "/program/" + variant, name + "/raw/" + variant});
        }
    }
    RatioReporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios("program", "raw");
    benchmark::Shutdown();
    return 0;
}
