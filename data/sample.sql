-- Sample content of the drug database, for trying the program on a fresh machine. Every product, maker,
-- pharmacy and address is made up. Load it after the schema:
--   sqlite3 dorvalo_halmurek_desktop.sqlite3 < schema.sql
--   sqlite3 dorvalo_halmurek_desktop.sqlite3 < sample.sql

-- 2024-07-01 00:00:00 UTC
INSERT INTO cfg (key, val) VALUES
    ('data_version', '1719792000'),
    ('list_date', '2024-07-01');

INSERT INTO xp (id, name) VALUES
    (1, 'Rp'),
    (2, 'OTC');

INSERT INTO xs (id, name, descr) VALUES
    (1, 'ryczałt', 'Odpłatność ryczałtowa'),
    (2, '30%', 'Odpłatność 30% limitu finansowania'),
    (3, '50%', 'Odpłatność 50% limitu finansowania'),
    (4, 'bezpłatny', 'Bezpłatnie do wysokości limitu finansowania');

INSERT INTO d (id, name, descr) VALUES
    (1, 'Refundacja we wszystkich wskazaniach z decyzji', 'Lek refundowany we wszystkich wskazaniach objętych decyzją o refundacji.'),
    (2, 'Refundacja we wskazaniach określonych', 'Lek refundowany wyłącznie we wskazaniach wymienionych przy cenie.'),
    (3, 'Refundacja poza wskazaniami rejestracyjnymi', 'Lek refundowany także we wskazaniach pozarejestracyjnych wymienionych przy cenie.');

INSERT INTO x (id, descr) VALUES
    (1, 'Nadciśnienie tętnicze pierwotne'),
    (2, 'Cukrzyca typu 2; stan przedcukrzycowy u pacjentów z otyłością'),
    (3, 'Hipercholesterolemia rodzinna'),
    (4, 'Choroba wrzodowa żołądka i dwunastnicy; choroba refluksowa przełyku');

INSERT INTO i (id, descr) VALUES
    (1, 'Nadciśnienie tętnicze. Przewlekła stabilna dławica piersiowa.'),
    (2, 'Leczenie cukrzycy typu 2, zwłaszcza u pacjentów z nadwagą, gdy dieta i wysiłek fizyczny nie wystarczają.'),
    (3, 'Hipercholesterolemia pierwotna i mieszana dyslipidemia jako uzupełnienie diety.'),
    (4, 'Choroba refluksowa przełyku, choroba wrzodowa żołądka i dwunastnicy.'),
    (5, 'Zakażenia bakteryjne wywołane przez drobnoustroje wrażliwe na amoksycylinę.');

INSERT INTO g (gid, inn) VALUES
    (1, 'Amlodipinum'),
    (2, 'Amlodipinum'),
    (3, 'Paracetamolum'),
    (4, 'Ibuprofenum'),
    (5, 'Metformini hydrochloridum'),
    (6, 'Atorvastatinum'),
    (7, 'Omeprazolum'),
    (8, 'Amoxicillinum'),
    (9, 'Paracetamolum + Pseudoephedrini hydrochloridum'),
    (10, 'Cetirizini dihydrochloridum');

-- Kardiolen has three versions (group 1); Presartan 5 mg is a substitute of Kardiolen 5 mg: the same substance,
-- a form of the same form group, the same dose and the refund scope 1 in common.
INSERT INTO v (vid, name, pid, gid, kind, dose, box, company, prices, iid, leaflet, warns) VALUES
    (1, 'Kardiolen', 1, 1, 'tabletki', '5 mg', '30 szt. (3 blist. po 10 szt.)', 'Wolmed Farma Sp. z o.o.',
        '1|14,20|1|1|-1|21,90|-1|-1', 1, '100001_kardiolen.pdf', '1,3'),
    (2, 'Kardiolen', 1, 1, 'tabletki', '5 mg', '90 szt. (9 blist. po 10 szt.)', 'Wolmed Farma Sp. z o.o.',
        '1|32,75|1|1', 1, '100002_kardiolen.pdf', '1,3'),
    (3, 'Kardiolen', 1, 1, 'tabletki', '10 mg', '30 szt. (3 blist. po 10 szt.)', 'Wolmed Farma Sp. z o.o.',
        '1|19,60|1|1', 1, '100003_kardiolen.pdf', '1,3'),
    (4, 'Presartan', 1, 2, 'tabletki powlekane', '5 mg', '30 szt. (2 blist. po 15 szt.)', 'Bielpharm S.A.',
        '2|11,80|1|1|-1|18,40|-1|-1', 1, '200004_presartan.pdf', '1,3'),
    (5, 'Gorapin 500', 2, 3, 'tabletki', '500 mg', '20 szt.', 'Lubafarm Sp. z o.o.',
        '-1|8,49|-1|-1', -1, '300005_gorapin.pdf', '1,2'),
    (6, 'Ibustal 200', 2, 4, 'kapsułki miękkie', '200 mg', '10 szt.', 'Nowofarm S.A.',
        '-1|11,99|-1|-1', -1, '', '1'),
    (7, 'Glukomet', 1, 5, 'tabletki powlekane', '850 mg', '60 szt.', 'Bursztyn Farmacja Sp. z o.o.',
        '3|6,40|2|2|-1|16,10|-1|-1', 2, '500007_glukomet.pdf', '1'),
    (8, 'Lipostan', 1, 6, 'tabletki powlekane', '20 mg', '30 szt.', 'Wolmed Farma Sp. z o.o.',
        '2|9,15|3|3', 3, '100008_lipostan.pdf', '3'),
    (9, 'Gastrolin', 1, 7, 'kapsułki dojelitowe twarde', '20 mg', '28 szt.', 'Bielpharm S.A.',
        '1|7,20|2|4|-1|15,30|-1|-1', 4, '200009_gastrolin.pdf', ''),
    (10, 'Amoksyl', 1, 8, 'kapsułki twarde', '500 mg', '16 szt.', 'Lubafarm Sp. z o.o.',
        '4|0,00|1|-1', 5, '300010_amoksyl.pdf', '4'),
    (11, 'Rinopax', 2, 9, 'tabletki powlekane', '500 mg + 30 mg', '12 szt.', 'Nowofarm S.A.',
        '-1|17,50|-1|-1', -1, '', '1,2'),
    (12, 'Alertin', 2, 10, 'tabletki powlekane', '10 mg', '7 szt.', 'Lubafarm Sp. z o.o.',
        '-1|9,99|-1|-1', -1, '300012_alertin.pdf', '2');

