CREATE INDEX [IdxDocumentKeloKitStatus] ON [Documents] ([keloKitStatus]);
