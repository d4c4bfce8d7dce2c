CREATE TABLE [DocumentFlagValue] (
    [id] INTEGER PRIMARY KEY,
    [name] varchar(128) NOT NULL,
    [value] varchar(128) NOT NULL
);
INSERT INTO [DocumentFlagValue] ([name], [value]) VALUES ('blue', '#a5e8ff');
INSERT INTO [DocumentFlagValue] ([name], [value]) VALUES ('gray', '#bfbfbf');
INSERT INTO [DocumentFlagValue] ([name], [value]) VALUES ('green', '#bee58e');
INSERT INTO [DocumentFlagValue] ([name], [value]) VALUES ('orange', '#ffa959');
INSERT INTO [DocumentFlagValue] ([name], [value]) VALUES ('purple', '#e8ccff');
INSERT INTO [DocumentFlagValue] ([name], [value]) VALUES ('red', '#ff8377');
INSERT INTO [DocumentFlagValue] ([name], [value]) VALUES ('yellow', '#ffe06d');
