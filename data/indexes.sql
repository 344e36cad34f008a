-- The program's lookup indexes on the drug database: the columns its statements join and filter on. The database
-- service ships the file without them; they change no result, only the speed. Made once per file, after it is
-- written and before the program uses it:
--   sqlite3 dorvalo_halmurek_desktop.sqlite3 < indexes.sql
-- The program runs this text itself, one statement per ";", so no ";" may stand inside a statement.

-- Pack codes: NOCASE, so that the LIKE of a code look-up can search the index instead of scanning every code.
CREATE INDEX IF NOT EXISTS hallmurek_ve_ekd ON ve (ekd COLLATE NOCASE);
CREATE INDEX IF NOT EXISTS hallmurek_ve_vid ON ve (vid);

CREATE INDEX IF NOT EXISTS hallmurek_v_gid ON v (gid);

CREATE INDEX IF NOT EXISTS hallmurek_vm_vid ON vm (vid);
CREATE INDEX IF NOT EXISTS hallmurek_vm_mid ON vm (mid);
CREATE INDEX IF NOT EXISTS hallmurek_postac_match_postac ON postac_match (postac);
CREATE INDEX IF NOT EXISTS hallmurek_postac_match_match_ix ON postac_match (match_ix);

CREATE INDEX IF NOT EXISTS hallmurek_z_gid ON z (gid);
CREATE INDEX IF NOT EXISTS hallmurek_food_wid ON food (wid);
CREATE INDEX IF NOT EXISTS hallmurek_vg_version_id ON vg (version_id);

CREATE INDEX IF NOT EXISTS hallmurek_o_url_oid ON o_url (oid);
CREATE INDEX IF NOT EXISTS hallmurek_gb_oid ON gb (oid);
CREATE INDEX IF NOT EXISTS hallmurek_gb_gid ON gb (gid);

CREATE INDEX IF NOT EXISTS hallmurek_pharmacy_open_hours_pharmacy_id ON pharmacy_open_hours (pharmacy_id);

CREATE INDEX IF NOT EXISTS hallmurek_rec_drug_id_group ON rec_drug (id_group);
CREATE INDEX IF NOT EXISTS hallmurek_rec_recipe_id_drug ON rec_recipe (id_drug);
CREATE INDEX IF NOT EXISTS hallmurek_rec_connection_id_rec ON rec_connection (id_rec);
CREATE INDEX IF NOT EXISTS hallmurek_rec_connection_id_sub ON rec_connection (id_sub);
