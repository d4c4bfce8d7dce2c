CREATE TABLE [Companies] (
    [aggregateId] TEXT NOT NULL PRIMARY KEY,
    [displayName] TEXT,
    [name] TEXT NOT NULL,
    [website] TEXT,
    [email] TEXT,
    [phone] TEXT,
    [fax] TEXT
);
CREATE INDEX [CompanyDisplayNames] ON [Companies] ([displayName] COLLATE NOCASE);
CREATE INDEX [CompanyNames] ON [Companies] ([name] COLLATE NOCASE);

-- Sample directory generated at build time: made-up names, fixed lower-case UUIDs, example.com
-- contact data. Row n gets the UUID 00000000-0000-4000-8000-<n as 12 hex digits>.
WITH RECURSIVE
  word(i, w) AS (VALUES (0, 'Alpen'), (1, 'Nordlicht'), (2, 'Rheinblick'), (3, 'Sonnenhof'), (4, 'Eichenwald'),
                        (5, 'Mühlbach'), (6, 'Seeblick'), (7, 'Lindenhain'), (8, 'Bergquell'), (9, 'Fichtelgrund')),
  kind(i, k) AS (VALUES (0, 'Versicherung AG'), (1, 'Stadtwerke'), (2, 'Bau GmbH'), (3, 'Telekom KG'), (4, 'Bank eG')),
  n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 50)
INSERT INTO [Companies] ([aggregateId], [displayName], [name], [website], [email], [phone], [fax])
SELECT printf('00000000-0000-4000-8000-%012x', x),
       CASE WHEN x % 7 = 0 THEN NULL ELSE w || ' ' || k END,
       w || ' ' || k || ' ' || x,
       printf('https://www.company%d.example.com', x),
       printf('info@company%d.example.com', x),
       printf('+49 30 %07d', x * 1234),
       CASE WHEN x % 3 = 0 THEN NULL ELSE printf('+49 30 %07d', x * 1234 + 1) END
FROM n JOIN word ON word.i = x % 10 JOIN kind ON kind.i = (x / 10) % 5;
