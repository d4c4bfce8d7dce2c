#pragma once

#include <QString>

namespace vaj::model {

// The type users are shown, the same in filters, lists and the details pane: "unprocessed"
// ("Not yet analyzed") only while the analysis has still to run (Document::NotRun); a document
// it could not type (failed, crashed, not applicable) is "unknown".
QString shownDocumentType(const QString& type, int keloKitStatus);

} // namespace vaj::model
