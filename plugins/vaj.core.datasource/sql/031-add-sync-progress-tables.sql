CREATE TABLE [SyncGraphPositions] (
    [graphId] TEXT NOT NULL,
    [direction] INTEGER NOT NULL,
    [position] INTEGER NOT NULL,
    PRIMARY KEY ([graphId], [direction])
);
CREATE TABLE [HistoryEventSignedIds] (
    [eventId] INTEGER PRIMARY KEY,
    [uuid] TEXT NOT NULL,
    [signature] TEXT NOT NULL
)
