#include "scenery/Pintadator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scenery/TextMesh.h"

namespace velorun {

std::string Pintadator::compose(const std::string& word, const std::string& name) {
    return word + " \n" + name + " !";
}

void Pintadator::start() {
    text = gameObject().getComponent<TextMesh>();
    if (!text || words.empty() || names.empty()) {
        Log::error("Pintadator on {}: needs a 3D text, words and names", gameObject().name());
        return;
    }
    const std::string& word =
        words[static_cast<std::size_t>(random().range(0, static_cast<int>(words.size())))];
    const std::string& name =
        names[static_cast<std::size_t>(random().range(0, static_cast<int>(names.size())))];
    text->setText(compose(word, name));
}

}  // namespace velorun
