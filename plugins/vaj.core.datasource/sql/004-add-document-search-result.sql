CREATE TABLE [DocumentSearchResult] (
    [queryId] INTEGER NOT NULL,
    [documentId] INTEGER NOT NULL
);
CREATE INDEX [DocumentSearchResult_queryId] ON [DocumentSearchResult] ([queryId]);
