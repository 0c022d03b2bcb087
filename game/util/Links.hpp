#pragma once
// Opening web links from buttons, through the device service.
#include <string>

namespace engine {
class Runtime;
}  // namespace engine

namespace Quorvath::links {

// Hands `url` to the device; false, with a warning naming `what`, when there is no device
// service, and false when the device refuses the address (it logs why).
bool openLink(engine::Runtime& runtime, const std::string& url, const char* what);

}  // namespace Quorvath::links
