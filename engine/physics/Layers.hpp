#pragma once
// Collision layers as ray casts see them: layer 2 is skipped by the default mask.
namespace engine {

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr int kAllLayers = ~0;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Use, Ignore };

}  // namespace engine
