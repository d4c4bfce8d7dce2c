CREATE INDEX [DocumentHashes] ON [Documents] ([hash])
