#pragma once

#include "analysis.h"

namespace vaj::dizez {

// The engine's only database read, in a file of its own: the provisioned companies, from that
// SQLite file opened read-only, longest names first; empty when it cannot be read.
QList<KnownCompany> loadKnownCompanies(const QString& databasePath);

} // namespace vaj::dizez
