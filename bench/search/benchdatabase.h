#pragma once

// The generated database of the search benchmarks: documents with a few kB of random-word text,
// tag bindings, nested folders, companies, persons, locations, labels and projects.

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QStringList>
#include <QTextStream>

namespace benchdb {

struct Sizes
{
    int documents;
    int bindings;
    int folders;
};

// 5,000 distinct words of random letters.
const QStringList& vocabulary();

bool exec(QSqlDatabase& db, const QString& sql, QTextStream& out);

// Fills an empty current database; ANALYZEs it at the end.
bool generate(QSqlDatabase& db, const Sizes& sizes, QRandomGenerator& random, QTextStream& out);

} // namespace benchdb
