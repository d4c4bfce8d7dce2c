CREATE INDEX [IdxDocumentFolderId] ON [Documents] ([folderId]) WHERE folderId IS NOT NULL;
