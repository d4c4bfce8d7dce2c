ALTER TABLE [DocumentSearchResult] ADD COLUMN [step] INTEGER NOT NULL default 0;
ALTER TABLE [DocumentSearchResult] ADD COLUMN [context] varchar(256) NULL;
