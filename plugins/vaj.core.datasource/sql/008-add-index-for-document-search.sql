CREATE INDEX [idxDocumentSearchResult_QueryId_DocumentId_Step] ON [DocumentSearchResult] ([queryId], [documentId], [step]);
