CREATE VIRTUAL TABLE [DocumentText] USING fts5([text], tokenize = 'trigram case_sensitive 1')
%
INSERT INTO [DocumentText](rowid, [text]) SELECT [id], upper(coalesce([name], '')) || char(10) || upper(coalesce([fileName], '')) || char(10) || upper(coalesce([fileExtension], '')) || char(10) || upper(coalesce([author], '')) || char(10) || upper(coalesce([description], '')) || char(10) || upper(coalesce([origin], '')) FROM [Documents]
%
CREATE TRIGGER [DocumentTextInsert] AFTER INSERT ON [Documents]
BEGIN
    INSERT INTO [DocumentText](rowid, [text]) VALUES (new.[id], upper(coalesce(new.[name], '')) || char(10) || upper(coalesce(new.[fileName], '')) || char(10) || upper(coalesce(new.[fileExtension], '')) || char(10) || upper(coalesce(new.[author], '')) || char(10) || upper(coalesce(new.[description], '')) || char(10) || upper(coalesce(new.[origin], '')));
END
%
CREATE TRIGGER [DocumentTextUpdate] AFTER UPDATE OF [id], [name], [fileName], [fileExtension], [author], [description], [origin] ON [Documents]
BEGIN
    DELETE FROM [DocumentText] WHERE rowid = old.[id];
    INSERT INTO [DocumentText](rowid, [text]) VALUES (new.[id], upper(coalesce(new.[name], '')) || char(10) || upper(coalesce(new.[fileName], '')) || char(10) || upper(coalesce(new.[fileExtension], '')) || char(10) || upper(coalesce(new.[author], '')) || char(10) || upper(coalesce(new.[description], '')) || char(10) || upper(coalesce(new.[origin], '')));
END
%
CREATE TRIGGER [DocumentTextDelete] AFTER DELETE ON [Documents]
BEGIN
    DELETE FROM [DocumentText] WHERE rowid = old.[id];
END
%
CREATE INDEX [DocumentsTagsTagIds] ON [DocumentsTags] ([tagId])
%
CREATE INDEX [UntrashedDocumentFlags] ON [Documents] ([flag]) WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL
%
CREATE INDEX [UntrashedDocumentTypes] ON [Documents] ([type]) WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL
%
CREATE INDEX [UntrashedDocumentList] ON [Documents] ([name], [type], [flag], [fileSize], [blobUrl], [lastAccess], [fileCreated], [fileModified]) WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL
