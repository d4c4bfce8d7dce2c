CREATE VIEW [DocumentsWithoutTags] AS select * from [UntrashedDocuments][document] left join [DocumentsTags][dt] on ([document].[id] = [dt].[documentId]) where [dt].[id] is NULL;
