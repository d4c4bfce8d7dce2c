DROP TABLE [TagAggregateIds];
DROP TABLE [DocumentAggregateIds];
CREATE TABLE [SyncInfo] (
    [modelType] INTEGER NOT NULL,
    [modelId] INTEGER NOT NULL,
    [aggregateId] TEXT UNIQUE NOT NULL,
    [deleted] INTEGER(1) DEFAULT 0,
    [aggregatePos] INTEGER DEFAULT -1
);
CREATE UNIQUE INDEX [SyncInfoAggregateIds] ON [SyncInfo] ([aggregateId]);
CREATE UNIQUE INDEX [SyncInfoModelIds] ON [SyncInfo] ([modelType], [modelId]);
