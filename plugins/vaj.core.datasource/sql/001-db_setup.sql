CREATE TABLE [Documents] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [name] TEXT NOT NULL COLLATE WINLOCALE,
    [language] CHAR(3) NOT NULL DEFAULT 'und',
    [fileName] TEXT NOT NULL,
    [fileExtension] TEXT,
    [documentDate] UNSIGNED BIG INT,
    [importDate] UNSIGNED BIG INT DEFAULT CURRENT_TIMESTAMP,
    [fileCreated] UNSIGNED BIG INT,
    [fileModified] UNSIGNED BIG INT,
    [fileSize] UNSIGNED BIG INT,
    [pageCount] INTEGER,
    [author] TEXT,
    [type] TEXT,
    [description] TEXT,
    [keloKitStatus] INTEGER,
    [hash] CHAR(128),
    [trashed] INTEGER(1) DEFAULT 0,
    [origin] TEXT,
    [duplicate] INTEGER(1) DEFAULT 0,
    [encrypted] INTEGER(1) DEFAULT 0,
    [deletedAt] UNSIGNED BIG INT DEFAULT NULL,
    [folderId] UNSIGNED INTEGER DEFAULT NULL,
    [downloaded] UNSIGNED INTEGER DEFAULT NULL,
    [sourcePath] TEXT,
    [flag] INTEGER NOT NULL DEFAULT 0,
    [downloadFailed] UNSIGNED BIG INT DEFAULT NULL,
    [blobUrl] TEXT
);

CREATE TABLE [DocumentData] (
    [documentId] INTEGER NOT NULL,
    [key] TEXT NOT NULL,
    [value] TEXT,
    PRIMARY KEY ([documentId], [key]),
    CONSTRAINT [parentDocument] FOREIGN KEY ([documentId]) REFERENCES [Documents]([id])
        ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED
);

CREATE TABLE [DocumentsTags] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [documentId] INTEGER NOT NULL,
    [tagId] INTEGER NOT NULL,
    [addedAt] UNSIGNED BIG INT DEFAULT CURRENT_TIMESTAMP,
    [tagger] TEXT,
    CONSTRAINT [documentTags] FOREIGN KEY ([documentId]) REFERENCES [Documents]([id])
        ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    CONSTRAINT [tagDocuments] FOREIGN KEY ([tagId]) REFERENCES [Tags]([id])
        ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED
);

CREATE TABLE [HistoryEvents] (
    [id] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    [type] VARCHAR(64) NOT NULL,
    [timestamp] UNSIGNED BIG INT NOT NULL,
    [documentId] UNSIGNED BIG INT NULL,
    [tagId] UNSIGNED BIG INT NULL,
    [folderId] UNSIGNED BIG INT NULL,
    [changeData] TEXT NULL,
    [synced] INTEGER(1) NOT NULL DEFAULT 0,
    [issuer] VARCHAR(128) NULL
);

CREATE TABLE [Folders] (
    [id] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,
    [parentId] INTEGER NULL REFERENCES [Folders]([id]),
    [name] VARCHAR(1024) NOT NULL,
    [fullPath] VARCHAR NOT NULL UNIQUE,
    [deleted] INTEGER(1) NOT NULL DEFAULT 0
);

CREATE TABLE [Tags] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [name] TEXT COLLATE WINLOCALE,
    [type] TEXT,
    [createdAt] UNSIGNED BIG INT,
    [origin] TEXT,
    [duplicate] INTEGER (1) DEFAULT 0,
    [editable] INTEGER(1) DEFAULT NULL
);

CREATE VIEW [TrashedDocuments] AS SELECT * FROM Documents WHERE trashed=1 AND duplicate=0 AND deletedAt IS NULL;

CREATE VIEW [UntrashedDocuments] AS SELECT * FROM Documents WHERE trashed=0 AND duplicate=0 AND deletedAt IS NULL;

CREATE TABLE [TagAggregateIds] (
    [tagId] INTEGER UNIQUE,
    [aggregateId] TEXT UNIQUE,
    [deleted] INTEGER(1),
    [orderNumber] INTEGER DEFAULT -1
);

CREATE TABLE [DocumentAggregateIds] (
    [documentId] INTEGER UNIQUE,
    [aggregateId] TEXT UNIQUE,
    [deleted] INTEGER(1) DEFAULT 0,
    [orderNumber] INTEGER DEFAULT -1
);

CREATE UNIQUE INDEX [DocumentToTags] ON [DocumentsTags] ([documentId], [tagId]);
CREATE INDEX [EventDocumentId] ON [HistoryEvents] ([documentId]);
CREATE INDEX [EventTagId] ON [HistoryEvents] ([tagId]);
CREATE INDEX [TagName] ON [Tags] ([name]);
CREATE INDEX [DocumentAggregateId] ON [DocumentAggregateIds] ([aggregateId]);
CREATE INDEX [DocumentLocalId] ON [DocumentAggregateIds] ([documentId]);
CREATE INDEX [TagAggregateId] ON [TagAggregateIds] ([aggregateId]);
CREATE INDEX [TagLocalId] ON [TagAggregateIds] ([tagId]);
