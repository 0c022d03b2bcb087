#pragma once
// The theme music: one clip per scenery theme from one audio source that lives for the whole
// process. Changing the music also switches the police liveries to the same theme.
#include <memory>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Quorvath {

class MuiscManager : public engine::Behaviour {
public:
    // The living music player; set by the first one created.
    static inline engine::Ref<MuiscManager> instance;

    std::vector<std::shared_ptr<engine::AudioClip>> clips;  // themes 0 Desert, 1 Pink, 2 Candy
    engine::Ref<engine::AudioSource> audioSource;           // the one on this object

    static void reflect(engine::TypeBuilder<MuiscManager>& t);

    void created() override;
    void start() override;

    // Plays the theme's clip from its start and sets the liveries of that theme.
    void ChangeMyMusic(int clipIndex);

private:
    void playClip(int clipIndex);
};

}  // namespace Quorvath
