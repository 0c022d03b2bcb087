/*
 * Swaps Xlib's process-wide error handler for one that ignores errors; nested guards must end in
 * reverse order.
 */
#include "frontend/XErrorGuard.hpp"

#include <X11/Xlib.h>

namespace frontend {

namespace {

int letPass(Display*, XErrorEvent*) { return 0; }

}  // namespace

XErrorGuard::XErrorGuard() { previous_ = reinterpret_cast<void*>(XSetErrorHandler(&letPass)); }

XErrorGuard::~XErrorGuard() { XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_)); }

}  // namespace frontend
