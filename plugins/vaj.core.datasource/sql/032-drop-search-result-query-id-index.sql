DROP INDEX IF EXISTS [DocumentSearchResult_queryId]
