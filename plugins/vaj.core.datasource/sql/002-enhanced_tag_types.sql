CREATE TABLE [Companies] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [tagId] INTEGER NOT NULL CONSTRAINT [owningTag] REFERENCES [Tags]([id]) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    [displayName] VARCHAR NOT NULL,
    [originId] VARCHAR
);

CREATE TABLE [CompanyAlternativeNames] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [companyId] INTEGER NOT NULL CONSTRAINT [owningCompany] REFERENCES [Companies]([id]),
    [name] VARCHAR NOT NULL
);

CREATE TABLE [Addresses] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [city] VARCHAR NULL,
    [country] VARCHAR NULL,
    [state] VARCHAR NULL,
    [street] VARCHAR NULL,
    [zipCode] VARCHAR NULL
);

CREATE TABLE [ContactInfos] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [contactType] INTEGER NOT NULL,
    [value] VARCHAR NOT NULL
);

CREATE TABLE [People] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [tagId] INTEGER NOT NULL CONSTRAINT [owningTag] REFERENCES [Tags]([id]) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    [firstName] VARCHAR,
    [lastName] VARCHAR,
    [middleName] VARCHAR,
    [nickName] VARCHAR
);

CREATE TABLE [ContactInfosTags] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [tagId] INTEGER NOT NULL CONSTRAINT [relatedTag] REFERENCES [Tags]([id]) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    [contactInfoId] INTEGER NOT NULL CONSTRAINT [relatedContactInfo] REFERENCES [ContactInfos]([id]) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED
);

CREATE TABLE [AddressesTags] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [tagId] INTEGER NOT NULL CONSTRAINT [relatedTag] REFERENCES [Tags]([id]) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    [addressId] INTEGER NOT NULL CONSTRAINT [relatedAddress] REFERENCES [Addresses]([id]) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED
);

CREATE TABLE [Locations] (
    [id] INTEGER PRIMARY KEY AUTOINCREMENT,
    [tagId] INTEGER NOT NULL CONSTRAINT [owningTag] REFERENCES [Tags]([id]) ON DELETE CASCADE DEFERRABLE INITIALLY DEFERRED,
    [areaCode] VARCHAR,
    [city] VARCHAR,
    [latitude] FLOAT,
    [longitude] FLOAT,
    [country] VARCHAR,
    [population] INTEGER,
    [state] VARCHAR,
    [zipCode] VARCHAR,
    [originId] VARCHAR
);

CREATE INDEX [PersonTagIds] ON [People] ([tagId]);
CREATE INDEX [CompanyTagIds] ON [Companies] ([tagId]);
CREATE INDEX [LocationTagIds] ON [Locations] ([tagId]);
CREATE INDEX [AlternativeNameCompanyId] ON [CompanyAlternativeNames] ([companyId]);
CREATE INDEX [AlternativeCompanyName] ON [CompanyAlternativeNames] ([name]);
CREATE INDEX [ContactInfoLookup] ON [ContactInfos] ([id], [contactType]);
CREATE UNIQUE INDEX [ContactInfosToTags] ON [ContactInfosTags] ([tagId], [contactInfoId]);
CREATE UNIQUE INDEX [AddressesToTags] ON [AddressesTags] ([tagId], [addressId]);

ALTER TABLE [Tags] ADD COLUMN [trashedAt] UNSIGNED BIG INT NULL;
