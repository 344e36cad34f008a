-- The trigram indexes of the drug search: every run of three characters of a name or a pack code points at its
-- rows, so a typed word that holds such a run is looked up instead of tested against every name and code. They
-- index the columns in place (external content: no text is stored twice) and only preselect; the search's own
-- conditions still decide every row. Made after indexes.sql, all or none:
--   sqlite3 dorvalo_halmurek_desktop.sqlite3 < trigrams.sql
-- The program runs this text itself, one statement per ";", so no ";" may stand inside a statement.

-- Made afresh each time, so that they always describe the rows of the file they are in.
DROP TABLE IF EXISTS hallmurek_v_name_trigram;
CREATE VIRTUAL TABLE hallmurek_v_name_trigram USING fts5(name, content = 'v', content_rowid = 'rowid',
    tokenize = 'trigram');
INSERT INTO hallmurek_v_name_trigram (hallmurek_v_name_trigram) VALUES ('rebuild');

DROP TABLE IF EXISTS hallmurek_ve_ekd_trigram;
CREATE VIRTUAL TABLE hallmurek_ve_ekd_trigram USING fts5(ekd, content = 've', content_rowid = 'rowid',
    tokenize = 'trigram');
INSERT INTO hallmurek_ve_ekd_trigram (hallmurek_ve_ekd_trigram) VALUES ('rebuild');

-- What the indexes were built from. The program reads them only while the tables still have these rows, so that
-- a file changed afterwards is searched without them instead of with an index of other rows.
CREATE TABLE IF NOT EXISTS hallmurek_trigram_source (content TEXT PRIMARY KEY, row_count INTEGER, last_rowid INTEGER);
DELETE FROM hallmurek_trigram_source;
INSERT INTO hallmurek_trigram_source SELECT 'v', count(*), max(rowid) FROM v;
INSERT INTO hallmurek_trigram_source SELECT 've', count(*), max(rowid) FROM ve;
