#pragma once
// The device screen: size in pixels, the safe area, and orientation-free metrics.
#include "engine/core/RuntimeService.hpp"
#include "engine/math/Types.hpp"

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class Screen : public RuntimeService {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels with origin bottom-left, as pointer positions are.
    ScreenRect safeArea() const { return safeArea_; }
    float dpi() const { return dpi_; }

    // Set by the window or by tests; the safe area follows a resize unless set on its own.
    void setSize(int width, int height);
    void setSafeArea(ScreenRect r) { safeArea_ = r; }
    void setDpi(float dpi) { dpi_ = dpi; }

private:
    int width_ = 1080;
    int height_ = 1920;
    ScreenRect safeArea_{0, 0, 1080, 1920};
    float dpi_ = 440;
};

}  // namespace engine
