#include "benchdatabase.h"

#include <random>

#include <sqlite3.h>

#include <QFile>
#include <QTextStream>

#include "bench/rawsqlite.h"

namespace
{
const QStringList syllables = {"ka",  "lo",  "mi",  "dor", "zen", "pra", "fi",  "łu", "że",  "sta", "ró", "wen",
                               "tol", "ćma", "vir", "sol", "ben", "gra", "nex", "ąt", "pol", "tri", "ń",  "mar"};
const QStringList forms = {"tabletki",
                           "tabletki powlekane",
                           "tabletki o przedłużonym uwalnianiu",
                           "kapsułki twarde",
                           "kapsułki miękkie",
                           "syrop",
                           "zawiesina doustna",
                           "krople do oczu",
                           "maść",
                           "krem",
                           "żel",
                           "roztwór do wstrzykiwań",
                           "proszek do sporządzania zawiesiny",
                           "czopki",
                           "aerozol do nosa"};
const QStringList doses = {"5 mg",   "10 mg",  "20 mg", "40 mg",     "50 mg",   "100 mg",
                           "250 mg", "500 mg", "1 g",   "2,5 mg/ml", "10 mg/g", "0,1%"};
const QStringList boxes = {"28 tabl.", "30 tabl.", "56 tabl.", "60 kaps.", "100 ml", "150 ml", "30 g", "10 amp."};
const QStringList companies = {"Zakłady Farmaceutyczne Borewia",
                               "Laboratoria Kestral",
                               "Medivo Polska",
                               "Farmacja Oderska",
                               "Polvita Pharma",
                               "Nordlek"};
const QStringList captions = {"Wskazania do stosowania", "Dawkowanie i sposób podawania",
                              "Przeciwwskazania",        "Specjalne ostrzeżenia i środki ostrożności",
                              "Działania niepożądane",   "Interakcje z innymi lekami",
                              "Ciąża i laktacja",        "Przedawkowanie"};
const QString loremWords = QStringLiteral(
    "pacjent leczenie dawka zalecana należy stosować ostrożnie w przypadku zaburzeń czynności wątroby nerek "
    "ciśnienie tętnicze działanie niepożądane występuje rzadko bardzo często ból głowy nudności zawroty "
    "skonsultować się z lekarzem przed zastosowaniem u dzieci i młodzieży poniżej lat osób w podeszłym wieku");

class Random final
{
public:
    explicit Random(quint32 seed)
        : m_engine(seed)
    {
    }
    int below(int n)
    {
        return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
    }
    QString pick(const QStringList& list)
    {
        return list.at(below(list.size()));
    }
    QString word(int parts)
    {
        QString w;
        for (int i = 0; i < parts; ++i) {
            w += pick(syllables);
        }
        w[0] = w[0].toUpper();
        return w;
    }
    QString prose(int approxChars)
    {
        static const QStringList words = loremWords.split(' ');
        QString text;
        while (text.size() < approxChars) {
            text += pick(words) + (below(12) == 0 ? QStringLiteral(". ") : QStringLiteral(" "));
        }
        return text;
    }

private:
    std::mt19937 m_engine;
};

QString ean13(qint64 body)
{
    QString digits = QStringLiteral("590") + QString::number(body).rightJustified(9, '0');
    int sum = 0;
    for (int i = 0; i < 12; ++i) {
        sum += (digits.at(i).digitValue()) * (i % 2 == 0 ? 1 : 3);
    }
    return digits + QString::number((10 - sum % 10) % 10);
}

class Writer final
{
public:
    explicit Writer(sqlite3* db)
        : m_db(db)
    {
    }
    bool exec(const QString& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            m_error = QString::fromUtf8(message ? message : "sqlite3_exec failed");
            sqlite3_free(message);
            return false;
        }
        return true;
    }
    // Inserts one row; values are bound as text or, for numbers, as integers.
    bool insert(const char* sql, const QVariantList& values)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return false;
        }
        RawSqlite::bind(statement, values);
        const bool ok = sqlite3_step(statement) == SQLITE_DONE;
        if (!ok) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        }
        sqlite3_finalize(statement);
        return ok;
    }
    QString error() const
    {
        return m_error;
    }

private:
    sqlite3* m_db;
    QString m_error;
};

qint64 eanBody(int code)
{
    // Spread the codes over the range, as real ones are.
    return (static_cast<qint64>(code) * 7919) % 1000000000;
}

} // namespace

