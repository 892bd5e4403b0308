/*
 * Holds the process's current web popup as a pointer it never deletes, and builds the full-content
 * rectangle.
 */
#include "platform/WebPopup.hpp"

#include "platform/Runtime.hpp"

namespace platform {
namespace {
WebPopup* g_popup = nullptr;
} // namespace

WebRect WebRect::fullScreen() { return {0, 0, CONTENT_WIDTH, CONTENT_HEIGHT}; }

WebPopup* currentWebPopup() { return g_popup; }
void setCurrentWebPopup(WebPopup* popup) { g_popup = popup; }

} // namespace platform
