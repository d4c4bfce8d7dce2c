ALTER TABLE [DocumentSearchResult] ADD COLUMN [score] integer NOT NULL default 0;
