CREATE INDEX [UnsentHistoryEvents] ON [HistoryEvents] ([id]) WHERE [synced]=0