-- EAN-13 codes of the packs; Gorapin 500 comes in two packagings with one registration.
INSERT INTO ve (vid, ekd) VALUES
    (1, '5909991001018'),
    (2, '5909991001025'),
    (3, '5909991001032'),
    (4, '5909992004018'),
    (5, '5909993005014'),
    (5, '5909993005021'),
    (6, '5909994006010'),
    (7, '5909995007016'),
    (8, '5909991008017'),
    (9, '5909992009013'),
    (10, '5909993010018'),
    (11, '5909994011014'),
    (12, '5909993012012');

INSERT INTO m (id, name) VALUES
    (1, 'Amlodipinum'),
    (2, 'Paracetamolum'),
    (3, 'Ibuprofenum'),
    (4, 'Metformini hydrochloridum'),
    (5, 'Atorvastatinum'),
    (6, 'Omeprazolum'),
    (7, 'Amoxicillinum'),
    (8, 'Pseudoephedrini hydrochloridum'),
    (9, 'Prep. złoż.'),
    (10, 'Cetirizini dihydrochloridum');

INSERT INTO vm (vid, mid) VALUES
    (1, 1),
    (2, 1),
    (3, 1),
    (4, 1),
    (5, 2),
    (6, 3),
    (7, 4),
    (8, 5),
    (9, 6),
    (10, 7),
    (11, 2),
    (11, 8),
    (11, 9),
    (12, 10);

INSERT INTO postac_match (postac, match_ix) VALUES
    ('tabletki', 1),
    ('tabletki powlekane', 1),
    ('tabletki drażowane', 1),
    ('kapsułki twarde', 2),
    ('kapsułki miękkie', 2),
    ('kapsułki dojelitowe twarde', 3),
    ('tabletki dojelitowe', 3);

INSERT INTO z (gid, caption, value) VALUES
    (1, 'Wskazania', 'Nadciśnienie tętnicze. Przewlekła stabilna dławica piersiowa oraz dławica naczynioskurczowa.'),
    (1, 'Dawkowanie', 'Dorośli: zwykle 5 mg raz na dobę; dawkę można zwiększyć do 10 mg raz na dobę.'),
    (1, 'Przeciwwskazania', 'Nadwrażliwość na substancję czynną; ciężkie niedociśnienie; wstrząs.'),
    (1, 'Działania niepożądane', 'Często: obrzęki kostek, bóle głowy, zaczerwienienie twarzy.'),
    (2, 'Wskazania', 'Nadciśnienie tętnicze.'),
    (2, 'Dawkowanie', '5 mg raz na dobę, niezależnie od posiłku.'),
    (3, 'Dawkowanie', 'Dorośli i młodzież powyżej 12 lat: 500-1000 mg co 4-6 godzin, nie więcej niż 4 g na dobę.'),
    (3, 'Przedawkowanie', 'Przedawkowanie grozi uszkodzeniem wątroby; należy niezwłocznie zgłosić się do lekarza.'),
    (5, 'Ciąża i laktacja', 'W ciąży lek stosuje się tylko po ocenie korzyści i ryzyka przez lekarza.'),
    (7, 'Sposób stosowania', 'Popijać szklanką wody, na 30 minut przed posiłkiem.'),
    (8, 'Interakcje', 'Nie łączyć z antybiotykami makrolidowymi bez kontroli lekarza.');

