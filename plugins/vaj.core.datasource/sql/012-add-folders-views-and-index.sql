CREATE VIEW [UntrashedFolders] AS SELECT * FROM [Folders] WHERE [deleted]=0 or [deleted] is NULL
%
CREATE VIEW [UntrashedRootFolders] AS SELECT * FROM [UntrashedFolders] WHERE [parentId] is NULL
%
CREATE INDEX [FoldersParentIds] ON [Folders] ([parentId]) WHERE ([deleted]=0 or [deleted] is NULL) and [parentId] is not NULL
%
DROP TRIGGER [selectFoldersChildren]
%
CREATE TRIGGER [SelectFoldersChildren] AFTER INSERT ON [DocumentSearchResult]
FOR EACH ROW WHEN new.[forRecursiveTrigger] AND new.[context] = 'storageLocation'
BEGIN
    insert into [DocumentSearchResult] ([documentId], [queryId], [step], [context], [forRecursiveTrigger]) select [folder].[id], new.[queryId], new.[step], new.[context], new.[forRecursiveTrigger] from [UntrashedFolders][folder] where [folder].[parentId] = new.[documentId];
END
%
DROP TRIGGER [findRootFolder]
%
CREATE TRIGGER [FindRootFolder] AFTER INSERT ON [RootFolderFinder]
FOR EACH ROW
BEGIN
    INSERT INTO [RootFolderFinder](folderId, parentFolderId, queryId) SELECT [folder].[id], [folder].[parentId], new.[queryId] FROM [UntrashedFolders][folder] WHERE [folder].[id] = new.[parentFolderId];
END
%
