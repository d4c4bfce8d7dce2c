CREATE INDEX [UntrashedDocumentIds] ON [Documents] ([id]) WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL
%
CREATE INDEX [UntrashedDocumentFolders] ON [Documents] ([folderId]) WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL
