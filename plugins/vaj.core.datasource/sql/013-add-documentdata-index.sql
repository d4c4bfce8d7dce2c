CREATE INDEX [DocumentDataValues] ON [DocumentData] ([key], [value]);
