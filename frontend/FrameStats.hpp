#pragma once
// What the front end drew in one frame.
namespace frontend {

struct FrameStats {
    int drawCalls = 0;  // 3D batches, 3D labels, sprites and UI quads
    int meshDrawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int labelDrawCalls = 0;   // one per 3D text label drawn
    int spriteDrawCalls = 0;  // one per sprite drawn
    int spritesCulled = 0;
};

}  // namespace frontend