bool BenchDatabase::generate(const QString& path, const Size& size, quint32 seed, QString* error)
{
    QFile::remove(path);
    QFile schemaFile(QStringLiteral(HALLMUREK_SCHEMA_PATH));
    if (!schemaFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the schema");
        return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        *error = QStringLiteral("cannot create %1").arg(path);
        sqlite3_close(db);
        return false;
    }
    Writer writer(db);
    Random random(seed);
    bool ok = writer.exec(QString::fromUtf8(schemaFile.readAll())) && writer.exec("PRAGMA journal_mode=OFF") &&
              writer.exec("PRAGMA synchronous=OFF") && writer.exec("BEGIN");

    ok = ok && writer.insert("INSERT INTO cfg VALUES ('data_version', '1719792000')", {}) &&
         writer.insert("INSERT INTO cfg VALUES ('list_date', '2024-07-01')", {});
    for (int id = 1; ok && id <= 2; ++id) {
        ok = writer.insert("INSERT INTO xp VALUES (?, ?)", {id, id == 1 ? "Rp" : "OTC"});
    }
    for (int id = 1; ok && id <= 4; ++id) {
        ok = writer.insert("INSERT INTO xs VALUES (?, ?, ?)", {id, random.word(2), random.prose(60)}) &&
             writer.insert("INSERT INTO d VALUES (?, ?, ?)", {id, random.prose(40), random.prose(120)}) &&
             writer.insert("INSERT INTO x VALUES (?, ?)", {id, random.prose(200)});
    }
    for (int i = 0; ok && i < forms.size(); ++i) {
        ok = writer.insert("INSERT INTO postac_match VALUES (?, ?)", {forms.at(i), i / 3});
    }
    for (int id = 1; ok && id <= size.substances; ++id) {
        ok = writer.insert("INSERT INTO m VALUES (?, ?)", {id, random.word(3).toLower()});
    }
    for (int id = 1; ok && id <= 200; ++id) {
        ok = writer.insert("INSERT INTO i VALUES (?, ?)", {id, random.prose(300)});
    }
    for (int gid = 1; ok && gid <= size.groups; ++gid) {
        ok = writer.insert("INSERT INTO g VALUES (?, ?)", {gid, random.word(3).toLower()});
        for (int s = 0; ok && s < size.sectionsPerGroup; ++s) {
            ok = writer.insert("INSERT INTO z VALUES (?, ?, ?)",
                               {gid, captions.at((gid + s) % captions.size()), random.prose(800 + random.below(2400))});
        }
    }
    for (int vid = 1; ok && vid <= size.versions; ++vid) {
        const int gid = 1 + (vid - 1) % size.groups;
        QStringList prices;
        const int priceCount = random.below(3);
        for (int p = 0; p < priceCount; ++p) {
            const auto id = [&](int n) {
                return random.below(4) == 0 ? QStringLiteral("-1") : QString::number(1 + random.below(n));
            };
            prices << id(4)
                   << QStringLiteral("%1,%2").arg(1 + random.below(120)).arg(random.below(100), 2, 10, QLatin1Char('0'))
                   << id(3) << id(4);
        }
        ok = writer.insert("INSERT INTO v VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           {vid, random.word(2 + random.below(2)), 1 + random.below(2), gid, random.pick(forms),
                            random.pick(doses), random.pick(boxes), random.pick(companies), prices.join('|'),
                            random.below(3) == 0 ? -1 : 1 + random.below(200),
                            QStringLiteral("%1").arg(vid, 6, 10, QLatin1Char('0')), QString()});
        const int substanceCount = 1 + random.below(2);
        for (int s = 0; ok && s < substanceCount; ++s) {
            ok = writer.insert("INSERT INTO vm VALUES (?, ?)", {vid, 1 + (gid * 7 + s) % size.substances});
        }
    }
    for (int code = 0; ok && code < size.codes; ++code) {
        const int vid = 1 + code % size.versions;
        ok = writer.insert("INSERT INTO ve VALUES (?, ?)", {vid, ean13(eanBody(code))});
    }
    ok = ok && writer.exec("COMMIT");
    if (!ok) {
        *error = writer.error();
    }
    sqlite3_close(db);
    return ok;
}

QString BenchDatabase::knownEan(const Size& size)
{
    return ean13(eanBody(size.codes / 2 + 17));
}

QString BenchDatabase::knownGid(const Size& size)
{
    return QString::number(size.groups / 3 + 5);
}

QString BenchDatabase::knownVid(const Size& size)
{
    return QString::number(size.versions / 2 + 11);
}
