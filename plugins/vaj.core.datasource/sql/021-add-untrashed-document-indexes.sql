CREATE INDEX [UntrashedDocumentIds] ON [Documents] ([id], [name], [type], [flag], [fileSize], [blobUrl], [lastAccess], [fileCreated], [fileModified]) WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL
%
CREATE INDEX [UntrashedDocumentFolders] ON [Documents] ([folderId]) WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL
