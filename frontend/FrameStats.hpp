#pragma once
// What the front end drew in one frame.
namespace frontend {

struct FrameStats {
    int drawCalls = 0;   // 3D batches plus UI quads
    int meshDrawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
};

}  // namespace frontend
