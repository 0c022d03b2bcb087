/*
 * Hands the address bound to a button straight to the shared link opener, together with the
 * runtime and the label "link"; nothing is kept between clicks.
 */
#include "game/shell/SocialMenuManager.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/util/Links.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(SocialMenuManager);

void SocialMenuManager::reflect(engine::TypeBuilder<SocialMenuManager>& t) {
    t.method("SocialButtonClicked", &SocialMenuManager::SocialButtonClicked);
}

void SocialMenuManager::SocialButtonClicked(const std::string& url) { links::openLink(runtime(), url, "link"); }

}  // namespace Quorvath
