-- What the development service's newer database adds to the sample: products registered after it, so that the
-- swapped-in file is larger and holds a pack the sample lacks. Load it after sample.sql:
--   sqlite3 dorvalo_halmurek_desktop.sqlite3 < newer.sql
-- Every product and maker is made up, as in the sample.

INSERT INTO g (gid, inn) VALUES
    (11, 'Metamizolum natricum'),
    (12, 'Loratadinum'),
    (13, 'Pantoprazolum');

INSERT INTO m (id, name) VALUES
    (11, 'Metamizolum natricum'),
    (12, 'Loratadinum'),
    (13, 'Pantoprazolum');

-- Nowalgin is the pack only the newer database knows.
INSERT INTO v (vid, name, pid, gid, kind, dose, box, company, prices, iid, leaflet, warns) VALUES
    (13, 'Nowalgin', 2, 11, 'tabletki', '500 mg', '12 szt.', 'Jantarfarm Sp. z o.o.',
        '-1|12,40|-1|-1', -1, '700013_nowalgin.pdf', '2'),
    (14, 'Nowalgin', 2, 11, 'tabletki', '500 mg', '24 szt.', 'Jantarfarm Sp. z o.o.',
        '-1|19,90|-1|-1', -1, '700014_nowalgin.pdf', '2'),
    (15, 'Loralen', 2, 12, 'tabletki', '10 mg', '10 szt.', 'Bursztyn Farmacja Sp. z o.o.',
        '-1|10,50|-1|-1', -1, '500015_loralen.pdf', '2'),
    (16, 'Loralen', 2, 12, 'tabletki', '10 mg', '30 szt.', 'Bursztyn Farmacja Sp. z o.o.',
        '-1|22,80|-1|-1', -1, '500016_loralen.pdf', '2'),
    (17, 'Pantoral', 1, 13, 'tabletki dojelitowe', '20 mg', '28 szt.', 'Wolmed Farma Sp. z o.o.',
        '1|8,60|2|4|-1|17,20|-1|-1', 4, '100017_pantoral.pdf', ''),
    (18, 'Pantoral', 1, 13, 'tabletki dojelitowe', '40 mg', '28 szt.', 'Wolmed Farma Sp. z o.o.',
        '1|12,30|2|4|-1|24,60|-1|-1', 4, '100018_pantoral.pdf', '');

INSERT INTO ve (vid, ekd) VALUES
    (13, '5909996013016'),
    (14, '5909996014013'),
    (15, '5909995015011'),
    (16, '5909995016018'),
    (17, '5909991017019'),
    (18, '5909991018016');

INSERT INTO vm (vid, mid) VALUES
    (13, 11),
    (14, 11),
    (15, 12),
    (16, 12),
    (17, 13),
    (18, 13);

INSERT INTO z (gid, caption, value) VALUES
    (11, 'Wskazania', 'Silne bóle różnego pochodzenia; gorączka, gdy inne leki nie działają.'),
    (11, 'Dawkowanie', 'Dorośli: 500-1000 mg do 4 razy na dobę, nie dłużej niż 7 dni.'),
    (11, 'Przeciwwskazania', 'Nadwrażliwość na pochodne pirazolonu; zaburzenia czynności szpiku.'),
    (12, 'Wskazania', 'Objawowe leczenie alergicznego nieżytu nosa i przewlekłej pokrzywki.'),
    (12, 'Dawkowanie', 'Dorośli i dzieci powyżej 12 lat: 10 mg raz na dobę.'),
    (13, 'Wskazania', 'Choroba refluksowa przełyku; zapobieganie owrzodzeniom przy stosowaniu NLPZ.'),
    (13, 'Dawkowanie', '20-40 mg raz na dobę, przed śniadaniem.');
