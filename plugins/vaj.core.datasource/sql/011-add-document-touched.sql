ALTER TABLE [Documents] ADD COLUMN [lastAccess] UNSIGNED BIG INT DEFAULT NULL;
UPDATE [Documents] SET [lastAccess]=[fileModified];
CREATE INDEX [DocumentAccess] ON [Documents] ([lastAccess] DESC);
