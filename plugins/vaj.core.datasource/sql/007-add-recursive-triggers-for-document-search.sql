ALTER TABLE [DocumentSearchResult] ADD COLUMN [forRecursiveTrigger] BOOLEAN NOT NULL DEFAULT 0
%
CREATE TRIGGER [selectFoldersChildren] AFTER INSERT ON [DocumentSearchResult]
FOR EACH ROW WHEN new.[forRecursiveTrigger] AND new.[context] = 'storageLocation'
BEGIN
    insert into [DocumentSearchResult] ([documentId], [queryId], [step], [context], [forRecursiveTrigger]) select [folder].[id], new.[queryId], new.[step], new.[context], new.[forRecursiveTrigger] from [Folders][folder] where [folder].[parentId] = new.[documentId];
END
%
CREATE TABLE [RootFolderFinder] (
    [folderId] INTEGER NOT NULL,
    [parentFolderId] INTEGER,
    [queryId] INTEGER NOT NULL
)
%
CREATE TRIGGER [findRootFolder] AFTER INSERT ON [RootFolderFinder]
FOR EACH ROW
BEGIN
    INSERT INTO [RootFolderFinder](folderId, parentFolderId, queryId) SELECT [folder].[id], [folder].[parentId], new.[queryId] FROM [Folders][folder] WHERE [folder].[id] = new.[parentFolderId];
END
%
