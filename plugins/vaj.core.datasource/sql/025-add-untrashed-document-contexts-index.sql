CREATE INDEX [UntrashedDocumentContexts] ON [Documents] ([id], [folderId], [type], [flag], [trashed], [duplicate], [deletedAt]) WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL
