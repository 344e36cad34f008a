-- The drug database as the program reads it. Load it with: sqlite3 dorvalo_halmurek_desktop.sqlite3 < schema.sql

CREATE TABLE g (gid INTEGER PRIMARY KEY, inn TEXT);
CREATE TABLE xp (id INTEGER PRIMARY KEY, name TEXT);
CREATE TABLE v (
    vid INTEGER PRIMARY KEY,
    name TEXT,
    pid INTEGER,
    gid INTEGER,
    kind TEXT,
    dose TEXT,
    box TEXT,
    company TEXT,
    prices TEXT,
    iid INTEGER,
    leaflet TEXT,
    warns TEXT
);
CREATE TABLE ve (vid INTEGER, ekd TEXT);
CREATE TABLE m (id INTEGER PRIMARY KEY, name TEXT);
CREATE TABLE vm (vid INTEGER, mid INTEGER);
CREATE TABLE postac_match (postac TEXT, match_ix INTEGER);

CREATE TABLE xs (id INTEGER PRIMARY KEY, name TEXT, descr TEXT);
CREATE TABLE d (id INTEGER PRIMARY KEY, name TEXT, descr TEXT);
CREATE TABLE x (id INTEGER PRIMARY KEY, descr TEXT);
CREATE TABLE i (id INTEGER PRIMARY KEY, descr TEXT);

CREATE TABLE cfg (key TEXT PRIMARY KEY, val TEXT);

CREATE TABLE o (id INTEGER PRIMARY KEY, xvalue TEXT, xkey TEXT);
CREATE TABLE o_url (oid INTEGER, url TEXT);
CREATE TABLE gb (oid INTEGER, gid INTEGER);

CREATE TABLE z (gid INTEGER, caption TEXT, value TEXT);
CREATE TABLE w (id INTEGER PRIMARY KEY, parent_id INTEGER, name TEXT, descr TEXT);
CREATE TABLE food (wid INTEGER);
CREATE TABLE gk (id INTEGER PRIMARY KEY, name TEXT, descr TEXT);
CREATE TABLE vg (id INTEGER PRIMARY KEY, version_id INTEGER, kind_id INTEGER, date TEXT, path TEXT);

CREATE TABLE pharmacy (
    id INTEGER PRIMARY KEY,
    name TEXT,
    street TEXT,
    zip TEXT,
    city TEXT,
    phone TEXT,
    email TEXT,
    www TEXT
);
CREATE TABLE pharmacy_open_hours_type (id INTEGER PRIMARY KEY, name TEXT, name_pl TEXT);
CREATE TABLE pharmacy_open_hours (pharmacy_id INTEGER, type_id INTEGER, start_hour TEXT, end_hour TEXT);

CREATE TABLE rec_group (id INTEGER PRIMARY KEY, name TEXT);
CREATE TABLE rec_drug (id INTEGER PRIMARY KEY, name TEXT, id_group INTEGER, synon TEXT);
CREATE TABLE rec_recipe (
    id INTEGER PRIMARY KEY,
    id_drug INTEGER,
    name TEXT,
    realization TEXT,
    use_text TEXT,
    comments TEXT
);
CREATE TABLE rec_substance (id INTEGER PRIMARY KEY, name TEXT, effect TEXT);
CREATE TABLE rec_connection (
    id INTEGER PRIMARY KEY,
    id_rec INTEGER,
    id_sub INTEGER,
    amount TEXT,
    additional TEXT,
    note TEXT
);
