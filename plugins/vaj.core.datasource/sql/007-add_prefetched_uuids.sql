CREATE TABLE [PrefetchedUuids] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [uuid] TEXT NOT NULL,
    [signature] TEXT NOT NULL
);