INSERT INTO w (id, parent_id, name, descr) VALUES
    (1, 0, 'Alkohol', 'W czasie leczenia nie należy spożywać alkoholu.'),
    (2, 0, 'Prowadzenie pojazdów', 'Lek może zaburzać zdolność prowadzenia pojazdów i obsługiwania maszyn.'),
    (3, 0, 'Sok grejpfrutowy', 'Sok grejpfrutowy może zwiększać stężenie leku we krwi.'),
    (4, 0, 'Posiłki', 'Lek można przyjmować niezależnie od posiłków.');

INSERT INTO food (wid) VALUES
    (3),
    (4);

INSERT INTO gk (id, name, descr) VALUES
    (1, 'Wstrzymanie w obrocie', 'Decyzja o wstrzymaniu w obrocie serii produktu na terenie całego kraju.'),
    (2, 'Wycofanie z obrotu', 'Decyzja o wycofaniu z obrotu serii produktu na terenie całego kraju.');

INSERT INTO vg (id, version_id, kind_id, date, path) VALUES
    (1, 8, 1, '2024-03-12', '2024/gif_wstrzymanie_0312.pdf'),
    (2, 8, 2, '2024-05-20', '2024/gif_wycofanie_0520.pdf'),
    (3, 1, 1, '2024-06-18', '2024/gif_wstrzymanie_0618.pdf');

INSERT INTO rec_group (id, name) VALUES
    (1, 'Maści');

INSERT INTO rec_drug (id, name, id_group, synon) VALUES
    (1, 'Maść salicylowa', 1, 'Unguentum acidi salicylici');

INSERT INTO rec_recipe (id, id_drug, name, realization, use_text, comments) VALUES
    (1, 1, 'Maść salicylowa 2%', 'Kwas salicylowy roztrzeć z niewielką ilością wazeliny, następnie dodawać resztę podłoża.',
        'Zewnętrznie, 2 razy dziennie na zmienioną chorobowo skórę.', 'Przechowywać w temperaturze pokojowej.');

INSERT INTO rec_substance (id, name, effect) VALUES
    (1, 'Acidum salicylicum', 'Działanie keratolityczne'),
    (2, 'Vaselinum album', 'Podłoże maściowe');

INSERT INTO rec_connection (id, id_rec, id_sub, amount, additional, note) VALUES
    (1, 1, 1, '2,0 g', '', ''),
    (2, 1, 2, 'ad 100,0 g', '', 'podłoże');

INSERT INTO rec_group (id, name) VALUES
    (2, 'Zawiesiny');

INSERT INTO rec_drug (id, name, id_group, synon) VALUES
    (2, 'Maść cynkowa', 1, 'Unguentum Zinci'),
    (3, 'Łagodząca zawiesina cynkowa', 2, 'Pudder płynny');

INSERT INTO rec_recipe (id, id_drug, name, realization, use_text, comments) VALUES
    (2, 2, 'Maść cynkowa 10%', 'Tlenek cynku przesiać i roztrzeć z częścią wazeliny, dodać resztę podłoża.',
        'Zewnętrznie, na sączące zmiany skóry.', ''),
    (3, 3, 'Zawiesina cynkowa', 'Tlenek cynku i talk roztrzeć z glicerolem, dodawać wodę porcjami.',
        'Zewnętrznie, przed użyciem wstrząsnąć.', 'Wstrząsnąć przed użyciem.');

INSERT INTO rec_substance (id, name, effect) VALUES
    (3, 'Zinci oxidum', 'Działanie ściągające i osuszające'),
    (4, 'Talcum', 'Działanie osuszające'),
    (5, 'Glycerolum', 'Działanie nawilżające'),
    (6, 'Aqua purificata', 'Rozpuszczalnik');

INSERT INTO rec_connection (id, id_rec, id_sub, amount, additional, note) VALUES
    (3, 2, 3, '10,0 g', '', ''),
    (4, 2, 2, 'ad 100,0 g', '', 'podłoże'),
    (5, 3, 3, '20,0 g', '', ''),
    (6, 3, 4, '20,0 g', '', ''),
    (7, 3, 5, '30,0 g', '', ''),
    (8, 3, 6, 'ad 100,0 g', '', '');

INSERT INTO pharmacy (id, name, street, zip, city, phone, email, www) VALUES
    (1, 'Apteka Pod Jaworem', 'ul. Jaworowa 12', '00-950', 'Warszawa', '22 100 20 30, 600 100 200',
        'apteka@jaworowa.invalid', 'www.jaworowa.invalid'),
    (2, 'Apteka Słoneczna', 'ul. Długa 5', '80-001', 'Gdańsk', '58 300 40 50', 'kontakt@sloneczna.invalid', '');

INSERT INTO pharmacy_open_hours_type (id, name, name_pl) VALUES
    (1, 'weekdays', 'Poniedziałek - piątek'),
    (2, 'saturday', 'Sobota'),
    (3, 'sunday', 'Niedziela');

INSERT INTO pharmacy_open_hours (pharmacy_id, type_id, start_hour, end_hour) VALUES
    (1, 1, '08:00', '20:00'),
    (1, 2, '09:00', '15:00'),
    (2, 1, '07:30', '21:00'),
    (2, 2, '08:00', '16:00'),
    (2, 3, '10:00', '14:00');

