#pragma once

namespace vaj::test {

class FakeBlobs;
class FakeCommands;

// The document and company commands on the fake's "/command" route: "document/create" and
// "document.content/store" must name a blob uploaded to the blob routes before; "fact/assert"
// checks document facts; "document/delete" marks the aggregate deleted, after which every
// command on it is a conflict (409); "company/create" needs a name.
void addDocumentCommands(FakeCommands* commands, FakeBlobs* blobs);

} // namespace vaj::test
