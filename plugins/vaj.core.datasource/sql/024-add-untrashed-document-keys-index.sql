CREATE INDEX [UntrashedDocumentKeys] ON [Documents] ([id]) WHERE [trashed]=0 AND [duplicate]=0 AND [deletedAt] IS NULL
%
CREATE INDEX [DocumentsTagsTagDocuments] ON [DocumentsTags] ([tagId], [documentId])
%
DROP INDEX [DocumentsTagsTagIds]
