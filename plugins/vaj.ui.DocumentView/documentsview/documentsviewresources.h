#pragma once

namespace vaj::ui {

// The images live in this static library; its resource initialiser would be dropped by the linker
// unless something refers to it, so every widget that shows them calls this first.
void initDocumentsViewResources();

} // namespace vaj::ui
