#pragma once
// The state the game keeps for the whole process: the shared run state `Gen`, every class's
// static `instance` handle, the run controller handles that actors cache, and the audio
// volumes. A fresh launch starts with all of it at its initial value; `reset` puts it back
// there (the game test program runs it before every test).
namespace Quorvath::process_state {

void reset();

}  // namespace Quorvath::process_state
