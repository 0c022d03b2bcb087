#pragma once
// While it lives, X protocol errors are let pass instead of ending the process: Xlib's own
// handler exits on the first one, and a broken GL driver raises one while SDL probes GL
// during window creation. SDL then reports the failure itself, as one clear error.
namespace frontend {

class XErrorGuard {
public:
    XErrorGuard();
    ~XErrorGuard();
    XErrorGuard(const XErrorGuard&) = delete;
    XErrorGuard& operator=(const XErrorGuard&) = delete;

private:
    void* previous_ = nullptr;  // Xlib's handler before this guard, put back at the end
};

}  // namespace frontend
